/*
 * Turns dragged mime data into the text to insert: a column list, a procedure with its input
 * parameters, or a plain name. dropText decodes the data and hands it to the two formatting
 * functions. Whether columns get their relation's name is asked of a replaceable callback at each
 * drop.
 */
#include "catalog/DropText.h"

#include "core/ExplorerDrag.h"
#include "core/FieldTypes.h"
#include "db/IBDatabase.h"

#include <QMimeData>

namespace tarnwell {

namespace {

// A static inside the function is built on first use, so the source can be set at any point of
// startup.
std::function<bool()>& prefixSource() {
    static std::function<bool()> source;
    return source;
}

constexpr int kColumnImage = 6;

} // namespace

void setPrefixRelationsSource(std::function<bool()> source) {
    prefixSource() = std::move(source);
}

bool prefixRelations() {
    // Without a source, names stay unprefixed.
    return prefixSource() ? prefixSource()() : false;
}

QString procedureCallText(const QString& procedure, const QList<ProcedureParameter>& params) {
    if (params.isEmpty())
        return procedure;
    QStringList parts;
    for (const ProcedureParameter& p : params)
        parts << p.name + QLatin1Char(' ') + FieldTypeName(p.type, p.length, p.scale);
    return procedure + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Names A and B of relation T give "T.A, T.B" with the prefix and "A, B" without it.
QString columnListText(const QStringList& names, const QString& relation, bool prefix) {
    QStringList parts;
    for (const QString& n : names)
        parts << (prefix && !relation.isEmpty() ? relation + QLatin1Char('.') + n : n);
    return parts.join(QStringLiteral(", "));
}

QString dropText(const QMimeData* data, IBDatabase* db) {
    if (!data)
        return QString();
    // The explorer's own format is tried first; node text is the fallback, and other data gives an
    // empty string.
    if (const auto drag = decodeExplorerDrag(data)) {
        if (drag->isColumns)
            return columnListText(drag->names, drag->relation,
                                  prefixRelations() && drag->image == kColumnImage);
        // Only the first name is used, or the relation when there are no names.
        QString name = drag->names.isEmpty() ? drag->relation : drag->names.constFirst();
        if (drag->isProcedure)
            // The explorer's name as stored: a quoted mixed-case name stays as it is.
            return procedureCallText(
                name, db ? procedureParameters(db->catalogue(), name, ParameterDirection::Input)
                         : QList<ProcedureParameter>());
        return name;
    }
    if (data->hasFormat(QLatin1String(kNodeTextMime)))
        return QString::fromUtf8(data->data(QLatin1String(kNodeTextMime)));
    return QString();
}

} // namespace tarnwell
