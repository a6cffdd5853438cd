#pragma once

#include "catalog/SchemaModel.h"

#include <QString>
#include <QStringList>

namespace tarnwell {

// The texts of the trigger editor, from plain values.

// The six firings the New Trigger dialog lists, in its order.
const QStringList& triggerFirings();
// The list entry of a catalogue trigger type (1-6); -1 for the other types.
int triggerFiringIndex(qint64 type);
// The entry of a firing text as the table editor names it ("BEFORE UPDATE"),
// case and surrounding blanks ignored; -1 when it names none.
int triggerFiringIndex(const QString& firing);
// The firing of a trigger as the dialog shows it: the list entry for types
// 1-6, otherwise the event text the header writes ("before insert or update",
// "on connect", "any ddl statement").
QString triggerFiringText(qint64 type);
// Whether a firing text is one of a table's events (before/after insert,
// update, delete, possibly several joined by "or"); database and DDL triggers
// belong to no table.
bool firingNeedsTable(const QString& firing);

// The header of a trigger in the catalogue: the extractor's header, breaking
// before every later part once it passes 80 characters; CR LF line breaks.
QString triggerHeaderText(const Trigger& trigger);
// The header of a new trigger, on one line however long: "create trigger
// name for TABLE active before insert position 0" ("for" left out without a
// table).
QString newTriggerHeader(const QString& name, const QString& table, bool active,
                         const QString& firing, int position);

// What a compile sends: a new trigger's header and body, or "alter trigger
// NAME" and the body of an existing one.
QString triggerCompileText(bool isNew, const QString& header, const QString& name,
                           const QString& body);
// How many lines of the sent text come before the body.
int triggerBodyLineOffset(bool isNew, const QString& header);

// "alter trigger NAME active" / "... inactive".
QString triggerActivationStatement(const QString& name, bool active);

} // namespace tarnwell
