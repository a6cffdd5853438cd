#pragma once

#include <QString>
#include <cstddef>

namespace tarnwell {

// What a statement's text says, read the way the server reads it: words outside
// string literals, quoted identifiers and comments.

// As text.contains(word, Qt::CaseInsensitive) for a word of ASCII letters, without
// the cost of Unicode case folding on ASCII text (most statements).
bool containsIgnoringCase(QStringView text, QLatin1String word);

// Whether word is one of the ASCII words given (a statement's first word, say),
// compared in the case sensitivity given. Splitting the word out is the caller's.
bool isOneOfWords(QStringView word, const char* const* words, std::size_t count,
                  Qt::CaseSensitivity cs = Qt::CaseInsensitive);
template <std::size_t N>
bool isOneOfWords(QStringView word, const char* const (&words)[N],
                  Qt::CaseSensitivity cs = Qt::CaseInsensitive) {
    return isOneOfWords(word, words, N, cs);
}

// Create, alter, create or alter, recreate or drop user; alter current user.
bool isUserStatement(const QString& sql);

// True for statements the server applies only when their transaction is committed in
// full, not by a commit retaining: those that write into the security database (the
// user statements, comment on user, global mappings).
bool needsFullCommit(const QString& sql);

// "" when the statement text holds no NUL character; else the message refusing it, with
// the line and column (in UTF-8 bytes, as the server counts) of the first one. The
// client library would end the text at the NUL and run only what comes before it.
QString nulCharacterError(const QString& sql);

// The deepest parenthesis nesting a statement may have. The server takes deeper
// statements on the connection worker's large stack, but its parser and the windows
// that show the text grow slow and memory-hungry long before: such text is machine-made
// and almost always a mistake.
constexpr int MaxStatementNesting = 20000;

// "" when the statement's parentheses (outside literals and comments) nest at most
// MaxStatementNesting deep; else the message refusing it.
QString nestingError(const QString& sql);

// The longest statement text the server takes, in bytes as sent (UTF-8 here at most).
constexpr qint64 MaxStatementBytes = qint64(10) * 1024 * 1024;

// "" when the statement fits MaxStatementBytes; else the message refusing it. Sent
// anyway, a statement of hundreds of megabytes takes seconds and gigabytes of
// memory before the server refuses it.
QString sizeError(const QString& sql);

// The text with the string literal after every PASSWORD keyword replaced by
// replacement: what the trace shows and what scripts record of user statements.
QString maskPasswords(const QString& sql, const QString& replacement = QStringLiteral("'*****'"));

// The statement as an isql-style script holds it, ended by its terminator: ";" right
// after its last word (before trailing comments) when the text holds no other ";";
// otherwise the text between "set term X ;" and "set term ; X" lines with X on a line
// of its own, X a terminator the text does not hold. Lines are joined by lineBreak. A
// text that already starts with "set term" is taken as terminated.
QString terminatedStatement(const QString& sql, const QString& lineBreak = QStringLiteral("\r\n"));

// The text with the terminator after it: at its end, or on a line of its own when
// the text ends in a "--" comment, which would swallow it.
QString withTerminator(const QString& text, QStringView terminator,
                       const QString& lineBreak = QStringLiteral("\r\n"));

} // namespace tarnwell
