/*
 * Converts between catalogue trigger types and firing phrases, and builds the header, compile and
 * activation texts of a trigger. The phrase list and the type table are parallel, so an index into
 * one is valid in the other. A new trigger's header goes both into the compile text and into the
 * line offset; both calls need the same isNew and header, or a line of the sent text maps to the
 * wrong body line.
 */
#include "editors/TriggerText.h"

#include "catalog/ScriptWriter.h"
#include "core/SqlQuoting.h"

#include <QRegularExpression>

namespace tarnwell {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
// The catalogue type of each list entry, in the list's order.
constexpr qint64 kFiringTypes[] = {1, 2, 5, 6, 3, 4};
} // namespace

const QStringList& triggerFirings() {
    static const QStringList firings = {
        QStringLiteral("before insert"), QStringLiteral("after insert"),
        QStringLiteral("before delete"), QStringLiteral("after delete"),
        QStringLiteral("before update"), QStringLiteral("after update"),
    };
    return firings;
}

// Type 3 is found at index 4, which is "before update" in triggerFirings(). The bound of 6 has to
// match the length of both lists.
int triggerFiringIndex(qint64 type) {
    for (int i = 0; i < 6; ++i)
        if (kFiringTypes[i] == type)
            return i;
    return -1;
}

int triggerFiringIndex(const QString& firing) {
    return int(triggerFirings().indexOf(firing.simplified().toLower()));
}

QString triggerFiringText(qint64 type) {
    const int index = triggerFiringIndex(type);
    return index >= 0 ? triggerFirings().at(index) : script::triggerEventText(type).trimmed();
}

// The pattern is anchored at both ends: "before insert or update" matches, "on connect" does not.
bool firingNeedsTable(const QString& firing) {
    static const QRegularExpression dml(
        QStringLiteral("^(before|after)\\s+(insert|update|delete)(\\s+or\\s+(insert|update|"
                       "delete))*$"),
        QRegularExpression::CaseInsensitiveOption);
    return dml.match(firing.simplified()).hasMatch();
}

QString triggerHeaderText(const Trigger& trigger) {
    return script::normaliseLineBreaks(script::triggerHeader(trigger));
}

QString newTriggerHeader(const QString& name, const QString& table, bool active,
                         const QString& firing, int position) {
    QString header = QStringLiteral("create trigger ") + script::lowerName(name) + QLatin1Char(' ');
    if (!table.isEmpty())
        header += QStringLiteral("for ") + QuoteIdentifier(table) + QLatin1Char(' ');
    return header + (active ? QStringLiteral("active ") : QStringLiteral("inactive ")) +
           firing.simplified() + QStringLiteral(" position ") + QString::number(position);
}

QString triggerCompileText(bool isNew, const QString& header, const QString& name,
                           const QString& body) {
    const QString head = isNew ? header : QStringLiteral("alter trigger ") + QuoteIdentifier(name);
    return head + kCrLf + body;
}

int triggerBodyLineOffset(bool isNew, const QString& header) {
    // A new header with two line breaks fills three lines, so the offset is 2 + 1 = 3. An existing
    // trigger sends a single "alter trigger" line first, so its offset is 1.
    return isNew ? int(script::normaliseLineBreaks(header).count(kCrLf)) + 1 : 1;
}

QString triggerActivationStatement(const QString& name, bool active) {
    return QStringLiteral("alter trigger ") + QuoteIdentifier(name) +
           (active ? QStringLiteral(" active") : QStringLiteral(" inactive"));
}

} // namespace tarnwell
