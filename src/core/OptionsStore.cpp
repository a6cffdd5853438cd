/*
 * Writes the option values in three steps and then syncs them to storage. Each step closes the
 * group it opened, because QSettings groups nest and later keys would otherwise land below the
 * wrong one.
 */
#include "core/OptionsStore.h"

#include "core/SettingsStore.h"

#include <QSettings>

namespace tarnwell {

namespace {

// Whether \Settings is there, without creating it.
bool settingsKeyExists(QSettings& root) {
    // childGroups() looks only at the current level, so this must run while no group is open.
    return root.childGroups().contains(QLatin1String(kSettingsGroup));
}

} // namespace

void writeOptions(const Settings& v) {
    auto s = openSettingsRoot();

    // Tested before the last step, which writes into this group and so brings it into being.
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
    const auto& members = completionSwitchMembers();
    // The two arrays are paired by index: names[i] is the key for members[i], so both must keep
    // the same order.
    for (size_t i = 0; i < members.size(); ++i)
        writeBool(*s, QLatin1String(names[i].name), v.*members[i]);
    s->endGroup();

    s->beginGroup(QLatin1String(kSettingsGroup));
    writeBool(*s, "AutoIndent", v.AutoIndent);
    writeBool(*s, "InsertMode", v.InsertMode);
    writeBool(*s, "SyntaxHighlight", v.SyntaxHighlight);
    writeBool(*s, "ShowNulls", v.ShowNulls);
    writeInt(*s, "ListDelay", v.ListDelay);
    s->endGroup();
    s->sync();
}

} // namespace tarnwell
