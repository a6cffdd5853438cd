/*
 * Opens the settings tree, fills in defaults and copies the values into the process-wide Settings
 * object. loadSettings() drives this: style hooks run first, then missing or mistyped defaults are
 * written, the variables are read and the editor hooks run last. Handles from openSettingsRoot()
 * sync when destroyed, and save or parse problems go through one shared report state that limits
 * each kind to one message until a reporter is set again. Reads go through toInt() or
 * hasValueOfType(), so INI text and typed registry values are handled alike.
 */
#include "core/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <map>

namespace tarnwell {

namespace {

// Why the settings file cannot be written, as the system says it.
QString writeProblem(const QString& fileName) {
    // mkpath() also creates the folder when it is missing, so this check can change the disk.
    if (fileName.isEmpty() || !QDir().mkpath(QFileInfo(fileName).absolutePath()))
        return QStringLiteral("its folder cannot be created");
    // The file is saved through a temporary file beside it: the folder must take one.
    QTemporaryFile probe(QFileInfo(fileName).absolutePath() + QStringLiteral("/XXXXXX.probe"));
    // The probe file is deleted when it goes out of scope. If it opens, the folder is not the
    // obstacle and only the general reason below is left.
    if (!probe.open())
        return probe.errorString();
    return QStringLiteral("the file could not be written");
}

std::function<void(const QString&)>& defaultReporter() {
    static std::function<void(const QString&)> reporter;
    return reporter;
}

// Looks up the default reporter at the time of the call, so one installed after the report state
// was set up is still used.
void showSettingsProblem(const QString& message) {
    if (defaultReporter())
        defaultReporter()(message);
    else
        qWarning("%s", qPrintable(message));
}

// Shared by all handles. The two flags are separate, so a damaged file that also cannot be saved
// gives both messages.
struct SettingsProblemReport {
    std::function<void(const QString&)> reporter = showSettingsProblem;
    bool reported = false;
    bool damageReported = false;
};

SettingsProblemReport& problemReport() {
    static SettingsProblemReport report;
    return report;
}

// Every handle on the settings tree saves when it goes; a save that fails is
// reported (once a run) instead of losing new projects and options silently.
class SettingsRoot : public QSettings {
public:
    using QSettings::QSettings;
    ~SettingsRoot() override {
        // Saves now, because status() shows a write failure only after the attempt, and the base
        // destructor would run too late to report it.
        sync();
        if (status() != QSettings::AccessError)
            return;
        SettingsProblemReport& report = problemReport();
        if (report.reported || !report.reporter)
            return;
        // Set before the call: a reporter that opens and drops a settings handle of its own would
        // otherwise come back here and report again.
        report.reported = true;
        report.reporter(settingsNotSavedText(fileName(), writeProblem(fileName())));
    }
};

} // namespace

QString settingsNotSavedText(const QString& fileName, const QString& reason) {
    // Both values go into one arg() call, so a "%2" inside the file name is not taken for the
    // place of the reason.
    return QStringLiteral("Settings cannot be saved: \"%1\": %2. New projects and changed "
                          "options will be lost when Tarnwell ends.")
        .arg(QDir::toNativeSeparators(fileName), reason);
}

// Leaves the reported flags alone, unlike setSettingsProblemReporter(): a problem already told is
// not told again to the new default.
void setDefaultSettingsProblemReporter(std::function<void(const QString&)> reporter) {
    defaultReporter() = std::move(reporter);
}

void setSettingsProblemReporter(std::function<void(const QString&)> reporter) {
    problemReport().reporter = reporter ? std::move(reporter) : showSettingsProblem;
    problemReport().reported = false;
    problemReport().damageReported = false;
}

QString settingsDamagedText(const QString& fileName) {
    return QStringLiteral("The settings file \"%1\" is damaged: what could not be read in it "
                          "is left out, so projects and options may be missing or wrong.")
        .arg(QDir::toNativeSeparators(fileName));
}

namespace {

// A file that does not parse is said once a run, not shown as junk projects in silence.
std::unique_ptr<QSettings> checked(std::unique_ptr<QSettings> s) {
    SettingsProblemReport& report = problemReport();
    // The handle is returned even after a format error, so callers still get what could be read.
    // The registry branch of openSettingsRoot() does not pass through here.
    if (s->status() == QSettings::FormatError && !report.damageReported && report.reporter) {
        report.damageReported = true;
        report.reporter(settingsDamagedText(s->fileName()));
    }
    return s;
}

} // namespace

std::unique_ptr<QSettings> openSettingsRoot() {
    // Read at each call and ahead of the platform choice, so the folder override gives an INI file
    // on Windows too.
    const QByteArray dir = qgetenv("TARNWELL_SETTINGS_DIR");
    if (!dir.isEmpty())
        return checked(std::make_unique<SettingsRoot>(
            QDir(QString::fromLocal8Bit(dir)).filePath("Tarnwell.ini"), QSettings::IniFormat));
#ifdef Q_OS_WIN
    return std::make_unique<SettingsRoot>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Tarnwell"),
                                          QSettings::NativeFormat);
#else
    return checked(std::make_unique<SettingsRoot>(QSettings::IniFormat, QSettings::UserScope,
                                                  QStringLiteral("Tarnwell"),
                                                  QStringLiteral("Tarnwell")));
#endif
}

QString settingsLocation() {
    auto s = openSettingsRoot();
    // Decided by the format and not the platform: with the folder override set, Windows also gets
    // a path.
    return s->format() == QSettings::IniFormat ? s->fileName() : QString();
}

namespace {

// The INI backend keeps every scalar as text, the registry as typed values:
// accept both, but nothing that does not read back as the expected type.
bool toInt(const QVariant& v, int* out) {
    // Writes *out only on success. Text is trimmed and must be a whole decimal number: " 12 "
    // gives 12, while "abc", "1.5" and "true" are refused.
    if (!v.isValid())
        return false;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        *out = v.toInt();
        return true;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok);
        if (ok)
            *out = n;
        return ok;
    }
    default:
        return false;
    }
}

} // namespace

bool hasValueOfType(const QSettings& s, const QString& key, ValueType type) {
    const QVariant v = s.value(key);
    if (!v.isValid())
        return false;
    int n = 0;
    switch (type) {
    case ValueType::Bool:
    case ValueType::Int:
        return toInt(v, &n);
    case ValueType::Text:
        // Numbers in an INI file are text as well, so "10" passes here. A value with an unquoted
        // comma is read as a string list and counts as missing.
        return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
    }
    return false;
}

bool readBool(const QSettings& s, const QString& key, bool fallback) {
    int n = 0;
    // Any number but 0 is true, so "2" reads as true; text such as "yes" gives the fallback.
    return toInt(s.value(key), &n) ? n != 0 : fallback;
}

int readInt(const QSettings& s, const QString& key, int fallback) {
    int n = 0;
    return toInt(s.value(key), &n) ? n : fallback;
}

QString readText(const QSettings& s, const QString& key, const QString& fallback) {
    return hasValueOfType(s, key, ValueType::Text) ? s.value(key).toString() : fallback;
}

void writeBool(QSettings& s, const QString& key, bool value) {
    // Stored as a number because toInt() takes neither a bool value nor the text "true", and
    // readBool() would then return its fallback.
    s.setValue(key, value ? 1 : 0);
}
void writeInt(QSettings& s, const QString& key, int value) {
    s.setValue(key, value);
}

Settings& settings() {
    static Settings instance;
    return instance;
}

const std::vector<SettingDefault>& generalSettingDefaults() {
    // loadSettings() repeats these values as its read fallbacks, so a changed default has to be
    // changed in both places.
    static const std::vector<SettingDefault> defaults = {
        {"ShowTips", ValueType::Bool, 1},
        {"Tutorial", ValueType::Bool, 1},
        {"ShowQueryPlan", ValueType::Bool, 1},
        {"Editor Font Name", ValueType::Text, QStringLiteral("Courier New")},
        {"Editor Font Size", ValueType::Int, 10},
        {"MarkedBlockFontColor", ValueType::Int, 16777215},
        {"MarkedBlockBGColor", ValueType::Int, 0},
        {"DefForeColor", ValueType::Int, 0},
        {"DefBackColor", ValueType::Int, 16777215},
        {"ErrorLineFontColor", ValueType::Int, 16777215},
        {"ErrorLineBGColor", ValueType::Int, 255},
        {"ListDelay", ValueType::Int, 1000},
        {"AutoIndent", ValueType::Bool, 1},
        {"InsertMode", ValueType::Bool, 1},
        {"SyntaxHighlight", ValueType::Bool, 1},
    };
    return defaults;
}

const std::vector<SettingDefault>& completionSwitchDefaults() {
    static const std::vector<SettingDefault> defaults = {
        {"SQL Keywords", ValueType::Bool, 1},    {"Table Names", ValueType::Bool, 0},
        {"Field Names", ValueType::Bool, 0},     {"SP Names", ValueType::Bool, 0},
        {"Trigger Names", ValueType::Bool, 0},   {"Exception Names", ValueType::Bool, 0},
        {"Generator Names", ValueType::Bool, 0},
    };
    return defaults;
}

const std::array<bool Settings::*, 7>& completionSwitchMembers() {
    // Paired by index with completionSwitchDefaults(): entry 1 joins "Table Names" to
    // ZoruTableNames. A new switch needs a row in both lists, at the same position, and a larger
    // array size.
    static const std::array<bool Settings::*, 7> members = {
        &Settings::ZoruSQLKeywords,   &Settings::ZoruTableNames,   &Settings::ZoruFieldNames,
        &Settings::ZoruSPNames,       &Settings::ZoruTriggerNames, &Settings::ZoruExceptionNames,
        &Settings::ZoruGeneratorNames};
    return members;
}

namespace {

struct HookEntry {
    LoadSettingsStep step;
    LoadSettingsHook hook;
};

// Ordered by id, so hooks of one step run in the order they were added.
std::map<int, HookEntry>& hooks() {
    static std::map<int, HookEntry> all;
    return all;
}

void runHooks(LoadSettingsStep step) {
    // Copy first: a hook may register or remove hooks while it runs.
    const auto current = hooks();
    // Because this walks the copy, a hook added during the pass waits for the next one, and a hook
    // removed during it still runs.
    for (const auto& [id, entry] : current)
        if (entry.step == step)
            entry.hook();
}

// Writes each missing (or wrongly typed) value of a group in table order.
void writeMissingDefaults(QSettings& s, const char* group,
                          const std::vector<SettingDefault>& table) {
    // The keys below are relative to this group, and endGroup() must balance it or the next group
    // would nest inside. A stored font size of "abc" is replaced by 10, while "12" is kept.
    s.beginGroup(QLatin1String(group));
    for (const SettingDefault& d : table)
        if (!hasValueOfType(s, QLatin1String(d.name), d.type))
            s.setValue(QLatin1String(d.name), d.value);
    s.endGroup();
}

} // namespace

int addLoadSettingsHook(LoadSettingsStep step, LoadSettingsHook hook) {
    // Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer hook.
    static int nextId = 1;
    hooks().emplace(nextId, HookEntry{step, std::move(hook)});
    return nextId++;
}

void removeLoadSettingsHook(int id) {
    hooks().erase(id);
}

void loadSettings() {
    runHooks(LoadSettingsStep::LoadStyles);

    auto s = openSettingsRoot();
    writeMissingDefaults(*s, kSettingsGroup, generalSettingDefaults());
    writeMissingDefaults(*s, kCompletionGroup, completionSwitchDefaults());
    // Puts the new defaults on disk before the reads and picks up changes other processes have
    // made.
    s->sync();

    // Read even when the defaults could not be saved (a read-only settings folder):
    // the values in the file, else the defaults, still apply for this run.
    Settings& v = settings();
    {
        s->beginGroup(QLatin1String(kSettingsGroup));
        v.ShowTips = readBool(*s, "ShowTips", true);
        v.Tutorial = readBool(*s, "Tutorial", true);
        v.ShowQueryPlan = readBool(*s, "ShowQueryPlan", true);
        v.EditorFontName = readText(*s, "Editor Font Name", QStringLiteral("Courier New"));
        v.EditorFontSize = readInt(*s, "Editor Font Size", 10);
        v.MarkedBlockFontColor = readInt(*s, "MarkedBlockFontColor", 16777215);
        v.MarkedBlockBGColor = readInt(*s, "MarkedBlockBGColor", 0);
        v.DefForeColor = readInt(*s, "DefForeColor", 0);
        v.DefBackColor = readInt(*s, "DefBackColor", 16777215);
        v.ErrorLineFontColor = readInt(*s, "ErrorLineFontColor", 16777215);
        v.ErrorLineBGColor = readInt(*s, "ErrorLineBGColor", 255);
        v.ListDelay = readInt(*s, "ListDelay", 1000);
        v.AutoIndent = readBool(*s, "AutoIndent", true);
        v.InsertMode = readBool(*s, "InsertMode", true);
        v.SyntaxHighlight = readBool(*s, "SyntaxHighlight", true);
        // Has no row in generalSettingDefaults(), so no default is written for it and a missing
        // value reads as true.
        v.ShowNulls = readBool(*s, "ShowNulls", true);
        s->endGroup();

        s->beginGroup(QLatin1String(kCompletionGroup));
        const auto& names = completionSwitchDefaults();
        const auto& members = completionSwitchMembers();
        // The count comes from the member list, so the defaults table must have at least as many
        // rows.
        for (size_t i = 0; i < members.size(); ++i)
            v.*members[i] = readBool(*s, names[i].name, names[i].value.toBool());
        s->endGroup();
    }

    // Runs last, so that the hooks find the new values in settings().
    runHooks(LoadSettingsStep::ReapplyToEditors);
}

} // namespace tarnwell
