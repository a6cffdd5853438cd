#pragma once

#include <QString>

namespace tarnwell {

// The writable folder holding the program's data files (sqlinsight.dat,
// Snippets/, help/, extract.sql ...). TARNWELL_DATA_DIR overrides it; otherwise
// the "data" folder next to the executable when it is writable, else a per-user
// folder seeded once from the installed read-only copy.
QString dataDir();
QString dataFile(const QString& relativePath);
// Why folder cannot serve as the data folder (missing, not a folder, unreadable or
// not writable), naming it; "" when it can. Said at start for dataDir().
QString dataFolderProblem(const QString& folder);

// Where files the user makes go by default: the user's documents folder, or the
// home folder when there is none.
QString userDocumentsDir();

} // namespace tarnwell
