/*
 * Pins down the table that says how each kind of window behaves towards the database connection:
 * whether it needs one, whether Disconnect closes it, and when it asks about unsaved work. The
 * first test checks the look-up functions kind by kind against expected values, the second checks
 * the table as a whole for gaps and duplicates, and the third checks which editor window belongs
 * to which kind of database object. A new window kind therefore needs a table row and matching
 * expectations here.
 */
#include "TestEnvironment.h"
#include "core/WindowKinds.h"

#include <QGuiApplication>
#include <QSet>

using namespace tarnwell;

// Lets these enums travel through QTest's data columns, which store values as QVariant. The macro
// has to stand outside any namespace, hence the fully qualified names.
Q_DECLARE_METATYPE(tarnwell::WindowKind)
Q_DECLARE_METATYPE(tarnwell::SaveQuestion)
Q_DECLARE_METATYPE(tarnwell::ObjectKind)

class TestWindowKinds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyKind_data() {
        QTest::addColumn<WindowKind>("kind");
        QTest::addColumn<bool>("needsConnection");
        QTest::addColumn<bool>("closedByDisconnect");
        QTest::addColumn<SaveQuestion>("save");
        // Short names keep the rows readable. In these rows editors ask before closing starts, a
        // script run asks only while it closes, and the remaining kinds have nothing to ask.
        const auto before = SaveQuestion::BeforeClosing;
        const auto onClose = SaveQuestion::OnClose;
        const auto none = SaveQuestion::None;
        QTest::newRow("other") << WindowKind::Other << false << false << none;
        QTest::newRow("explorer") << WindowKind::DatabaseExplorer << true << true << none;
        QTest::newRow("SQL editor") << WindowKind::SqlEditor << true << true << before;
        QTest::newRow("table editor") << WindowKind::TableEditor << true << true << before;
        QTest::newRow("view editor") << WindowKind::ViewEditor << true << true << before;
        QTest::newRow("procedure editor") << WindowKind::ProcedureEditor << true << true << before;
        QTest::newRow("trigger editor") << WindowKind::TriggerEditor << true << true << before;
        QTest::newRow("generator editor") << WindowKind::GeneratorEditor << true << true << before;
        QTest::newRow("exception editor") << WindowKind::ExceptionEditor << true << true << before;
        QTest::newRow("UDF editor") << WindowKind::FunctionEditor << true << true << before;
        QTest::newRow("script editor") << WindowKind::ScriptEditor << true << true << before;
        QTest::newRow("script run") << WindowKind::ScriptRun << true << true << onClose;
        // Together with Other, the only kind here that needs no connection and stays open on
        // Disconnect.
        QTest::newRow("SQL trace") << WindowKind::SqlTrace << false << false << none;
        QTest::newRow("print preview") << WindowKind::PrintPreview << true << true << none;
        QTest::newRow("search results") << WindowKind::SearchResults << true << true << none;
        QTest::newRow("syntax help") << WindowKind::SyntaxHelp << true << true << none;
        QTest::newRow("code snippets") << WindowKind::CodeSnippets << true << true << none;
        QTest::newRow("function editor")
            << WindowKind::PsqlFunctionEditor << true << true << before;
        QTest::newRow("package editor") << WindowKind::PackageEditor << true << true << before;
        QTest::newRow("role editor") << WindowKind::RoleEditor << true << true << before;
    }
    void everyKind() {
        QFETCH(WindowKind, kind);
        QFETCH(bool, needsConnection);
        QFETCH(bool, closedByDisconnect);
        QFETCH(SaveQuestion, save);
        // Guards against a look-up that lands on a neighbouring row: the row found must carry the
        // kind that was asked for.
        QCOMPARE(windowKindRow(kind).kind, kind);
        // The namespace is spelled out because the fetched local variable of the same name hides
        // the function.
        QCOMPARE(tarnwell::needsConnection(kind), needsConnection);
        QCOMPARE(tarnwell::closedByDisconnect(kind), closedByDisconnect);
        // The list and the per-kind answer must agree both ways: a kind that stays open must not
        // appear in the list.
        QCOMPARE(kindsClosedByDisconnect().contains(kind), closedByDisconnect);
        QCOMPARE(saveQuestion(kind), save);
    }

    // Every kind has exactly one row, and each is asked once on Disconnect.
    void tableCoversEveryKindOnce() {
        QSet<int> seen;
        // Kinds go into the set as integers, and the row's name serves as the message when one
        // appears twice.
        for (const WindowKindRow& row : windowKindTable()) {
            QVERIFY2(!seen.contains(int(row.kind)), row.name);
            seen.insert(int(row.kind));
        }
        // Walks the enum by number, relying on Other being the first value and RoleEditor the
        // last, with no gaps. A kind added after RoleEditor is not checked until this bound moves.
        for (int k = int(WindowKind::Other); k <= int(WindowKind::RoleEditor); ++k)
            QVERIFY2(seen.contains(k), qPrintable(QString::number(k)));
        const QList<WindowKind> closed = kindsClosedByDisconnect();
        // A set drops duplicates, so equal sizes mean that no kind is listed twice.
        QCOMPARE(QSet<WindowKind>(closed.begin(), closed.end()).size(), closed.size());
        // The explorer goes first: editors closing after it find no tree to update.
        QCOMPARE(closed.first(), WindowKind::DatabaseExplorer);
    }

    void editorKinds_data() {
        QTest::addColumn<ObjectKind>("object");
        QTest::addColumn<WindowKind>("window");
        // Other is the answer for objects without an editor window of their own; index, further
        // down, is the second such case.
        QTest::newRow("domain (a dialog)") << ObjectKind::Domain << WindowKind::Other;
        QTest::newRow("table") << ObjectKind::Table << WindowKind::TableEditor;
        QTest::newRow("view") << ObjectKind::View << WindowKind::ViewEditor;
        QTest::newRow("procedure") << ObjectKind::Procedure << WindowKind::ProcedureEditor;
        QTest::newRow("trigger") << ObjectKind::Trigger << WindowKind::TriggerEditor;
        QTest::newRow("generator") << ObjectKind::Generator << WindowKind::GeneratorEditor;
        QTest::newRow("exception") << ObjectKind::Exception << WindowKind::ExceptionEditor;
        // Easy to mix up: ObjectKind::Function means an external UDF, while functions written in
        // PSQL are PsqlFunction and have a separate editor.
        QTest::newRow("UDF") << ObjectKind::Function << WindowKind::FunctionEditor;
        QTest::newRow("index") << ObjectKind::Index << WindowKind::Other;
        QTest::newRow("function") << ObjectKind::PsqlFunction << WindowKind::PsqlFunctionEditor;
        QTest::newRow("package") << ObjectKind::Package << WindowKind::PackageEditor;
        QTest::newRow("role") << ObjectKind::Role << WindowKind::RoleEditor;
    }
    void editorKinds() {
        QFETCH(ObjectKind, object);
        QFETCH(WindowKind, window);
        QCOMPARE(editorWindowKind(object), window);
        // Whatever edits a database object depends on the connection, so each real editor kind
        // must also be closed on Disconnect.
        if (window != WindowKind::Other)
            QVERIFY(closedByDisconnect(window));
    }
};

TARNWELL_TEST_NO_WIDGETS_MAIN(TestWindowKinds)
#include "tst_windowkinds.moc"
