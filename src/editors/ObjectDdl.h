#pragma once

#include "core/Workspace.h"

#include <QString>

namespace tarnwell {

// Statements and messages the object editors and the drop dialog build, from
// plain values. Names are quoted by QuoteIdentifier, texts by QuoteString.

// "COMMENT ON <kind> <name> IS '<text>'"; an empty text clears the
// description ("IS NULL"). "" for kinds without a description.
QString commentOnStatement(ObjectKind kind, const QString& name, const QString& text);

// The statement that drops an object of a drop kind (0-10, then 11 PSQL
// function, 12 package and 13 role, as ObjectKind counts them; table is the
// table of kinds 8 to 10); "" for another kind.
QString dropStatement(int kind, const QString& table, const QString& name);
// What goes before the drop of a package that has a body.
QString packageBodyDropStatement(const QString& name);

// The refusal of a domain drop while something uses the domain. ownerWord:
// "stored procedure", "table" or "function"; local is the parameter, column or
// argument name.
QString domainInUseText(const QString& domain, const QString& ownerWord, const QString& owner,
                        const QString& local);

// The question asked before a generator is dropped.
QString generatorDropWarning(const QString& name);

// Drop dialog status texts.
QString droppedText(const QString& name);
QString notDroppedText(const QString& name, const QString& error);

} // namespace tarnwell
