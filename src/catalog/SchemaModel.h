#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace tarnwell {

// The schema of one database as plain values, filled by the catalogue loader and
// turned into script text by the script writer. Names are stored as the catalogue
// holds them (without quotes); lists are in the order they are written.

// A data type as rdb$fields (or rdb$function_arguments) describes it.
struct ColumnType {
    int fieldType = 0;
    int subType = 0;
    int length = 0;
    int scale = 0;
    int precision = 0;
    int charLength = 0; // characters; 0 when the catalogue gives none
    int segmentLength = 0;
    QString charSet;   // "" when not a text type or unknown
    QString collation; // "" when the character set's default
    int dimensions = 0;
    // An array's bounds, one (lower, upper) pair a dimension; empty for a scalar.
    std::vector<std::pair<int, int>> bounds;
};

struct Domain {
    QString name;
    ColumnType type;
    QString defaultSource;    // "DEFAULT 0" as stored
    QString validationSource; // "CHECK (...)" as stored
    bool notNull = false;
    bool usesRoutines = false; // its check calls a procedure or function
    QString description;
};

// A user collation (create collation ... from a base collation).
struct Collation {
    QString name;
    int id = 0; // the order they were made in
    QString charSet;
    QString base;       // the collation it is made from
    int attributes = 0; // 1 pad space, 2 case insensitive, 4 accent insensitive
    int baseAttributes = 0;
    QString specificAttributes; // "COLL-VERSION=153.120;NUMERIC-SORT=1"
    QString description;
};

struct Column {
    QString name;
    QString domain;       // user domain, "" when the column's type is its own
    QString source;       // the field source as stored: the user domain or the column's own "RDB$n"
    bool nullable = true; // neither the column nor its field source is declared not null
    ColumnType type;
    QString defaultSource;
    QString computedSource;    // "(a * b)" as stored; "" for a stored column
    bool computedTyped = true; // the computed column was declared with a type
    bool usesRoutines = false; // computed by calling a procedure or function
    QString collation;         // a collation given on the column over a user domain
    bool notNull = false;
    QString notNullConstraint; // the name given to its not null constraint, if any
    int identity = -1;         // -1 none, 0 always, 1 by default
    qint64 identityStart = 0;
    QString identityGenerator; // the identity's system generator
    qint64 identityValue = 0;  // its current value; read only for data
    bool hasIdentityValue = false;
    QString description;
};

enum class ConstraintKind { PrimaryKey, Unique, ForeignKey, Check };

struct Constraint {
    QString name;
    ConstraintKind kind = ConstraintKind::PrimaryKey;
    QString indexName; // "" for check constraints
    bool descending = false;
    QStringList fields;
    QString refTable;
    QStringList refFields;
    QString updateRule; // "RESTRICT", "CASCADE", "SET NULL", "SET DEFAULT", "NO ACTION"
    QString deleteRule;
    QString checkSource;       // "check (...)" as stored
    bool usesRoutines = false; // a check calling a procedure or function
    QStringList reads = {};    // the other tables and views a check reads
};

struct Index {
    QString name;
    bool unique = false;
    bool descending = false;
    bool inactive = false;
    QString expressionSource; // "(upper(name))" as stored; "" for a column index
    QStringList fields;
    QString description;
    bool usesRoutines = false; // its expression calls a procedure or function
};

enum class TableKind { Persistent, External, TemporaryPreserve, TemporaryDelete };

struct Table {
    QString name;
    QString owner;
    TableKind kind = TableKind::Persistent;
    QString externalFile;
    std::vector<Column> columns;
    std::vector<Constraint> constraints; // primary key, unique, check, foreign keys
    std::vector<Index> indexes;          // every index of the table, constraint ones too
    QString description;
};

struct View {
    QString name;
    QString owner;
    std::vector<Column> columns;
    QString source;
    QStringList dependsOn;     // the tables and other views it selects from
    bool usesRoutines = false; // selects from a procedure or calls a function itself
    QString description;
};

struct Parameter {
    QString name;
    QString domain;      // user domain, "" otherwise
    bool typeOf = false; // "type of" a domain
    QString relation;    // "type of column relation.field"
    QString field;
    ColumnType type;
    QString defaultSource;
    bool notNull = false;
    QString description;
    QString collation = {}; // a collation given over a domain
};

struct Procedure {
    QString name;
    QString owner;
    bool selectable = false;
    std::vector<Parameter> inputs;
    std::vector<Parameter> outputs;
    QString source;
    QStringList usesRelations; // tables and views its body selects from
    QString description;
};

// A Firebird 3 PSQL function (create function ... returns ... as begin ... end).
struct StoredFunction {
    QString name;
    QString owner;
    bool deterministic = false;
    std::vector<Parameter> inputs;
    std::vector<Parameter> outputs; // the one return value, nameless
    QString source;
    QStringList usesRelations; // tables and views its body selects from
    QString description;
};

// A package: its header and body sources as stored; its routines are never listed
// on their own.
struct Package {
    QString name;
    QString owner;
    QString headerSource; // "begin ... end" after "as"
    QString bodySource;   // "" when the package has no body
    QString description;
    // Descriptions of its routines and their parameters.
    struct Comment {
        QString kind; // "procedure", "parameter", "function", "function parameter"
        QString routine;
        QString parameter; // "" for the routine itself
        QString description;
    };
    std::vector<Comment> comments = {};
};

struct Trigger {
    QString name;
    QString relation; // "" for a database trigger
    qint64 type = 0;
    int position = 0;
    bool inactive = false;
    QString source;
    QString description;
};

struct Generator {
    QString name;
    qint64 initialValue = 0;
    int increment = 1;
    QString description;
    qint64 currentValue = 0; // read only for data
    bool hasCurrentValue = false;
};

struct DbException {
    QString name;
    QString message;
    QString description;
};

struct FunctionArgument {
    int position = 0;
    int mechanism = 0; // 0 by value, 1 by reference, 2 by descriptor; negative: free_it
    ColumnType type;
};

struct ExternalFunction {
    QString name;
    QString moduleName;
    QString entryPoint;
    int returnArgument = 0;
    std::vector<FunctionArgument> arguments; // in position order, return argument included
    QString description;
};

struct Role {
    QString name;
    QString description;
};

// One row of rdb$user_privileges: a privilege on an object (or a role) given to a user,
// a role or another object.
struct Privilege {
    QString grantee;
    int granteeType = 8; // rdb$user_type: 8 user, 13 role, 5 procedure, ...
    QChar privilege;     // S I U D R X G M
    QString object;      // the table, routine, sequence, ... or the role granted
    int objectType = 0;  // rdb$object_type
    QString field;       // a column privilege's column
    int grantOption = 0; // 1 with grant option, 2 with admin option
    QString grantor;     // "" when it is the object's owner
};

struct Schema {
    QString defaultCharSet; // "" or "NONE" when the database has none
    QString description;
    std::vector<Collation> collations;
    std::vector<Domain> domains;
    std::vector<Table> tables;
    std::vector<View> views;
    std::vector<Generator> generators;
    std::vector<DbException> exceptions;
    std::vector<ExternalFunction> functions;
    std::vector<StoredFunction> storedFunctions;
    std::vector<Procedure> procedures;
    std::vector<Package> packages;
    std::vector<Trigger> triggers;
    std::vector<Role> roles;
    std::vector<Privilege> privileges;
};

} // namespace tarnwell
