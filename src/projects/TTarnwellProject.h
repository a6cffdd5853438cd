#pragma once

#include <QString>

namespace tarnwell {

// The open project. An empty ProjectName means no project is open.
struct TTarnwellProject {
    QString ProjectName;
    QString DatabaseFilename;
    bool ShowSystem = false;
    QString UserName;
    // Typed at login and held in memory only (the metadata search opens a second
    // connection with it); never written to the settings store.
    QString Password;
    QString LangDriver;
    bool PrefixRelations = false;
};

} // namespace tarnwell
