#pragma once

#include <QStringList>

namespace tarnwell {

// The keywords the SQL highlighter colours as "SQL Keyword", lower case.
const QStringList& sqlHighlightKeywords();

// Operators the SQL highlighter recognises as one token.
const QStringList& sqlMultiCharOperators();

} // namespace tarnwell
