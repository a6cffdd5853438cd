#pragma once

#include "TempDatabase.h"

#include <QString>
#include <QTest>

namespace tarnwell::test {

// Counts the statements of other connections that the engine is executing now.
// The monitoring tables are a snapshot per transaction: each query in a new one
// sees the present.
inline const QString kExecutingStatementsSql =
    QStringLiteral("select count(*) from mon$statements "
                   "where mon$state = 1 and mon$attachment_id <> current_connection");

// Whether a statement started on another connection to file is executing in the
// engine, past the client library and the network.
inline bool statementExecuting(const TempDatabase& file) {
    return file.queryValue(kExecutingStatementsSql) != QLatin1String("0");
}

// Waits until a statement started on another connection to file executes in the
// engine. Nothing in the program tells when that is (the worker is inside the
// client call either way); the engine's monitoring does.
inline bool waitUntilExecuting(const TempDatabase& file) {
    return QTest::qWaitFor([&file] { return statementExecuting(file); });
}

} // namespace tarnwell::test
