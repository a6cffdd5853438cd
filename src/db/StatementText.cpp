#include "db/StatementText.h"
#include "db/SqlTokens.h"

#include <algorithm>

namespace tarnwell {

using detail::Token;
using detail::tokenize;

namespace {

// Reads the leading words of a statement one at a time: no test here looks past
// the fifth ("create or alter global mapping"), so no more are cut.
class LeadingWords {
public:
    explicit LeadingWords(const QString& sql) : m_tokens(tokenize(sql, 5)) {}
    // Steps over the next word when it is w.
    bool take(const char* w) {
        if (m_at < m_tokens.size() && m_tokens[m_at].upper == QLatin1String(w)) {
            ++m_at;
            return true;
        }
        return false;
    }
    // create / alter / create or alter / recreate / drop, else false.
    bool takeDdlVerb() {
        if (take("CREATE"))
            return !take("OR") || take("ALTER");
        return take("ALTER") || take("DROP") || take("RECREATE");
    }

private:
    QList<Token> m_tokens;
    int m_at = 0;
};

// "set term X ;", the text, X on a line of its own, "set term ; X"; X is the first of
// ^, ^^, ^^^ ... that the text does not hold.
QString betweenSetTerm(const QString& body, const QString& lineBreak) {
    QString term = QStringLiteral("^");
    while (body.contains(term))
        term += QLatin1Char('^');
    return QStringLiteral("set term ") + term + QStringLiteral(" ;") + lineBreak + body +
           lineBreak + term + lineBreak + QStringLiteral("set term ; ") + term;
}

bool isStringLiteral(const Token& t) {
    return t.text.startsWith(QLatin1Char('\''));
}

} // namespace

namespace {

// The first words of the statements needsFullCommit looks for.
constexpr const char* kFullCommitLeads[] = {"CREATE", "ALTER", "RECREATE", "DROP", "COMMENT"};

// Taken by value: each test reads the words from the start.
bool startsUserStatement(LeadingWords w) {
    if (!w.takeDdlVerb())
        return false;
    w.take("CURRENT");
    return w.take("USER");
}

} // namespace

bool containsIgnoringCase(QStringView text, QLatin1String word) {
    const qsizetype m = word.size();
    if (m == 0)
        return true;
    // On ASCII, or-ing 0x20 lower-cases a letter and makes nothing else a letter.
    const auto folded = [](char16_t c) { return char16_t(c | 0x20); };
    const char16_t first = folded(char16_t(word.front().unicode()));
    const QChar* const t = text.data();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = t[i].unicode();
        // Beyond ASCII a character may fold to an ASCII letter (the Kelvin sign to k):
        // from the first place a match could hold it on, Qt's search decides.
        if (c >= 0x80)
            return text.sliced(std::max<qsizetype>(0, i - m + 1))
                .contains(word, Qt::CaseInsensitive);
        if (folded(c) != first || i + m > n)
            continue;
        qsizetype k = 1;
        while (k < m && folded(t[i + k].unicode()) == folded(char16_t(word[k].unicode())))
            ++k;
        if (k == m)
            return true;
    }
    return false;
}

bool isUserStatement(const QString& sql) {
    return startsUserStatement(LeadingWords(sql));
}

bool isOneOfWords(QStringView word, const char* const* words, std::size_t count,
                  Qt::CaseSensitivity cs) {
    if (word.isEmpty())
        return false;
    // On ASCII, or-ing 0x20 lower-cases a letter: a quick look at the first one.
    const char16_t first = word.front().unicode() | 0x20;
    for (std::size_t i = 0; i < count; ++i) {
        const QLatin1String w(words[i]);
        if (word.size() == w.size() && (char16_t(w.front().unicode()) | 0x20) == first &&
            word.compare(w, cs) == 0)
            return true;
    }
    return false;
}

bool needsFullCommit(const QString& sql) {
    // Spares the tokenizer every statement that plainly starts with another word.
    const QStringView lead = QStringView(sql).trimmed();
    if (!lead.isEmpty() && lead.front().isLetter()) {
        qsizetype end = 0;
        while (end < lead.size() &&
               (lead[end].isLetterOrNumber() || lead[end] == u'_' || lead[end] == u'$'))
            ++end;
        if (!isOneOfWords(lead.first(end), kFullCommitLeads))
            return false;
    }
    const LeadingWords start(sql);
    if (startsUserStatement(start))
        return true;
    LeadingWords w = start;
    if (w.take("COMMENT"))
        return w.take("ON") && w.take("USER");
    return w.takeDdlVerb() && w.take("GLOBAL") && w.take("MAPPING");
}

QString nulCharacterError(const QString& sql) {
    const qsizetype at = sql.indexOf(QChar(0));
    if (at < 0)
        return {};
    const QString before = sql.left(at);
    const qsizetype lineStart = before.lastIndexOf(QLatin1Char('\n')) + 1;
    const int line = int(before.count(QLatin1Char('\n'))) + 1;
    const int column = int(before.mid(lineStart).toUtf8().size()) + 1;
    return QStringLiteral("The statement contains a NUL character at line %1, column %2. "
                          "Remove it: the server would ignore everything after it. "
                          "Nothing was executed.")
        .arg(line)
        .arg(column);
}

QString nestingError(const QString& sql) {
    // Most statements cannot nest that deep at all: spare them the tokenizer.
    if (sql.size() <= MaxStatementNesting || sql.count(QLatin1Char('(')) <= MaxStatementNesting)
        return {};
    int deepest = 0;
    for (const Token& t : tokenize(sql))
        deepest = std::max(deepest, t.depth);
    if (deepest <= MaxStatementNesting)
        return {};
    return QStringLiteral("The statement nests parentheses %1 levels deep; at most %2 are "
                          "accepted. Nothing was executed.")
        .arg(deepest)
        .arg(MaxStatementNesting);
}

QString sizeError(const QString& sql) {
    // A character is one to three UTF-8 bytes (a surrogate pair four for two).
    if (3 * qint64(sql.size()) <= MaxStatementBytes)
        return {};
    const qint64 bytes =
        sql.size() > MaxStatementBytes ? qint64(sql.size()) : qint64(sql.toUtf8().size());
    if (bytes <= MaxStatementBytes)
        return {};
    return QStringLiteral("The statement is %1 MB long; the server accepts at most %2 MB. "
                          "Nothing was executed.")
        .arg(double(bytes) / (1024.0 * 1024.0), 0, 'f', 1)
        .arg(MaxStatementBytes / (qint64(1024) * 1024));
}

QString maskPasswords(const QString& sql, const QString& replacement) {
    const QList<Token> t = tokenize(sql);
    QString out = sql;
    for (qsizetype i = t.size() - 2; i >= 0; --i) {
        if (t[i].upper == QLatin1String("PASSWORD") && isStringLiteral(t[i + 1]))
            out.replace(t[i + 1].start, t[i + 1].end - t[i + 1].start, replacement);
    }
    return out;
}

QString withTerminator(const QString& text, QStringView terminator, const QString& lineBreak) {
    const QList<Token> t = tokenize(text);
    const int end = t.isEmpty() ? 0 : t.constLast().end;
    if (QStringView(text).mid(end).contains(u"--"))
        return text + lineBreak + terminator.toString();
    return text + terminator.toString();
}

QString terminatedStatement(const QString& sql, const QString& lineBreak) {
    const QList<Token> t = tokenize(sql);
    if (t.isEmpty())
        return sql;
    if (t.size() >= 2 && t[0].upper == QLatin1String("SET") && t[1].upper == QLatin1String("TERM"))
        return sql;
    const Token& last = t.constLast();
    if (last.text == QLatin1String(";")) {
        // Terminated already; any other ";" needs the text between set term lines.
        const QString body = sql.left(last.start) + sql.mid(last.end);
        if (!body.contains(QLatin1Char(';')))
            return sql;
        return betweenSetTerm(body, lineBreak);
    }
    if (sql.contains(QLatin1Char(';')))
        return betweenSetTerm(sql, lineBreak);
    return sql.left(last.end) + QLatin1Char(';') + sql.mid(last.end);
}

} // namespace tarnwell
