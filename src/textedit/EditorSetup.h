#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace tarnwell {

class TSyntaxMemoWithStuff;

// Full: look, editing options, the highlighter chosen by "SyntaxHighlight",
// the completion words and the code templates. Light: look and editing
// options only.
enum class SetupKind { Full, Light };

// Applies the user's settings to editors, and re-applies them to every
// registered editor when loadSettings() runs.
//
// A window calls registerEditor() once for each of its editors after
// creating them; the editor is set up at once and again at every settings
// reload, and drops out of the registry when it is destroyed.
class EditorSetup {
public:
    static void registerEditor(TSyntaxMemoWithStuff* editor, SetupKind atCreation,
                               SetupKind atReload);
    static void registerEditor(TSyntaxMemoWithStuff* editor, SetupKind kind) {
        registerEditor(editor, kind, kind);
    }
    static void unregisterEditor(TSyntaxMemoWithStuff* editor);
    // Live registered editors in registration order.
    static QList<TSyntaxMemoWithStuff*> registeredEditors();

    static void fullSetup(TSyntaxMemoWithStuff* editor);
    static void lightSetup(TSyntaxMemoWithStuff* editor);
    // What loadSettings() runs after reading the settings.
    static void reapplyToAll();

    // The template file the full set-up loads.
    static QString templateFileName();
    // Reports a template file that cannot be read, once per file until it
    // loads again. The default shows an error box.
    using ErrorReporter = std::function<void(const QString& message)>;
    static void setErrorReporter(ErrorReporter reporter);
};

} // namespace tarnwell
