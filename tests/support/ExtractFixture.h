#pragma once

#include <QStringList>

namespace tarnwell::test {

// Names of the longest identifiers Firebird 3 takes (31 bytes).
extern const QString kFixtureLongTable;
extern const QString kFixtureLongTrigger;

// A schema holding every kind of object and the awkward cases (quoted and
// long names, every type, routines calling each other, packages).
QStringList extractFixtureSchema();

} // namespace tarnwell::test
