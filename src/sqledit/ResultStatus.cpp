/*
 * Formats two status strings: 1234 milliseconds gives "Time: 1.234 s", and 50 final rows give
 * "Rows: 50 (all)".
 */
#include "sqledit/ResultStatus.h"

namespace tarnwell {

QString fetchedRowsText(qint64 rows, bool all) {
    return QStringLiteral("Rows: %1%2").arg(rows).arg(all ? QStringLiteral(" (all)") : QString());
}

QString executionTimeText(qint64 milliseconds) {
    return QStringLiteral("Time: %1 s").arg(double(milliseconds) / 1000.0, 0, 'f', 3);
}

} // namespace tarnwell
