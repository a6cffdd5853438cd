#pragma once

#include <QList>
#include <QString>

namespace tarnwell::detail {

struct Token {
    QString text;  // as written
    QString upper; // upper-cased words, for keyword tests
    int start = 0;
    int end = 0;
    int depth = 0; // parenthesis depth at the token
};

// Words, quoted identifiers, strings, numbers and single punctuation; comments skipped.
// With maxTokens >= 0, only the first maxTokens tokens.
QList<Token> tokenize(const QString& s, int maxTokens = -1);

} // namespace tarnwell::detail
