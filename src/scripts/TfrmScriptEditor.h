#pragma once

#include "core/RecoveryRegistration.h"
#include "db/ScriptRecorder.h"
#include "shell/TarnwellWindow.h"
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;

namespace tarnwell {

class TSyntaxMemoWithStuff;

// The script window: one script file in an SQL editor, with the recording
// switch of that file. The recorder appends entries to the file while the
// window records and then makes it reload the file.
class TfrmScriptEditor : public TarnwellWindow, public ScriptTarget {
    Q_OBJECT
public:
    // Loads scriptFileName; throws EScriptFileError when it cannot be read
    // (no window is left behind). The window starts stopped.
    TfrmScriptEditor(QWidget* owner, const QString& scriptFileName);
    ~TfrmScriptEditor() override;

    QString scriptFileName() const override { return ScriptFileName; }
    bool isRecording() const override { return Recording; }
    void reloadScript() override;
    void startRecording() override;
    void stopRecording() override;

    int helpContext() const override { return 72; }

    // File > Save To File...: the editor text over the script file, no file
    // dialog; false when cancelled or not written.
    bool saveToFile();

    QTabWidget* pgMacro = nullptr;
    QWidget* tsEdit = nullptr;
    TSyntaxMemoWithStuff* edScript = nullptr;
    QStatusBar* stsScript = nullptr;
    QLabel* stsPanels[3] = {};
    QWidget* pnlButtons = nullptr;
    QLabel* lblRecording = nullptr;
    QPushButton* btnRecord = nullptr;
    QPushButton* btnStop = nullptr;
    QTimer* tmrRecord = nullptr;

    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuView = nullptr;
    QMenu* mnuPopup = nullptr;

protected:
    // Unsaved edits ask "Save changes to <script>?".
    bool mayClose() override;

private:
    void buildControls();
    void buildMenus();
    void setRecordingLabel(const QString& text, const QColor& color);
    void tmrRecordTimer();
    void updateStatusBar();

    QString ScriptFileName;
    bool Recording = false;
    std::unique_ptr<RecoveryRegistration> m_recovery;
};

} // namespace tarnwell
