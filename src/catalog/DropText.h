#pragma once

#include "catalog/RoutineCatalogue.h"

#include <QString>
#include <QStringList>
#include <functional>

class QMimeData;

namespace tarnwell {

class IBDatabase;
struct ExplorerDrag;

// MIME type of a snippet or syntax help node's text dragged into an editor.
inline constexpr char kNodeTextMime[] = "application/x-tarnwell-node-text";

// The open project's "prefix relations" flag, read through a function the
// projects subsystem installs; off until one is set.
void setPrefixRelationsSource(std::function<bool()> source);
bool prefixRelations();

// "NAME" or "NAME(A INTEGER, B VARCHAR(10))".
QString procedureCallText(const QString& procedure, const QList<ProcedureParameter>& params);
// Column names joined by ", ", each "RELATION.NAME" when prefixed.
QString columnListText(const QStringList& names, const QString& relation, bool prefix);

// The text a drop onto an SQL editor inserts; "" when the source gives none.
QString dropText(const QMimeData* data, IBDatabase* db);

} // namespace tarnwell
