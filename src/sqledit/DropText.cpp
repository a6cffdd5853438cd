/*
 * Turns dragged data into the text an editor inserts. dropText is the entry point: it tries an
 * explorer drag first, then node text, and returns an empty string if neither is present. Columns
 * become a comma-separated list, a procedure becomes a call with its input parameters read from
 * the database, and another object becomes its bare name. A callback installed through
 * setPrefixRelationsSource has a say in whether columns carry their relation's name.
 */
#include "sqledit/DropText.h"

#include "explorer/ExplorerDrag.h"
#include "projects/IBDataSet.h"
#include "shell/FieldTypes.h"

#include <QMimeData>

namespace tarnwell {

namespace {

std::function<bool()>& prefixSource() {
    static std::function<bool()> source;
    return source;
}

// Columns dragged with another image number are never prefixed, whatever the setting.
constexpr int kColumnImage = 6;

} // namespace

void setPrefixRelationsSource(std::function<bool()> source) {
    prefixSource() = std::move(source);
}

// Asked anew at each column drop, so a changed setting counts at once; without a source, names
// stay unprefixed.
bool prefixRelations() {
    return prefixSource() ? prefixSource()() : false;
}

// A null db gives an empty list, and procedureCallText then yields the bare procedure name.
QList<ProcedureParameter> procedureInputParameters(IBDatabase* db, const QString& procedure) {
    QList<ProcedureParameter> out;
    if (!db)
        return out;
    IBDataSet qryUtil(db);
    // The type sits in rdb$fields, reached through the parameter's field source.
    // rdb$character_length counts characters and is null for non-text types, where the byte length
    // steps in: a VARCHAR(10) in UTF8 gives 10, not 40.
    qryUtil.setSQL(
        QStringLiteral("select a.rdb$parameter_name, b.rdb$field_type, "
                       "coalesce(b.rdb$character_length, b.rdb$field_length), "
                       "b.rdb$field_scale from rdb$procedure_parameters a, rdb$fields b where "
                       "a.rdb$field_source = b.rdb$field_name and a.rdb$parameter_type = 0 and "
                       "a.rdb$procedure_name = ? order by rdb$parameter_number asc"));
    qryUtil.setParam(0, procedure.toUpper());
    qryUtil.open();
    while (!qryUtil.eof()) {
        out.append({qryUtil.field(0).asString().trimmed(), int(qryUtil.field(1).asInteger()),
                    int(qryUtil.field(2).asInteger()), int(qryUtil.field(3).asInteger())});
        qryUtil.next();
    }
    qryUtil.close();
    return out;
}

QString procedureCallText(const QString& procedure, const QList<ProcedureParameter>& params) {
    if (params.isEmpty())
        return procedure;
    QStringList parts;
    for (const ProcedureParameter& p : params)
        parts << p.name + QLatin1Char(' ') + FieldTypeName(p.type, p.length, p.scale);
    return procedure + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// ID and NAME of CUSTOMER give "CUSTOMER.ID, CUSTOMER.NAME" with prefix, and "ID, NAME" without it
// or with an empty relation.
QString columnListText(const QStringList& names, const QString& relation, bool prefix) {
    QStringList parts;
    for (const QString& n : names)
        parts << (prefix && !relation.isEmpty() ? relation + QLatin1Char('.') + n : n);
    return parts.join(QStringLiteral(", "));
}

QString dropText(const QMimeData* data, IBDatabase* db) {
    if (!data)
        return QString();
    if (const auto drag = decodeExplorerDrag(data)) {
        if (drag->isColumns)
            return columnListText(drag->names, drag->relation,
                                  prefixRelations() && drag->image == kColumnImage);
        const QString name = drag->names.isEmpty() ? drag->relation : drag->names.constFirst();
        if (drag->isProcedure)
            return procedureCallText(name, procedureInputParameters(db, name));
        return name;
    }
    if (data->hasFormat(QLatin1String(kNodeTextMime)))
        return QString::fromUtf8(data->data(QLatin1String(kNodeTextMime)));
    return QString();
}

} // namespace tarnwell
