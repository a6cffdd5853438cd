/*
 * Keeps each project as a settings group of its own below kProjectsGroup and turns it into the
 * structures used for editing and opening. Each operation opens the settings afresh, so no values
 * are cached between calls. Reading a project goes through openExisting, which gives null for an
 * unknown name, while saving goes through openCreating, which lets the first write create the
 * group. Loading for editing or opening also writes defaults for missing values.
 */
#include "projects/ProjectStore.h"
#include "core/SettingsStore.h"

#include <QSettings>

namespace tarnwell::ProjectStore {

namespace {

const QString kDatabaseFilename = QStringLiteral("Database Filename");
const QString kShowSystem = QStringLiteral("ShowSystem");
const QString kPrefixRelations = QStringLiteral("PrefixRelations");
const QString kLangDriver = QStringLiteral("LangDriver");
const QString kLastLogin = QStringLiteral("Last Login");
const QString kViewStyle = QStringLiteral("ViewStyle");

QString keyOf(const QString& name) {
    return QString::fromLatin1(kProjectsGroup) + QLatin1Char('/') + name;
}

// Opens the project's key; null when the project does not exist.
std::unique_ptr<QSettings> openExisting(const QString& name) {
    if (!exists(name))
        return nullptr;
    auto s = openSettingsRoot();
    s->beginGroup(keyOf(name));
    return s;
}

// Does not check the name, so the caller must pass one that nameProblem accepts. The group comes
// into being only when a value is set.
std::unique_ptr<QSettings> openCreating(const QString& name) {
    auto s = openSettingsRoot();
    s->beginGroup(keyOf(name));
    return s;
}

// A value stored with another type counts as missing and is replaced by false, whereas
// writeMissingText leaves any existing value alone.
void writeMissingBool(QSettings& s, const QString& key) {
    if (!hasValueOfType(s, key, ValueType::Bool))
        writeBool(s, key, false);
}

void writeMissingText(QSettings& s, const QString& key) {
    if (!s.contains(key))
        s.setValue(key, QString());
}

} // namespace

// Returns an empty text for an acceptable name. QSettings treats "/" as a group separator, so
// "A/B" would become a group B inside A and would not be listed by names(). An empty name is not
// reported here; exists() rejects it separately.
QString nameProblem(const QString& name) {
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QStringLiteral("A project name cannot contain \"/\" or \"\\\".");
    return {};
}

bool exists(const QString& name) {
    if (name.isEmpty() || !nameProblem(name).isEmpty())
        return false;
    // The comparison is case-sensitive: "Sales" does not match a stored "sales".
    return names().contains(name);
}

QStringList names() {
    auto s = openSettingsRoot();
    s->beginGroup(QString::fromLatin1(kProjectsGroup));
    // Only direct subgroups are listed, so the view style, a plain value in the same group, does
    // not show up as a project.
    return s->childGroups();
}

QString databaseFilename(const QString& name) {
    auto s = openExisting(name);
    return s ? readText(*s, kDatabaseFilename, QString()) : QString();
}

// ShowSystem is not written here; the first load for editing or opening adds it as false.
void writeNew(const QString& name, const QString& databaseFilename, const QString& langDriver) {
    auto s = openCreating(name);
    s->setValue(kDatabaseFilename, databaseFilename);
    s->setValue(kLangDriver, langDriver);
    writeBool(*s, kPrefixRelations, false);
}

std::optional<ProjectValues> readForEditing(const QString& name) {
    auto s = openExisting(name);
    if (!s)
        return std::nullopt;
    // The defaults are stored before reading, so they remain even if the user then cancels the
    // dialog. The database file name gets no default and reads as empty when missing.
    writeMissingBool(*s, kShowSystem);
    writeMissingText(*s, kLangDriver);
    writeMissingBool(*s, kPrefixRelations);
    ProjectValues v;
    v.DatabaseFilename = readText(*s, kDatabaseFilename, QString());
    v.ShowSystem = readBool(*s, kShowSystem, false);
    v.PrefixRelations = readBool(*s, kPrefixRelations, false);
    v.LangDriver = readText(*s, kLangDriver, QString());
    return v;
}

// Replaces the four editable values and leaves the last login as it is.
void writeValues(const QString& name, const ProjectValues& values) {
    auto s = openCreating(name);
    s->setValue(kDatabaseFilename, values.DatabaseFilename);
    writeBool(*s, kPrefixRelations, values.PrefixRelations);
    writeBool(*s, kShowSystem, values.ShowSystem);
    s->setValue(kLangDriver, values.LangDriver);
}

std::optional<TTarnwellProject> loadForOpening(const QString& name,
                                               const QStringList& characterSets) {
    auto s = openExisting(name);
    if (!s)
        return std::nullopt;
    TTarnwellProject p;
    p.ProjectName = name;
    p.DatabaseFilename = readText(*s, kDatabaseFilename, QString());
    writeMissingBool(*s, kShowSystem);
    p.ShowSystem = readBool(*s, kShowSystem, false);
    writeMissingBool(*s, kPrefixRelations);
    p.PrefixRelations = readBool(*s, kPrefixRelations, false);
    writeMissingText(*s, kLangDriver);
    p.LangDriver = readText(*s, kLangDriver, QString());
    // The name is upper-cased for the test only, so the list must hold upper-case names: with
    // "UTF8" in it, a stored "utf8" passes and is kept as written. A name not in the list is
    // cleared in the settings as well as in the result.
    if (!characterSets.contains(p.LangDriver.toUpper())) {
        s->setValue(kLangDriver, QString());
        p.LangDriver.clear();
    }
    return p;
}

bool remove(const QString& name) {
    if (!exists(name))
        return false;
    auto s = openSettingsRoot();
    s->remove(keyOf(name));
    // Writes the removal out now so that status() can report a failure; the second exists()
    // confirms that the group is gone.
    s->sync();
    return s->status() == QSettings::NoError && !exists(name);
}

// One value shared by all projects. Only 1 to 4 are accepted: a stored 0 or 5 gives nullopt, just
// like a missing value or one of another type.
std::optional<int> viewStyle() {
    auto s = openSettingsRoot();
    s->beginGroup(QString::fromLatin1(kProjectsGroup));
    if (!hasValueOfType(*s, kViewStyle, ValueType::Int))
        return std::nullopt;
    const int style = readInt(*s, kViewStyle, 1);
    if (style < 1 || style > 4)
        return std::nullopt;
    return style;
}

void writeViewStyle(int style) {
    auto s = openSettingsRoot();
    s->beginGroup(QString::fromLatin1(kProjectsGroup));
    writeInt(*s, kViewStyle, style);
}

QString lastLogin(const QString& name) {
    auto s = openExisting(name);
    return s ? readText(*s, kLastLogin, QString()) : QString();
}

void writeLastLogin(const QString& name, const QString& userName) {
    // Checked here because openCreating accepts any name; an unusable one is skipped silently.
    if (name.isEmpty() || !nameProblem(name).isEmpty())
        return;
    auto s = openCreating(name);
    s->setValue(kLastLogin, userName);
}

} // namespace tarnwell::ProjectStore
