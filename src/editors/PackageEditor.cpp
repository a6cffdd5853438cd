// The package editor: header and body texts from the catalogue, compiled in
// one run, documentation, dependencies and privileges.
#include "editors/PackageEditor.h"

#include "catalog/ObjectCatalogue.h"
#include "catalog/SchemaReader.h"
#include "core/EditorOpeners.h"
#include "db/CatalogueReader.h"
#include "db/IBDatabase.h"
#include "editors/CompilePackageDialog.h"
#include "editors/PackageText.h"
#include "editors/PrivilegesPage.h"
#include "editors/ProcedureText.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QLabel>
#include <QMessageBox>

namespace tarnwell {

// Builds the pages in tab order, and that order matters: while the package is new, pages after
// Body are switched off by comparing their index with m_bodyPage. With Header at 0 and Body at 1,
// Documentation at 2 is off.
PackageEditor::PackageEditor(const QString& name, QWidget* parent)
    : ObjectEditor(ObjectKind::Package, name, parent, QString::fromLatin1(kDefaultName)) {
    edHeader = addSourcePage(QStringLiteral("Header"));
    edHeader->setObjectName(QStringLiteral("edHeader"));
    edBody = addSourcePage(QStringLiteral("Body"));
    edBody->setObjectName(QStringLiteral("edBody"));
    // indexOf() needs the tab page itself, which is the editor's parent widget; for any other
    // widget it gives -1.
    m_bodyPage = pgEditor->indexOf(edBody->parentWidget());
    addDocumentationPage(QStringLiteral("Documentation View"));
    addDependenciesPage(QStringLiteral("Dependencies"));
    tsPrivileges = addPrivilegesPage(this, ObjectKind::Package);
    // A new package has nothing in the catalogue to read, so its template texts are loaded here.
    // The texts of an existing one come through readObject().
    if (NewObject)
        LoadPackageText(QString());
    finishOpening();
    edHeader->setFocus();
}

// The table is built on the first call and shared by all package editors, so the returned
// reference stays good. Each row gives a command's need per kind of page, in the order of the
// heading below; Drop, for example, needs a package that is not new.
const std::vector<EditorStateRow>& PackageEditor::menuStates() const {
    using C = EditorCommand;
    using namespace Need;
    //                                                Source  Definition Documentation Other
    static const std::vector<EditorStateRow> rows =
        withRows(defaultEditorStates(), {
                                            {C::OpenFromFile, {Always, Off, Off, Off}},
                                            {C::SaveToFile, {Text, Off, Text, Off}},
                                            {C::Compile, {Always, Off, Off, Off}},
                                            {C::Drop, {NotNew, Off, Off, Off}},
                                        });
    return rows;
}

QString PackageEditor::newObjectPageWarning() const {
    return QStringLiteral("You cannot change from the Header and Body until the object has been "
                          "compiled.");
}

void PackageEditor::readObject() {
    LoadPackageText(ObjectName);
}

// Fills both pages and sets the name, the line breaks and NewObject to match. An empty name gives
// the template; any other name is read from the catalogue and needs a connection. An exception
// from the read passes to the caller before either page is changed.
void PackageEditor::LoadPackageText(const QString& name) {
    QString header;
    QString body;
    if (name.isEmpty()) {
        ObjectName = QString::fromLatin1(kDefaultName);
        header = newPackageHeaderText();
        body = newPackageBodyText();
        m_headerBreak = m_bodyBreak = lineBreakOf(QString());
        NewObject = true;
    } else {
        ObjectName = name;
        // A package that is not found is replaced by an empty one with the same name. The Header
        // page then still opens with a head for that name, and the Body page is empty.
        std::optional<Package> package = readPackage(database()->catalogue(), name);
        if (!package) {
            package = Package();
            package->name = name;
        }
        // The breaks are taken from the stored sources, because the edit texts made below have CR
        // LF throughout and no longer show them.
        m_headerBreak = lineBreakOf(package->headerSource);
        m_bodyBreak = lineBreakOf(package->bodySource);
        header = packageHeaderEditText(*package);
        body = packageBodyEditText(*package);
        NewObject = false;
    }
    // The modified flags are cleared after the texts are set, so freshly loaded text does not
    // count as a change in definitionModified().
    edHeader->setText(header);
    edHeader->setModified(false);
    edBody->setText(body);
    edBody->setModified(false);
    stsPanels[1]->clear();
}

bool PackageEditor::packageExists(const QString& name) {
    // The qualifier is needed: inside the class the member hides the namespace function of the
    // same name, and the two-argument call would not compile.
    return tarnwell::packageExists(database()->catalogue(), name);
}

std::optional<CompileRequest> PackageEditor::compileRequest() {
    if (edHeader->length() == 0)
        return std::nullopt;
    // The editors show CR LF; the catalogue gets the sources' own line breaks
    // back, so compiling unchanged text changes nothing.
    CompileRequest request{withLineBreaks(edHeader->text(), m_headerBreak), ObjectName, NewObject};
    // The body follows the header, since Firebird accepts a package body only for a package that
    // exists. An empty Body page adds no second statement, so the header is compiled alone.
    if (edBody->length() > 0)
        request.then.push_back({withLineBreaks(edBody->text(), m_bodyBreak), {}, 1});
    return request;
}

std::unique_ptr<CompileObjectDialog>
PackageEditor::createCompileDialog(const CompileRequest& request) {
    return std::make_unique<CompilePackageDialog>(this, request);
}

// Stores pending documentation once the compile dialog has closed, whatever its outcome. After a
// failed first compile NewObject is still true, so the text stays modified and waits for the next
// run. The catalogue is asked last, as that costs a query and may throw.
void PackageEditor::compileEnded() {
    try {
        // Only a changed text, and only onto a package that is there to take it.
        if (edDoco->isModified() && !NewObject && packageExists(ObjectName))
            SaveDocumentation1Click();
    } catch (const std::exception& e) {
        QMessageBox::critical(this, QStringLiteral("Error"), BusyDialog::messageOf(e));
    }
}

// ---- registration -------------------------------------------------------------------

namespace {

// The constructor may throw while the window is being built. No editor exists then, so the message
// box has no parent.
void openPackageEditor(const QString& name) {
    try {
        (new PackageEditor(name))->show();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Error"), BusyDialog::messageOf(e));
    }
}

} // namespace

// Both openers lead to the same function; create passes an empty name, which the editor takes as a
// new package.
void installPackageEditor() {
    EditorOpener opener;
    opener.open = [](const QString& name) { openPackageEditor(name); };
    opener.create = [] { openPackageEditor(QString()); };
    setEditorOpener(ObjectKind::Package, opener);
}

} // namespace tarnwell
