#pragma once

#include <QString>

namespace tarnwell::detail {

// True for statements the server applies only when their transaction is committed in
// full, not by a commit retaining: those that write into the security database (create,
// alter, create or alter, recreate, drop user; alter current user; comment on user;
// global mappings).
bool needsFullCommit(const QString& sql);

// "" when the statement text holds no NUL character; else the message refusing it, with
// the line and column (in UTF-8 bytes, as the server counts) of the first one. The
// client library would end the text at the NUL and run only what comes before it.
QString nulCharacterError(const QString& sql);

} // namespace tarnwell::detail
