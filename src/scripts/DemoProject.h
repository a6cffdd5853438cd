#pragma once

#include <QString>

namespace tarnwell {

// The demo for newcomers: a local database built from the shipped demo script and
// a project "Demo" pointing at it, so Open Project, "Demo", SYSDBA is all it takes.
namespace DemoProject {

inline constexpr const char* kProjectName = "Demo";

// ~/.local/share/Tarnwell/demo.fdb (the per-user data location), never the
// source tree.
QString defaultDatabasePath();

// When no project "Demo" exists: builds the database at databasePath from the
// script (unless a database is already there) and writes the project with
// character set UTF8 and "SYSDBA" as its last login. Returns what was done, one
// line per step; throws EIBError when the database cannot be built (no partly
// built file is left behind).
QString ensure(const QString& databasePath, const QString& scriptPath);

} // namespace DemoProject

} // namespace tarnwell
