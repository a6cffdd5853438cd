#pragma once

#include <QStringList>

namespace tarnwell {

// The keywords the SQL highlighter colours as "SQL Keyword", lower case: every
// Firebird 3 keyword, reserved or not, and a few words of its own.
const QStringList& sqlHighlightKeywords();

// Operators the SQL highlighter recognises as one token.
const QStringList& sqlMultiCharOperators();

} // namespace tarnwell
