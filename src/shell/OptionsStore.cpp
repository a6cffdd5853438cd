/*
 * Carries the option values from the loaded Settings into a plain struct, and from that struct
 * into the settings storage. The write makes three passes over two groups and then syncs. The
 * completion switches travel by position, so the array filled here and the list from
 * completionSwitchDefaults() must keep the same order.
 */
#include "shell/OptionsStore.h"

#include "shell/SettingsStore.h"

#include <QSettings>
#include <algorithm>
#include <iterator>

namespace tarnwell {

OptionsValues OptionsValues::fromSettings(const Settings& s) {
    OptionsValues v;
    v.ShowTips = s.ShowTips;
    v.EditorFontName = s.EditorFontName;
    v.EditorFontSize = s.EditorFontSize;
    v.MarkedBlockFontColor = s.MarkedBlockFontColor;
    v.MarkedBlockBGColor = s.MarkedBlockBGColor;
    v.ErrorLineFontColor = s.ErrorLineFontColor;
    v.ErrorLineBGColor = s.ErrorLineBGColor;
    v.DefForeColor = s.DefForeColor;
    v.DefBackColor = s.DefBackColor;
    const bool switches[7] = {s.ZoruSQLKeywords,   s.ZoruTableNames,   s.ZoruFieldNames,
                              s.ZoruSPNames,       s.ZoruTriggerNames, s.ZoruExceptionNames,
                              s.ZoruGeneratorNames};
    std::copy(std::begin(switches), std::end(switches), std::begin(v.completion));
    v.AutoIndent = s.AutoIndent;
    v.InsertMode = s.InsertMode;
    v.SyntaxHighlight = s.SyntaxHighlight;
    v.ListDelay = s.ListDelay;
    return v;
}

namespace {

// Whether \Settings is there, without creating it.
bool settingsKeyExists(QSettings& root) {
    return root.childGroups().contains(QLatin1String(kSettingsGroup));
}

} // namespace

void writeOptions(const OptionsValues& v) {
    auto s = openSettingsRoot();

    // Tested before the last block, which writes to the same group and so creates it. On a first
    // save without the group, only the switches, editing options and delay are stored; the next
    // save finds the group and stores fonts and colours too.
    if (settingsKeyExists(*s)) {
        s->beginGroup(QLatin1String(kSettingsGroup));
        writeBool(*s, "ShowTips", v.ShowTips);
        s->setValue("Editor Font Name", v.EditorFontName);
        writeInt(*s, "Editor Font Size", v.EditorFontSize);
        writeInt(*s, "MarkedBlockFontColor", v.MarkedBlockFontColor);
        writeInt(*s, "MarkedBlockBGColor", v.MarkedBlockBGColor);
        writeInt(*s, "ErrorLineFontColor", v.ErrorLineFontColor);
        writeInt(*s, "ErrorLineBGColor", v.ErrorLineBGColor);
        writeInt(*s, "DefForeColor", v.DefForeColor);
        writeInt(*s, "DefBackColor", v.DefBackColor);
        s->endGroup();
    }

    s->beginGroup(QLatin1String(kCompletionGroup));
    const auto& names = completionSwitchDefaults();
    // Stops at the shorter of the two lists, so a longer name list cannot read past the array.
    for (size_t i = 0; i < names.size() && i < std::size(v.completion); ++i)
        writeBool(*s, QLatin1String(names[i].name), v.completion[i]);
    s->endGroup();

    s->beginGroup(QLatin1String(kSettingsGroup));
    writeBool(*s, "AutoIndent", v.AutoIndent);
    writeBool(*s, "InsertMode", v.InsertMode);
    writeBool(*s, "SyntaxHighlight", v.SyntaxHighlight);
    writeInt(*s, "ListDelay", v.ListDelay);
    s->endGroup();
    // Writes to permanent storage now instead of at some later point.
    s->sync();
}

} // namespace tarnwell
