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
    bool ok = false;
    locale.toDouble(value, &ok);
    if (ok) {
        QString text = value.trimmed();
        text.remove(locale.groupSeparator());
        return text.replace(locale.decimalPoint(), QStringLiteral("."));
    }
    QLocale::c().toDouble(value, &ok);
    return ok ? value.trimmed() : QString();
}

bool isInteger(const QString& value, const QLocale& locale) {
    bool ok = false;
    locale.toLongLong(value, &ok);
    if (!ok)
        QLocale::c().toLongLong(value, &ok);
    return ok;
}

QDate dateOf(const QString& value, const QLocale& locale) {
    QDate d = QDate::fromString(value.trimmed(), Qt::ISODate);
    return d.isValid() ? d : locale.toDate(value.trimmed(), QLocale::ShortFormat);
}

QTime timeOf(const QString& value) {
    for (const char* format : {"HH:mm:ss.zzz", "HH:mm:ss", "HH:mm"}) {
        const QTime t = QTime::fromString(value.trimmed(), QString::fromLatin1(format));
        if (t.isValid())
            return t;
    }
    return {};
}

QDateTime timestampOf(const QString& value, const QLocale& locale) {
    const QString v = value.trimmed();
    const qsizetype blank = v.indexOf(QRegularExpression(QStringLiteral("[ T]")));
    if (blank < 0) {
        const QDate d = dateOf(v, locale);
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    const QDate d = dateOf(v.left(blank), locale);
    const QTime t = timeOf(v.mid(blank + 1));
    return d.isValid() && t.isValid() ? QDateTime(d, t) : QDateTime();
}

bool booleanOf(const QString& value, bool* ok) {
    const QString v = value.trimmed().toUpper();
    *ok = v == QLatin1String("TRUE") || v == QLatin1String("FALSE");
    return v == QLatin1String("TRUE");
}

QString notValid(const QString& value, const QString& what) {
    return value + QStringLiteral(" is not a valid ") + what + QStringLiteral(" value.");
}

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
        in.length = text && p.type.charLength > 0 ? p.type.charLength : p.type.length;
        in.scale = p.type.scale;
        out.push_back(in);
    }
    return out;
}

QString inputValueError(int fieldType, int length, int scale, const QString& value,
                        const QLocale& locale) {
    const bool number = !numberText(value, locale).isEmpty();
    switch (fieldType) {
    case kSmallint:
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
        return numberText(value, locale);
    case kDate:
        return dateOf(value, locale);
    case kTime:
        return timeOf(value);
    case kTimestamp:
        return timestampOf(value, locale);
    case kBoolean: {
        bool ok = false;
        return booleanOf(value, &ok);
    }
    default:
        return value;
    }
}

QString rememberedEntry(const QString& name, const QString& value) {
    return name + QLatin1Char('\t') + value;
}

QString rememberedValue(const QStringList& remembered, const QString& name, bool* found) {
    *found = false;
    for (const QString& entry : remembered)
        if (GetDelimitedField(entry, 1, QLatin1Char('\t')).toUpper() == name.toUpper()) {
            *found = true;
            return GetDelimitedField(entry, 2, QLatin1Char('\t'));
        }
    return {};
}

QStringList parameterRoster() {
    return {QStringLiteral("param_name:60"),   QStringLiteral("param_type:80"),
            QStringLiteral("param_value:300"), QStringLiteral("field_type:6"),
            QStringLiteral("field_length:6"),  QStringLiteral("field_scale:6"),
            QStringLiteral("match:1")};
}

void fillParameterSet(TTextDataSet& set, const std::vector<RoutineInput>& inputs) {
    set.close();
    set.open();
    for (const RoutineInput& in : inputs) {
        if (!set.append())
            continue;
        const int r = set.recordCount() - 1;
        set.setFieldText(r, QStringLiteral("param_name"), in.name);
        set.setFieldText(r, QStringLiteral("param_type"), in.typeText);
        set.setFieldText(r, QStringLiteral("field_type"), QString::number(in.fieldType));
        set.setFieldText(r, QStringLiteral("field_length"), QString::number(in.length));
        set.setFieldText(r, QStringLiteral("field_scale"), QString::number(in.scale));
        set.setFieldText(r, QStringLiteral("match"), QStringLiteral("F"));
    }
}

QString firstParameterError(const TTextDataSet& set, const QLocale& locale) {
    for (int r = 0; r < set.recordCount(); ++r) {
        const QString error =
            inputValueError(set.fieldText(r, QStringLiteral("field_type")).toInt(),
                            set.fieldText(r, QStringLiteral("field_length")).toInt(),
                            set.fieldText(r, QStringLiteral("field_scale")).toInt(),
                            set.fieldText(r, QStringLiteral("param_value")), locale);
        if (!error.isEmpty())
            return error;
    }
    return {};
}

} // namespace tarnwell
