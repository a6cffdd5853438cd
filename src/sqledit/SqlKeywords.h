#pragma once

#include <QStringList>

namespace tarnwell {

// The words completion offers as SQL keywords, lower case, in list order
// ("then" is listed twice; the duplicate is harmless for prefix matching).
// The main window fills workspace().keywords from this list.
const QStringList& sqlCompletionKeywords();

// The keywords the SQL highlighter colours as "SQL Keyword", lower case.
const QStringList& sqlHighlightKeywords();

// Operators the SQL highlighter recognises as one token.
const QStringList& sqlMultiCharOperators();

} // namespace tarnwell
