/*
 * Turns a routine's declared inputs into editable records, checks what the user enters, and builds
 * the argument list and bound values for the call. routineInputs() reduces the catalogue's
 * parameters to plain values and fillParameterSet() writes them as text fields; from then on the
 * checks and the call read type, length, scale and choice back from the record set.
 * inputValueError() and inputBindValue() share the same parsing helpers, so a value is bound the
 * way it was checked. firstParameterError() has to return "" before routineArguments() is called,
 * because the conversions there report no errors.
 */
#include "editors/ProcedureParameters.h"

#include "catalog/ScriptWriter.h"
#include "core/TextHelpers.h"
#include "editors/TextDataSet.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>

namespace tarnwell {

namespace {

// These are the codes compared with the parameter's stored field type, which passes through the
// record set as decimal text. A type not listed here is neither checked nor converted.
enum FieldType {
    kSmallint = 7,
    kInteger = 8,
    kFloat = 10,
    kDate = 12,
    kTime = 13,
    kChar = 14,
    kBigint = 16,
    kBoolean = 23,
    kDouble = 27,
    kTimestamp = 35,
    kVarchar = 37,
};

// The number in the server's notation ("1234.5"), "" when value is none.
QString numberText(const QString& value, const QLocale& locale) {
    // The locale's notation is tried first. Group separators go before the decimal point is
    // replaced: with "." for groups and "," for decimals, "1.234,5" becomes "1234,5" and then
    // "1234.5". In the other order the new point would be removed as well, giving 12345.
    bool ok = false;
    locale.toDouble(value, &ok);
    if (ok) {
        QString text = value.trimmed();
        text.remove(locale.groupSeparator());
        return text.replace(locale.decimalPoint(), QStringLiteral("."));
    }
    // Accepts the server's own notation where the locale refuses it, such as "1234.5" under a
    // decimal comma. Text that is a number in neither gives "", which the check takes as not a
    // number.
    QLocale::c().toDouble(value, &ok);
    return ok ? value.trimmed() : QString();
}

bool isInteger(const QString& value, const QLocale& locale) {
    // Same order as numberText(): the locale's notation, then the plain one. Text with a fraction
    // fails.
    bool ok = false;
    locale.toLongLong(value, &ok);
    if (!ok)
        QLocale::c().toLongLong(value, &ok);
    return ok;
}

QDate dateOf(const QString& value, const QLocale& locale) {
    // ISO comes first so that "2024-03-05" means the same day in every locale. When the short
    // format fails too, the result is an invalid date, which callers test for.
    QDate d = QDate::fromString(value.trimmed(), Qt::ISODate);
    return d.isValid() ? d : locale.toDate(value.trimmed(), QLocale::ShortFormat);
}

QTime timeOf(const QString& value) {
    // fromString() has to match the whole text, so each accepted precision needs its own format:
    // "14:30" fails the first two and is read by the third.
    for (const char* format : {"HH:mm:ss.zzz", "HH:mm:ss", "HH:mm"}) {
        const QTime t = QTime::fromString(value.trimmed(), QString::fromLatin1(format));
        if (t.isValid())
            return t;
    }
    return {};
}

QDateTime timestampOf(const QString& value, const QLocale& locale) {
    const QString v = value.trimmed();
    // The first blank or "T" separates date and time: in "2024-03-05T14:30" it is at 10, so the
    // date is the first 10 characters and the time starts at 11. Trimming beforehand keeps a
    // trailing blank from counting as the separator.
    const qsizetype blank = v.indexOf(QRegularExpression(QStringLiteral("[ T]")));
    // A date alone stands for midnight of that day.
    if (blank < 0) {
        const QDate d = dateOf(v, locale);
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    // Both parts must be readable. A bad time makes the whole value invalid instead of falling
    // back to midnight.
    const QDate d = dateOf(v.left(blank), locale);
    const QTime t = timeOf(v.mid(blank + 1));
    return d.isValid() && t.isValid() ? QDateTime(d, t) : QDateTime();
}

bool booleanOf(const QString& value, bool* ok) {
    // The result is false for "FALSE" and for unreadable text alike; ok tells them apart.
    const QString v = value.trimmed().toUpper();
    *ok = v == QLatin1String("TRUE") || v == QLatin1String("FALSE");
    return v == QLatin1String("TRUE");
}

QString notValid(const QString& value, const QString& what) {
    // A blank value would leave the message without a visible subject, so words stand in for it:
    // "An empty value is not a valid date value."
    const QString shown = value.trimmed().isEmpty() ? QStringLiteral("An empty value") : value;
    return shown + QStringLiteral(" is not a valid ") + what + QStringLiteral(" value.");
}

// The expression of a declared default as stored ("= 5", "DEFAULT 'x'").
QString defaultExpression(const QString& source) {
    // "= 5" gives "5" and "DEFAULT 'x'" gives "'x'". The keyword must be followed by white space,
    // so an expression that merely begins with those letters is kept whole. An empty source stays
    // empty, which later means that the parameter has no default.
    QString text = source.trimmed();
    if (text.startsWith(QLatin1Char('=')))
        return text.mid(1).trimmed();
    static const QRegularExpression keyword(QStringLiteral("^default\\s+"),
                                            QRegularExpression::CaseInsensitiveOption);
    return text.remove(keyword).trimmed();
}

// These names must stay the same as those in parameterRoster(). param_default has three states:
// "T" for left to the default, "F" for a default not used, and empty for a parameter without one.
const QString kName = QStringLiteral("param_name");
const QString kValue = QStringLiteral("param_value");
const QString kNull = QStringLiteral("param_null");
const QString kDefault = QStringLiteral("param_default");
const QString kDefaultValue = QStringLiteral("default_value");
const QString kYes = QStringLiteral("T");
const QString kNo = QStringLiteral("F");

QString numericWord(int precision, int scale) {
    return QStringLiteral("numeric(%1, %2)").arg(precision).arg(scale);
}

} // namespace

std::vector<RoutineInput> routineInputs(const std::vector<Parameter>& inputs,
                                        const QString& defaultCharSet) {
    std::vector<RoutineInput> out;
    for (const Parameter& p : inputs) {
        RoutineInput in;
        in.name = p.name;
        in.typeText = script::parameterType(p, defaultCharSet);
        in.fieldType = p.type.fieldType;
        const bool text = in.fieldType == kChar || in.fieldType == kVarchar;
        // Typed text is measured in characters, while the stored length counts bytes: a
        // varchar(10) with four bytes per character has length 40 but must be held to 10. The
        // stored length serves when no character length is known.
        in.length = text && p.type.charLength > 0 ? p.type.charLength : p.type.length;
        in.scale = p.type.scale;
        in.defaultValue = defaultExpression(p.defaultSource);
        out.push_back(in);
    }
    return out;
}

QString inputValueError(int fieldType, int length, int scale, const QString& value,
                        const QLocale& locale) {
    // Worked out once for all the numeric cases; an empty value is not a number.
    const bool number = !numberText(value, locale).isEmpty();
    switch (fieldType) {
    case kSmallint:
        // A nonzero scale means a numeric type kept in an integer, so a fraction is allowed. With
        // scale 0 the value must be whole. The integer and bigint cases follow the same rule.
        if (scale != 0)
            return number ? QString() : notValid(value, numericWord(4, scale));
        return isInteger(value, locale) ? QString() : notValid(value, QStringLiteral("integer"));
    case kInteger:
        if (scale != 0)
            return number ? QString() : notValid(value, numericWord(9, scale));
        return isInteger(value, locale) ? QString()
                                        : notValid(value, QStringLiteral("integer point"));
    case kBigint:
        if (scale != 0)
            return number ? QString() : notValid(value, numericWord(18, scale));
        return isInteger(value, locale) ? QString() : notValid(value, QStringLiteral("bigint"));
    case kFloat:
        return number ? QString() : notValid(value, QStringLiteral("floating point"));
    case kDouble:
        if (scale != 0)
            return number ? QString() : notValid(value, numericWord(15, scale));
        return number ? QString() : notValid(value, QStringLiteral("double"));
    case kChar:
    case kVarchar:
        // An empty text passes here, unlike in the numeric, date, time and boolean cases.
        if (value.size() <= length)
            return {};
        return value + QStringLiteral(" is to long to fit in a parameter of type ") +
               (fieldType == kChar ? QStringLiteral("char(") : QStringLiteral("varchar(")) +
               QString::number(length) + QStringLiteral(").");
    case kDate:
        return dateOf(value, locale).isValid() ? QString()
                                               : notValid(value, QStringLiteral("date"));
    case kTime:
        return timeOf(value).isValid() ? QString() : notValid(value, QStringLiteral("time"));
    case kTimestamp:
        return timestampOf(value, locale).isValid() ? QString()
                                                    : notValid(value, QStringLiteral("timestamp"));
    case kBoolean: {
        bool ok = false;
        booleanOf(value, &ok);
        return ok ? QString() : notValid(value, QStringLiteral("boolean"));
    }
    default:
        return {};
    }
}

QVariant inputBindValue(int fieldType, const QString& value, const QLocale& locale) {
    switch (fieldType) {
    case kSmallint:
    case kInteger:
    case kBigint:
    case kFloat:
    case kDouble:
        // Bound as text, so a decimal such as 0.1 is not rounded through a binary double on the
        // way.
        return numberText(value, locale);
    case kDate:
        return dateOf(value, locale);
    case kTime:
        return timeOf(value);
    case kTimestamp:
        return timestampOf(value, locale);
    case kBoolean: {
        // ok is ignored because inputValueError() has already refused anything but the two words.
        bool ok = false;
        return booleanOf(value, &ok);
    }
    // Text and unlisted types go through untrimmed, since blanks can be part of the value.
    default:
        return value;
    }
}

QString rememberedEntry(const QString& name, const QString& value, ParameterChoice choice) {
    // The value is written even for NULL or DEFAULT, so that the choice is still the third field
    // when the value is empty.
    QString entry = name + QLatin1Char('\t') + value;
    if (choice == ParameterChoice::Null)
        entry += QStringLiteral("\tNULL");
    else if (choice == ParameterChoice::Default)
        entry += QStringLiteral("\tDEFAULT");
    return entry;
}

QString rememberedValue(const QStringList& remembered, const QString& name, bool* found,
                        ParameterChoice* choice) {
    *found = false;
    // The first entry with the name wins. found separates a remembered empty value from a name
    // that is not there; in the latter case choice is left untouched.
    for (const QString& entry : remembered)
        if (GetDelimitedField(entry, 1, QLatin1Char('\t')).toUpper() == name.toUpper()) {
            *found = true;
            if (choice) {
                // Anything but these two exact words counts as a typed value, including an entry
                // that has no third field.
                const QString how = GetDelimitedField(entry, 3, QLatin1Char('\t'));
                *choice = how == QLatin1String("NULL")      ? ParameterChoice::Null
                          : how == QLatin1String("DEFAULT") ? ParameterChoice::Default
                                                            : ParameterChoice::Value;
            }
            return GetDelimitedField(entry, 2, QLatin1Char('\t'));
        }
    return {};
}

QStringList parameterRoster() {
    return {QStringLiteral("param_name:60"),   QStringLiteral("param_type:80"),
            QStringLiteral("param_value:300"), QStringLiteral("param_null:1"),
            QStringLiteral("param_default:1"), QStringLiteral("field_type:6"),
            QStringLiteral("field_length:6"),  QStringLiteral("field_scale:6"),
            QStringLiteral("default_value:0"), QStringLiteral("match:1")};
}

void fillParameterSet(TTextDataSet& set, const std::vector<RoutineInput>& inputs) {
    set.close();
    set.open();
    for (const RoutineInput& in : inputs) {
        if (!set.append())
            continue;
        // The fields are written to the last record, the one just appended.
        const int r = set.recordCount() - 1;
        set.setFieldText(r, kName, in.name);
        const bool withDefault = !in.defaultValue.isEmpty();
        // For display only, as in "integer default 5"; the call takes the expression from
        // default_value.
        set.setFieldText(r, QStringLiteral("param_type"),
                         withDefault ? in.typeText + QStringLiteral(" default ") + in.defaultValue
                                     : in.typeText);
        set.setFieldText(r, kNull, kNo);
        // Left empty (no check box) where there is no default to leave it to.
        set.setFieldText(r, kDefault, withDefault ? kYes : QString());
        set.setFieldText(r, kDefaultValue, in.defaultValue);
        set.setFieldText(r, QStringLiteral("field_type"), QString::number(in.fieldType));
        set.setFieldText(r, QStringLiteral("field_length"), QString::number(in.length));
        set.setFieldText(r, QStringLiteral("field_scale"), QString::number(in.scale));
        set.setFieldText(r, QStringLiteral("match"), QStringLiteral("F"));
    }
}

ParameterChoice parameterChoice(const TTextDataSet& set, int record) {
    // Null is tested before Default, so a record with both ticked reads as Null until
    // keepOneChoice() has cleared one of them.
    if (set.fieldText(record, kNull) == kYes)
        return ParameterChoice::Null;
    if (set.fieldText(record, kDefault) == kYes)
        return ParameterChoice::Default;
    return ParameterChoice::Value;
}

void setParameterChoice(TTextDataSet& set, int record, ParameterChoice choice) {
    // An empty param_default means there is no default to choose. Asking for it then leaves the
    // record as it was.
    const bool canDefault = !set.fieldText(record, kDefault).isEmpty();
    if (choice == ParameterChoice::Default && !canDefault)
        return;
    set.setFieldText(record, kNull, choice == ParameterChoice::Null ? kYes : kNo);
    // Writing "F" into an empty field would make it look as if the parameter had a default, so it
    // stays empty.
    if (canDefault)
        set.setFieldText(record, kDefault, choice == ParameterChoice::Default ? kYes : kNo);
}

void keepOneChoice(TTextDataSet& set, int record, const QString& field) {
    const ParameterChoice now = parameterChoice(set, record);
    // Typing a value unticks both boxes; otherwise the call would ignore what was typed.
    if (field.compare(kValue, Qt::CaseInsensitive) == 0) {
        if (now != ParameterChoice::Value)
            setParameterChoice(set, record, ParameterChoice::Value);
    } else if (field.compare(kNull, Qt::CaseInsensitive) == 0) {
        // The box just ticked wins and the other is cleared. Unticking needs nothing more: with
        // neither set, the record passes its value.
        if (set.fieldText(record, kNull) == kYes && set.fieldText(record, kDefault) == kYes)
            set.setFieldText(record, kDefault, kNo);
    } else if (field.compare(kDefault, Qt::CaseInsensitive) == 0) {
        // Needed because parameterChoice() prefers Null: with both left ticked, the user's new
        // Default would have no effect.
        if (set.fieldText(record, kDefault) == kYes && set.fieldText(record, kNull) == kYes)
            set.setFieldText(record, kNull, kNo);
    }
}

QString firstParameterError(const TTextDataSet& set, const QLocale& locale) {
    for (int r = 0; r < set.recordCount(); ++r) {
        // A value left over in a record passed as NULL or by default is not used, so it must not
        // block the call.
        if (parameterChoice(set, r) != ParameterChoice::Value)
            continue;
        const QString value = set.fieldText(r, kValue);
        const QString error =
            inputValueError(set.fieldText(r, QStringLiteral("field_type")).toInt(),
                            set.fieldText(r, QStringLiteral("field_length")).toInt(),
                            set.fieldText(r, QStringLiteral("field_scale")).toInt(), value, locale);
        if (error.isEmpty())
            continue;
        const QString name = set.fieldText(r, kName);
        // A blank value that fails gets advice in place of the type message. Default is offered
        // just where the parameter has one.
        if (value.trimmed().isEmpty())
            return QStringLiteral("Parameter ") + name +
                   QStringLiteral(" has no value: type one, or tick Null") +
                   (set.fieldText(r, kDefault).isEmpty() ? QStringLiteral(".")
                                                         : QStringLiteral(" or Default."));
        return QStringLiteral("Parameter ") + name + QStringLiteral(": ") + error;
    }
    return {};
}

RoutineArguments routineArguments(const TTextDataSet& set, const QLocale& locale) {
    // Trailing parameters left to their defaults are not passed at all.
    int passed = set.recordCount();
    // With the choices Value, Default, Null, Default the count drops from 4 to 3: the last is left
    // out, while the second must keep its place because an argument follows it. The result is
    // three arguments, "?", the default expression and "?", with two values.
    while (passed > 0 && parameterChoice(set, passed - 1) == ParameterChoice::Default)
        --passed;
    RoutineArguments out;
    for (int r = 0; r < passed; ++r) {
        switch (parameterChoice(set, r)) {
        // No value is added here: values holds one entry per "?", in the same order, and an
        // expression has no marker to bind.
        case ParameterChoice::Default:
            // The server takes no DEFAULT here: its declared expression stands in.
            out.arguments << set.fieldText(r, kDefaultValue);
            break;
        case ParameterChoice::Null:
            out.arguments << QStringLiteral("?");
            // The empty variant stands for NULL and keeps the later values in step with their
            // markers.
            out.values << QVariant();
            break;
        case ParameterChoice::Value:
            out.arguments << QStringLiteral("?");
            out.values << inputBindValue(set.fieldText(r, QStringLiteral("field_type")).toInt(),
                                         set.fieldText(r, kValue), locale);
            break;
        }
    }
    return out;
}

} // namespace tarnwell
