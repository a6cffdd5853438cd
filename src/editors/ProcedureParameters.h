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
    int length = 0;            // characters for char and varchar, bytes otherwise
    int scale = 0;             // as stored: negative for scaled types
    QString defaultValue = {}; // the declared default's expression, "" for none
};

// How a parameter is passed: the value typed, NULL, or its declared default.
enum class ParameterChoice { Value, Null, Default };

std::vector<RoutineInput> routineInputs(const std::vector<Parameter>& inputs,
                                        const QString& defaultCharSet);

// Why value does not suit the parameter ("12a is not a valid integer value."),
// "" when it does. Numbers follow locale's decimal separator; an empty value
// suits only text.
QString inputValueError(int fieldType, int length, int scale, const QString& value,
                        const QLocale& locale = QLocale());

// The value bound to the call for a value that passed the check: numbers
// in the server's notation, dates and times as such, text as typed.
QVariant inputBindValue(int fieldType, const QString& value, const QLocale& locale = QLocale());

// Remembered values: one "NAME<TAB>value" entry per parameter, a third field
// "NULL" or "DEFAULT" for a parameter passed so.
QString rememberedEntry(const QString& name, const QString& value,
                        ParameterChoice choice = ParameterChoice::Value);
// The remembered value of name (compared in upper case); nullopt-like: found
// false. choice, when given, receives how it was passed.
QString rememberedValue(const QStringList& remembered, const QString& name, bool* found,
                        ParameterChoice* choice = nullptr);

// The fields of the parameter record set, "name:length" each.
QStringList parameterRoster();
// Empties set and adds one record per input (value empty, match "F"); a
// parameter with a default starts left to it.
void fillParameterSet(TTextDataSet& set, const std::vector<RoutineInput>& inputs);
// How record passes its parameter, and setting it (Default only where the
// parameter has one).
ParameterChoice parameterChoice(const TTextDataSet& set, int record);
void setParameterChoice(TTextDataSet& set, int record, ParameterChoice choice);
// After the user changed field of record: a value typed passes the value,
// ticking Null or Default clears the other.
void keepOneChoice(TTextDataSet& set, int record, const QString& field);
// The message of the first record whose value does not suit it, naming its
// parameter; "" when all do.
QString firstParameterError(const TTextDataSet& set, const QLocale& locale = QLocale());

// The arguments of the call and the values they bind, from the records that
// passed firstParameterError(): "?" for a value or NULL; a parameter left to
// its default is left out when only such parameters follow it (the server
// fills it in), else its declared default is written in its place.
struct RoutineArguments {
    QStringList arguments;
    QVariantList values;
};
RoutineArguments routineArguments(const TTextDataSet& set, const QLocale& locale = QLocale());

} // namespace tarnwell
