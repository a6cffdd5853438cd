#pragma once

#include <QString>

namespace tarnwell {

// The results page's status texts: the rows the grid holds so far ("all" once
// the cursor has no more) and how long the statement took.
QString fetchedRowsText(qint64 rows, bool all);
QString executionTimeText(qint64 milliseconds);

} // namespace tarnwell
