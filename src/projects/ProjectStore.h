#pragma once

#include "projects/TTarnwellProject.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tarnwell {

// The projects under \Software\Tarnwell\Projects, one key per project named after it.
// No widgets here: the dialogs and the connection lifecycle call these.
namespace ProjectStore {

// The values a project key holds besides its name.
struct ProjectValues {
    QString DatabaseFilename;
    bool ShowSystem = false;
    bool PrefixRelations = false;
    QString LangDriver;
};

// Why a name cannot be a project key: "/" and "\" would make nested keys. Empty
// when the name can be stored.
QString nameProblem(const QString& name);

bool exists(const QString& name);
// Project names in the order the store enumerates them.
QStringList names();
// The project's "Database Filename" ("" when missing).
QString databaseFilename(const QString& name);

// A new project: "Database Filename", "LangDriver" and "PrefixRelations" = false;
// other values of an existing project of that name are kept.
void writeNew(const QString& name, const QString& databaseFilename, const QString& langDriver);

// Reads an existing project for editing, first writing the defaults of missing
// values ("ShowSystem" false, "LangDriver" empty, "PrefixRelations" false).
// nullopt when the project does not exist.
std::optional<ProjectValues> readForEditing(const QString& name);
// Writes "Database Filename", "PrefixRelations", "ShowSystem", "LangDriver".
void writeValues(const QString& name, const ProjectValues& values);

// Loads a project to open it: missing flags and "LangDriver" are written with their
// defaults, and a "LangDriver" that names no character set of the list (compared
// upper-cased) is emptied in the store and in the result; a valid one keeps its case.
// nullopt when the project does not exist.
std::optional<TTarnwellProject> loadForOpening(const QString& name,
                                               const QStringList& characterSets);

// Deletes the project's key with its values; false when it could not be removed.
bool remove(const QString& name);

// The manager's view style: 1 large icons, 2 small icons, 3 list, 4 details.
// nullopt when none is stored (or the stored value is not one of those).
std::optional<int> viewStyle();
void writeViewStyle(int style);

// "Last Login": the user name of the last login ("" when none).
QString lastLogin(const QString& name);
void writeLastLogin(const QString& name, const QString& userName);

} // namespace ProjectStore

} // namespace tarnwell
