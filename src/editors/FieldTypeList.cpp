/*
 * Translates between a column's catalogue type, an entry of the type list and the type text for
 * DDL. fieldTypeChoice() turns the catalogue's type code into a list index with details, and
 * fieldTypeChoiceText() turns such a choice into SQL. Both rely on the FieldTypeIndex values being
 * positions in fieldTypeNames().
 */
#include "editors/FieldTypeList.h"

#include "catalog/SchemaModel.h"

#include <cstdlib>

namespace tarnwell {

const QStringList& fieldTypeNames() {
    // The order must match FieldTypeIndex: a name moved or inserted here without the enum would
    // give columns the wrong type.
    static const QStringList names = {
        QStringLiteral("SMALLINT"),  QStringLiteral("INTEGER"),
        QStringLiteral("FLOAT"),     QStringLiteral("DOUBLE PRECISION"),
        QStringLiteral("DECIMAL"),   QStringLiteral("NUMERIC"),
        QStringLiteral("DATE"),      QStringLiteral("CHAR"),
        QStringLiteral("VARCHAR"),   QStringLiteral("BLOB"),
        QStringLiteral("BIGINT"),    QStringLiteral("TIME"),
        QStringLiteral("TIMESTAMP"), QStringLiteral("BOOLEAN"),
    };
    return names;
}

TypeDetail typeDetail(int index) {
    switch (index) {
    case ftDecimal:
    case ftNumeric:
        return TypeDetail::Numeric;
    case ftChar:
    case ftVarchar:
        return TypeDetail::Char;
    default:
        return TypeDetail::Blank;
    }
}

FieldTypeChoice fieldTypeChoice(const ColumnType& type, int dialect) {
    FieldTypeChoice choice;
    // Type code 8 with sub-type 1, precision 0 and scale -2 becomes NUMERIC(9, 2): the fallback
    // precision fills in and the scale loses its sign. With sub-type and scale both 0 the same
    // code is a plain INTEGER, and precision and scale keep their defaults.
    auto exact = [&](int plain, int fallbackPrecision) {
        // Sub-type 1 numeric, 2 decimal; a scale without a sub-type (dialect 1)
        // reads as numeric.
        if (type.subType == 2 || type.subType == 1 || type.scale != 0) {
            choice.index = type.subType == 2 ? ftDecimal : ftNumeric;
            choice.precision = type.precision > 0 ? type.precision : fallbackPrecision;
            choice.scale = std::abs(type.scale);
        } else {
            choice.index = plain;
        }
    };
    switch (type.fieldType) {
    case 7:
        exact(ftSmallint, 4);
        break;
    case 8:
        exact(ftInteger, 9);
        break;
    case 16:
        exact(ftBigint, 18);
        break;
    case 27:
        exact(ftDoublePrecision, 15);
        break;
    case 10:
        choice.index = ftFloat;
        break;
    case 12:
        choice.index = ftDate;
        break;
    case 13:
        choice.index = ftTime;
        break;
    case 35:
        // A dialect 1 DATE carries the time as well, so there this code is shown under that name.
        choice.index = dialect == 1 ? ftDate : ftTimestamp;
        break;
    case 14:
    case 37:
        choice.index = type.fieldType == 14 ? ftChar : ftVarchar;
        // Lengths in the list count characters, so the character length is preferred; type.length
        // stands in only when that is not set.
        choice.length = type.charLength > 0 ? type.charLength : type.length;
        break;
    case 261:
        choice.index = ftBlob;
        break;
    case 23:
        choice.index = ftBoolean;
        break;
    // The index stays ftNone, for which fieldTypeChoiceText() returns an empty text.
    default:
        break;
    }
    return choice;
}

QString fieldTypeChoiceText(const FieldTypeChoice& choice) {
    // Catches ftNone as well as an index past the list, either of which would make at() fail.
    if (choice.index < 0 || choice.index >= fieldTypeNames().size())
        return QString();
    const QString name = fieldTypeNames().at(choice.index);
    switch (typeDetail(choice.index)) {
    case TypeDetail::Numeric:
        return name + QLatin1Char('(') + QString::number(choice.precision) + QStringLiteral(", ") +
               QString::number(choice.scale) + QLatin1Char(')');
    case TypeDetail::Char:
        return name + QLatin1Char('(') + QString::number(choice.length) + QLatin1Char(')');
    case TypeDetail::Blank:
        break;
    }
    return name;
}

} // namespace tarnwell
