#pragma once

#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>

class QSettings;

namespace tarnwell {

// The per-user settings tree rooted at \Software\Tarnwell. On Windows this is
// the registry; elsewhere an INI file. TARNWELL_SETTINGS_DIR points the store at
// another folder (the tests use a temporary one).
std::unique_ptr<QSettings> openSettingsRoot();

// Every handle that openSettingsRoot() gives saves when it goes; when that fails
// (a read-only settings folder) the reporter gets settingsNotSavedText() once a
// run. By default the default reporter (the application's warning box, else a
// log line); setting a reporter (null: the default) arms the report again.
void setSettingsProblemReporter(std::function<void(const QString&)> reporter);
void setDefaultSettingsProblemReporter(std::function<void(const QString&)> reporter);
QString settingsNotSavedText(const QString& fileName, const QString& reason);
// Given to the same reporter, once a run, when the settings file does not parse.
QString settingsDamagedText(const QString& fileName);

// Path of the settings file in use (empty on Windows, where the registry holds it).
QString settingsLocation();

// Typed access that treats a value of the wrong type as missing.
enum class ValueType { Bool, Int, Text };
bool hasValueOfType(const QSettings& s, const QString& key, ValueType type);
bool readBool(const QSettings& s, const QString& key, bool fallback);
int readInt(const QSettings& s, const QString& key, int fallback);
QString readText(const QSettings& s, const QString& key, const QString& fallback);
void writeBool(QSettings& s, const QString& key, bool value);
void writeInt(QSettings& s, const QString& key, int value);

// Process-wide settings variables, set by loadSettings().
struct Settings {
    bool ShowTips = false;
    bool Tutorial = false;
    bool ShowQueryPlan = false;
    QString EditorFontName;
    int EditorFontSize = 0;
    int MarkedBlockFontColor = 0;
    int MarkedBlockBGColor = 0;
    int DefForeColor = 0;
    int DefBackColor = 0;
    int ErrorLineFontColor = 0;
    int ErrorLineBGColor = 0;
    int ListDelay = 0;
    bool AutoIndent = false;
    bool InsertMode = false;
    bool SyntaxHighlight = false;
    // Result grids show NULL as "<null>" (greyed), apart from an empty text.
    bool ShowNulls = true;

    // The completion-list switches of Settings\ZORUzedur.
    bool ZoruSQLKeywords = false;
    bool ZoruTableNames = false;
    bool ZoruFieldNames = false;
    bool ZoruSPNames = false;
    bool ZoruTriggerNames = false;
    bool ZoruExceptionNames = false;
    bool ZoruGeneratorNames = false;
};

Settings& settings();

struct SettingDefault {
    const char* name;
    ValueType type;
    QVariant value;
};

// The values of Settings and Settings\ZORUzedur in the order their defaults are written.
const std::vector<SettingDefault>& generalSettingDefaults();
const std::vector<SettingDefault>& completionSwitchDefaults();
// The Settings members of the completion switches, in the order of completionSwitchDefaults().
const std::array<bool Settings::*, 7>& completionSwitchMembers();

inline constexpr const char* kSettingsGroup = "Settings";
inline constexpr const char* kCompletionGroup = "Settings/ZORUzedur";
inline constexpr const char* kSynHelpGroup = "Settings/SynHelp";
inline constexpr const char* kProjectsGroup = "Projects";

// loadSettings() runs these around its own steps: the style loader before the
// defaults are written, the editor re-application after the variables are read.
enum class LoadSettingsStep { LoadStyles, ReapplyToEditors };
using LoadSettingsHook = std::function<void()>;
// Returns an id that removeLoadSettingsHook() takes.
int addLoadSettingsHook(LoadSettingsStep step, LoadSettingsHook hook);
void removeLoadSettingsHook(int id);

void loadSettings();

} // namespace tarnwell
