#pragma once

#include <QString>

namespace tarnwell {

struct Settings;

// Everything the options dialog edits besides the highlighting styles and
// the code templates. Colours are stored values (red in the low byte).
struct OptionsValues {
    bool ShowTips = true;
    QString EditorFontName;
    int EditorFontSize = 10;
    int MarkedBlockFontColor = 0xffffff;
    int MarkedBlockBGColor = 0;
    int ErrorLineFontColor = 0xffffff;
    int ErrorLineBGColor = 255;
    int DefForeColor = 0;
    int DefBackColor = 0xffffff;

    // The seven completion switches in the order of Settings\ZORUzedur.
    bool completion[7] = {true, false, false, false, false, false, false};

    bool AutoIndent = true;
    bool InsertMode = true;
    bool SyntaxHighlight = true;
    int ListDelay = 1000;

    static OptionsValues fromSettings(const Settings& s);
};

// Writes the values in three groups: the general values and colours (only
// while \Settings exists), the completion switches, then the editing options
// and the delay.
void writeOptions(const OptionsValues& values);

} // namespace tarnwell
