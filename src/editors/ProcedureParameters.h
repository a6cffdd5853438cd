#pragma once

#include "catalog/SchemaModel.h"

#include <QLocale>
#include <QString>
#include <QVariant>
#include <vector>

namespace tarnwell {

class TTextDataSet;

// One input parameter of a routine as the parameter entry sees it.
struct RoutineInput {
    QString name;
    QString typeText; // the declared type, as the routine's header writes it
    int fieldType = 0;
    int length = 0; // characters for char and varchar, bytes otherwise
    int scale = 0;  // as stored: negative for scaled types
};

std::vector<RoutineInput> routineInputs(const std::vector<Parameter>& inputs,
                                        const QString& defaultCharSet);

// Why value does not suit the parameter ("12a is not a valid integer value."),
// "" when it does. Numbers follow locale's decimal separator.
QString inputValueError(int fieldType, int length, int scale, const QString& value,
                        const QLocale& locale = QLocale());

// The value bound to the call for a value that passed the check: numbers
// in the server's notation, dates and times as such, text as typed.
QVariant inputBindValue(int fieldType, const QString& value, const QLocale& locale = QLocale());

// Remembered values: one "NAME<TAB>value" entry per parameter.
QString rememberedEntry(const QString& name, const QString& value);
// The remembered value of name (compared in upper case); nullopt-like: found false.
QString rememberedValue(const QStringList& remembered, const QString& name, bool* found);

// The fields of the parameter record set, "name:length" each.
QStringList parameterRoster();
// Empties set and adds one record per input (value empty, match "F").
void fillParameterSet(TTextDataSet& set, const std::vector<RoutineInput>& inputs);
// The message of the first record whose value does not suit it, "" when all do.
QString firstParameterError(const TTextDataSet& set, const QLocale& locale = QLocale());

} // namespace tarnwell
