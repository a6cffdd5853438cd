#pragma once

class QDialog;
class QDialogButtonBox;
class QPushButton;
class QWidget;

namespace tarnwell {

// Opens the page of a help context number in the in-app help browser
// (data/help/<number>.html).
void showHelpContext(int context);
// Opens the help contents.
void showHelpContents();
// F1 opens the context while the widget's window is active (dialogs call this
// once; TarnwellWindow does it itself from helpContext()).
void installHelpKey(QWidget* window, int context);

struct DialogButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* help = nullptr;
};

// The OK (default) / Cancel row of a dialog: Cancel rejects. The caller
// connects OK. The dialog opens with the focus in its first field, so Return
// presses OK.
DialogButtons addOkCancel(QDialog* dialog, QDialogButtonBox* buttons);
// The same row with Help after Cancel: Help and F1 open the context.
DialogButtons addOkCancelHelp(QDialog* dialog, QDialogButtonBox* buttons, int context);

} // namespace tarnwell
