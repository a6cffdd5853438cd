/*
 * Turns one column value into the text of an SQL literal. The declared field kind picks the form
 * first, then the type the variant actually holds; numbers, dates and times that arrive as strings
 * keep their own text. Kinds without a case of their own end as hexadecimal or quoted text.
 */
#include "catalog/DataLiterals.h"

#include "core/SqlQuoting.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

namespace tarnwell {

namespace {

constexpr int kOctets = 1;

QString timeText(const QTime& t) {
    return t.toString(QStringLiteral("hh:mm:ss.zzz"));
}

QString typed(const char* keyword, const QString& text) {
    return QLatin1String(keyword) + QStringLiteral(" '") + text + QLatin1Char('\'');
}

// A string is returned before any conversion, because going through a double could round its
// digits.
QString numberText(const FieldInfo& field, const QVariant& value) {
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    if (field.kind == FieldKind::Float) {
        const double d = value.toDouble();
        // Infinity and NaN have no literal; 17 digits bring a double back exactly.
        return std::isfinite(d) ? QString::number(d, 'g', 17) : QStringLiteral("NULL");
    }
    // The scale is negative for decimal places, so it is negated: 12.5 with scale -2 becomes
    // "12.50". Format 'f' keeps large values free of an exponent.
    if (field.kind == FieldKind::Numeric && value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'f', -field.scale);
    return value.toString();
}

} // namespace

QString SqlLiteral(const FieldInfo& field, const QVariant& value) {
    // Tested before the kind, since a null variant would otherwise convert to 0, false or empty
    // text.
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (field.kind) {
    case FieldKind::Integer:
    case FieldKind::Numeric:
    case FieldKind::Float:
        return numberText(field, value);
    case FieldKind::Boolean:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case FieldKind::Date:
        return typed("date", value.typeId() == QMetaType::QDate
                                 ? value.toDate().toString(QStringLiteral("yyyy-MM-dd"))
                                 : value.toString());
    case FieldKind::Time:
        return typed("time", value.typeId() == QMetaType::QTime ? timeText(value.toTime())
                                                                : value.toString());
    case FieldKind::DateTime:
        // Gives, for example, timestamp '2024-01-31 08:05:00.000'.
        if (value.typeId() == QMetaType::QDateTime) {
            const QDateTime dt = value.toDateTime();
            return typed("timestamp", dt.date().toString(QStringLiteral("yyyy-MM-dd")) +
                                          QLatin1Char(' ') + timeText(dt.time()));
        }
        return typed("timestamp", value.toString());
    default:
        break;
    }
    // Must come before QuoteString, which would treat the bytes as characters.
    if (value.typeId() == QMetaType::QByteArray || field.charSet == kOctets) {
        // OCTETS text arrives decoded one byte a character (Latin-1): back to the bytes,
        // trailing zero bytes of a char(n) included.
        const QByteArray bytes = value.typeId() == QMetaType::QString ? value.toString().toLatin1()
                                                                      : value.toByteArray();
        // Each byte becomes two digits, so the bytes 00 and 0A give x'000A' and an empty value
        // gives x''.
        return QStringLiteral("x'") + QString::fromLatin1(bytes.toHex().toUpper()) +
               QLatin1Char('\'');
    }
    return QuoteString(value.toString());
}

} // namespace tarnwell
