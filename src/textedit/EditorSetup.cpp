/*
 * Applies the user's settings to editors and keeps a list of those to update when the settings are
 * reloaded. registerEditor() installs the reload hook, records the editor and sets it up at once;
 * the hook later runs reapplyToAll(), which uses the kind recorded for reloads. The registry, the
 * error reporter and the set of reported files are function-local statics without locking, shared
 * by all callers.
 */
#include "textedit/EditorSetup.h"

#include "core/DataPaths.h"
#include "core/KeywordList.h"
#include "core/SettingsStore.h"
#include "core/Workspace.h"
#include "textedit/Highlighters.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSet>

namespace tarnwell {

namespace {

// The QPointer turns null when the editor is destroyed, so a leftover entry is harmless until it
// is purged. The kind used at creation is not kept.
struct Registration {
    QPointer<TSyntaxMemoWithStuff> editor;
    SetupKind atReload;
};

QList<Registration>& registry() {
    static QList<Registration> all;
    return all;
}

// Holds a message box reporter until setErrorReporter() replaces it. An empty function silences
// the reports, since fullSetup() tests it before the call.
EditorSetup::ErrorReporter& reporter() {
    static EditorSetup::ErrorReporter r = [](const QString& message) {
        QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Error"), message);
    };
    return r;
}

QSet<QString>& reportedFiles() {
    static QSet<QString> files;
    return files;
}

// Every registration comes through here, and the flag keeps the hook from being added again, which
// would repeat the whole set-up at each reload.
void ensureReloadHook() {
    static bool added = false;
    if (added)
        return;
    added = true;
    addLoadSettingsHook(LoadSettingsStep::ReapplyToEditors, [] { EditorSetup::reapplyToAll(); });
}

// Acts only if both parser slots are empty, so parsers an editor already has are kept. Without
// current highlighters nothing is attached, and a later set-up tries again.
void attachHighlighters(TSyntaxMemoWithStuff* editor) {
    const Highlighters* h = Highlighters::current();
    if (h && !editor->parser(0) && !editor->parser(1))
        editor->setParsers(h->parMain(), h->parPlain());
}

void applyLookAndOptions(TSyntaxMemoWithStuff* editor) {
    const Settings& s = settings();
    TSyntaxMemoWithStuff::Look look;
    look.fontName = s.EditorFontName;
    look.fontSize = s.EditorFontSize;
    look.selectionForeColor = s.MarkedBlockFontColor;
    look.selectionBackColor = s.MarkedBlockBGColor;
    look.defaultForeColor = s.DefForeColor;
    look.defaultBackColor = s.DefBackColor;
    editor->setLook(look);
    editor->setAutoIndent(s.AutoIndent);
    editor->setInsertMode(s.InsertMode);
}

} // namespace

void EditorSetup::registerEditor(TSyntaxMemoWithStuff* editor, SetupKind atCreation,
                                 SetupKind atReload) {
    if (!editor)
        return;
    ensureReloadHook();
    // Makes a second registration replace the first, so an editor is not set up twice per reload.
    // It also moves the editor to the end of the order.
    unregisterEditor(editor);
    registry().append(Registration{editor, atReload});
    atCreation == SetupKind::Full ? fullSetup(editor) : lightSetup(editor);
}

// Also clears entries of destroyed editors, whichever editor is given. With null it does just
// that.
void EditorSetup::unregisterEditor(TSyntaxMemoWithStuff* editor) {
    registry().removeIf(
        [editor](const Registration& r) { return r.editor.isNull() || r.editor == editor; });
}

QList<TSyntaxMemoWithStuff*> EditorSetup::registeredEditors() {
    QList<TSyntaxMemoWithStuff*> out;
    for (const Registration& r : registry())
        if (r.editor)
            out.append(r.editor);
    return out;
}

void EditorSetup::lightSetup(TSyntaxMemoWithStuff* editor) {
    attachHighlighters(editor);
    applyLookAndOptions(editor);
}

void EditorSetup::fullSetup(TSyntaxMemoWithStuff* editor) {
    attachHighlighters(editor);
    applyLookAndOptions(editor);
    // Slot 0 is the main highlighter and slot 1 the plain one, as filled by attachHighlighters().
    // lightSetup() leaves the active slot alone.
    editor->setActiveParser(settings().SyntaxHighlight ? 0 : 1);

    // The built-in keywords stand in while the workspace has none of its own.
    const QStringList& keywords =
        workspace().keywords.isEmpty() ? sqlKeywords() : workspace().keywords;
    editor->WordList() = buildWordList(settings(), workspace().caches, keywords);

    const QString file = templateFileName();
    QString error;
    // A success clears the mark, so a later failure is reported afresh: fail, fail, load, fail
    // gives two messages, for the first and the last failure.
    if (loadSQLInsight(file, editor->SQLInsightList(), &error)) {
        reportedFiles().remove(file);
    } else if (!reportedFiles().contains(file)) {
        reportedFiles().insert(file);
        if (reporter())
            reporter()(error);
    }
}

void EditorSetup::reapplyToAll() {
    // Copy first: a set-up may end up creating or destroying editors.
    const QList<Registration> current = registry();
    for (const Registration& r : current) {
        // The copied entries hold QPointers too, so an editor destroyed by an earlier set-up in
        // this loop is seen as null and skipped.
        if (!r.editor)
            continue;
        r.atReload == SetupKind::Full ? fullSetup(r.editor) : lightSetup(r.editor);
    }
    // Purges the entries of destroyed editors, now that the loop is over.
    unregisterEditor(nullptr);
}

QString EditorSetup::templateFileName() {
    return dataFile(QStringLiteral("sqlinsight.dat"));
}

void EditorSetup::setErrorReporter(ErrorReporter r) {
    reporter() = std::move(r);
}

} // namespace tarnwell
