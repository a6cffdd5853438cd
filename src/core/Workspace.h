#pragma once

#include <QStringList>

namespace tarnwell {

class IBDatabase;

// Kinds of catalogue object passed between the explorer, the editors, the
// drop dialog and the main window. The values are fixed: icons and stored
// settings use them as indices.
enum class ObjectKind {
    Domain = 0,
    Table = 1,
    View = 2,
    Procedure = 3,
    Trigger = 4,
    Generator = 5,
    Exception = 6,
    Function = 7,
    TableConstraint = 8,
    TableColumn = 9,
    Index = 10,
    // Firebird 3 kinds the old catalogue did not have.
    PsqlFunction = 11,
    Package = 12,
    Role = 13,
};

// The catalogue name caches the explorer fills and completion and the editors read.
struct NameCaches {
    QStringList DomainNames;
    QStringList TableNames;
    QStringList ViewNames;
    QStringList FieldNames;
    QStringList ProcedureNames;
    QStringList TriggerNames;
    QStringList ExceptionNames;
    QStringList GeneratorNames;
    QStringList FunctionNames; // PSQL functions
    QStringList PackageNames;
    QStringList RoleNames;

    void clear() { *this = NameCaches(); }
};

// State the main window owns for the whole run and every other window reads.
// Kept free of widgets so logic classes and tests can reach it.
struct Workspace {
    NameCaches caches;
    QStringList keywords;           // the SQL keyword list completion offers
    QStringList characterSets;      // character set names offered in dialogs
    IBDatabase* database = nullptr; // the single connection; null before it exists
    bool connected = false;
};

Workspace& workspace();

} // namespace tarnwell
