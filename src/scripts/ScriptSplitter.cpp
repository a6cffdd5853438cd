/*
 * Cuts SQL script text into statements and sorts each by its first words. Text comes in pieces
 * through addText(); next() drives scan(), a state machine that looks for the terminator only
 * outside comments and quotes, and cut() hands the finished piece to classifyScriptStatement().
 * Position, state and the start of the open statement live in members, so a statement may span
 * several pieces. After the last piece finish() must be called, or the end of the script is held
 * back. splitScript() does all this for a whole string.
 */
#include "scripts/ScriptSplitter.h"

#include <algorithm>

namespace tarnwell {

namespace {

// Bytes of one UTF-16 unit in UTF-8; a surrogate pair counts 4 on its first half.
int utf8Width(QChar c) {
    // For example é gives 2, € gives 3, and an emoji gives 4 for its first half and 0 for its
    // second.
    const char16_t u = c.unicode();
    if (u < 0x80)
        return 1;
    if (u < 0x800)
        return 2;
    if (c.isHighSurrogate())
        return 4;
    if (c.isLowSurrogate())
        return 0;
    return 3;
}

bool isIdentifierChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The closing delimiter of q'x...x': brackets close with their partner.
QChar alternateClose(QChar open) {
    switch (open.unicode()) {
    case '(':
        return QLatin1Char(')');
    case '[':
        return QLatin1Char(']');
    case '{':
        return QLatin1Char('}');
    case '<':
        return QLatin1Char('>');
    default:
        return open;
    }
}

// The first words of a statement, upper-cased; a quoted word keeps its quotes.
QStringList firstWords(const QString& text, int count) {
    // Words are split at white space only, so CONNECT'a.fdb' is one word.
    QStringList words;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (words.size() < count && i < n) {
        while (i < n && text[i].isSpace())
            ++i;
        if (i >= n)
            break;
        const qsizetype begin = i;
        while (i < n && !text[i].isSpace())
            ++i;
        words << text.mid(begin, i - begin);
    }
    return words;
}

// The first single- or double-quoted text after position from, unquoted.
QString firstQuoted(const QString& text, qsizetype from) {
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar q = text[i];
        if (q != QLatin1Char('\'') && q != QLatin1Char('"'))
            continue;
        QString out;
        // A doubled quote stands for one: 'it''s' gives it's. Without a closing quote, the rest of
        // the text is returned.
        for (qsizetype j = i + 1; j < text.size(); ++j) {
            if (text[j] != q) {
                out += text[j];
            } else if (j + 1 < text.size() && text[j + 1] == q) {
                out += q;
                ++j;
            } else {
                return out;
            }
        }
        return out;
    }
    return {};
}

// Expects an upper-case word, since the lookup is case-sensitive. A SET word missing here, such as
// GENERATOR, leaves the statement with its default kind.
bool isIsqlSetOption(const QString& word) {
    static const QStringList options = {
        QStringLiteral("LIST"),
        QStringLiteral("ECHO"),
        QStringLiteral("STATS"),
        QStringLiteral("COUNT"),
        QStringLiteral("PLAN"),
        QStringLiteral("PLANONLY"),
        QStringLiteral("HEADING"),
        QStringLiteral("WIDTH"),
        QStringLiteral("BAIL"),
        QStringLiteral("BLOBDISPLAY"),
        QStringLiteral("BLOB"),
        QStringLiteral("TIME"),
        QStringLiteral("WARNINGS"),
        QStringLiteral("WNG"),
        QStringLiteral("SQLDA_DISPLAY"),
        QStringLiteral("ROWCOUNT"),
        QStringLiteral("EXPLAIN"),
        QStringLiteral("TRANSACTION"),
        QStringLiteral("MAXROWS"),
        QStringLiteral("PER_TABLE_STATS"),
        QStringLiteral("EXEC_PATH_DISPLAY"),
        QStringLiteral("KEEP_TRAN_PARAMS"),
    };
    return options.contains(word);
}

bool isIsqlCommandWord(const QString& word) {
    static const QStringList words = {
        QStringLiteral("SHOW"),   QStringLiteral("HELP"),     QStringLiteral("?"),
        QStringLiteral("OUTPUT"), QStringLiteral("OUT"),      QStringLiteral("SHELL"),
        QStringLiteral("EDIT"),   QStringLiteral("BLOBDUMP"), QStringLiteral("BLOBVIEW"),
        QStringLiteral("ADD"),    QStringLiteral("COPY"),
    };
    return words.contains(word);
}

} // namespace

// Expects one statement without its terminator. When no branch matches, the kind stays as
// ScriptItem sets it, which is how ordinary SQL passes through.
ScriptItem classifyScriptStatement(const QString& text) {
    ScriptItem item;
    item.text = text;
    const QStringList raw = firstWords(text, 4);
    QStringList w;
    for (const QString& word : raw)
        w << word.toUpper();
    // Padded to four words so that w[0] to w[3] can be read even for an empty text.
    while (w.size() < 4)
        w << QString();
    const QString& w0 = w[0];
    const QString& w1 = w[1];
    if (w0 == QLatin1String("SET")) {
        if (w1 == QLatin1String("TERM")) {
            item.kind = ScriptItemKind::SetTerm;
            // Taken from the raw words, because the splitter compares the terminator
            // case-sensitively with the script as typed.
            item.argument = raw.value(2);
        } else if (w1 == QLatin1String("NAMES")) {
            item.kind = ScriptItemKind::SetNames;
            item.argument = w[2];
        } else if (w1 == QLatin1String("SQL") && w[2] == QLatin1String("DIALECT")) {
            item.kind = ScriptItemKind::SetSqlDialect;
            item.argument = w[3];
        } else if (w1 == QLatin1String("AUTODDL") || w1 == QLatin1String("AUTO")) {
            item.kind = ScriptItemKind::SetAutoDdl;
            // Only OFF turns it off; a bare SET AUTODDL counts as ON.
            item.argument =
                w[2] == QLatin1String("OFF") ? QStringLiteral("OFF") : QStringLiteral("ON");
        } else if (isIsqlSetOption(w1)) {
            item.kind = ScriptItemKind::IsqlCommand;
        }
    } else if (w0 == QLatin1String("COMMIT")) {
        item.kind = ScriptItemKind::Commit;
    } else if (w0 == QLatin1String("ROLLBACK")) {
        // ROLLBACK TO SAVEPOINT is the server's.
        if (w1.isEmpty() || w1 == QLatin1String("WORK") || w1 == QLatin1String("RETAIN"))
            item.kind = ScriptItemKind::Rollback;
    } else if (w0 == QLatin1String("CONNECT")) {
        item.kind = ScriptItemKind::Connect;
        item.argument = firstQuoted(text, 0);
    } else if (w0 == QLatin1String("CREATE") &&
               (w1 == QLatin1String("DATABASE") || w1 == QLatin1String("SCHEMA"))) {
        item.kind = ScriptItemKind::CreateDatabase;
        item.argument = firstQuoted(text, 0);
    } else if (w0 == QLatin1String("EXIT") || w0 == QLatin1String("QUIT")) {
        item.kind = ScriptItemKind::Exit;
        item.argument = w0;
    } else if (w0 == QLatin1String("INPUT") || w0 == QLatin1String("IN")) {
        item.kind = ScriptItemKind::Input;
        item.argument = firstQuoted(text, 0);
        // The file name may be unquoted: INPUT setup.sql gives setup.sql, with its case kept.
        if (item.argument.isEmpty())
            item.argument = raw.value(1);
    } else if (isIsqlCommandWord(w0)) {
        item.kind = ScriptItemKind::IsqlCommand;
    }
    return item;
}

TScriptSplitter::TScriptSplitter() : m_terminator(QStringLiteral(";")) {}

void TScriptSplitter::addText(QStringView text) {
    m_buffer.append(text);
}

// Lets scan() use up the last characters, which it otherwise holds back while waiting for more
// text.
void TScriptSplitter::finish() {
    m_finished = true;
}

// Before finish(), false means that more text is needed; after it, false means that the script is
// used up.
bool TScriptSplitter::next(ScriptItem& item) {
    if (m_done)
        return false;
    return scan(item);
}

// Moves one UTF-16 unit and keeps line and columns in step, so scan() must pass each character
// through here. An é adds 1 to the column and 2 to the byte column; an emoji adds 1 and 4 on its
// first half and nothing on its second.
void TScriptSplitter::advance() {
    const QChar c = m_buffer.at(m_pos++);
    if (c == QLatin1Char('\n')) {
        ++m_line;
        m_column = 1;
        m_byteColumn = 1;
        return;
    }
    if (c.unicode() < 0x80) {
        ++m_column;
        ++m_byteColumn;
        return;
    }
    if (!c.isLowSurrogate())
        ++m_column;
    m_byteColumn += utf8Width(c);
}

// Needs an open statement, that is m_start at 0 or above. White space before end is trimmed, the
// position is the one saved at the first character, and m_start goes back to -1 for "no statement
// open".
ScriptItem TScriptSplitter::cut(qsizetype end) {
    qsizetype last = end;
    while (last > m_start && m_buffer.at(last - 1).isSpace())
        --last;
    ScriptItem item = classifyScriptStatement(m_buffer.mid(m_start, last - m_start));
    item.line = m_startLine;
    item.column = m_startColumn;
    item.byteColumn = m_startByteColumn;
    m_start = -1;
    return item;
}

// Drops text that is no longer needed: up to the start of the open statement, or up to m_pos when
// none is open. Indexes shift with the buffer, but line and columns count from the start of the
// script and stay.
void TScriptSplitter::compact() {
    const qsizetype drop = m_start >= 0 ? m_start : m_pos;
    if (drop <= 0)
        return;
    m_buffer.remove(0, drop);
    m_pos -= drop;
    if (m_start >= 0)
        m_start = 0;
}

bool TScriptSplitter::scan(ScriptItem& item) {
    for (;;) {
        const qsizetype n = m_buffer.size();
        // Look far enough ahead to see a whole terminator, "--", "/*" or q'x.
        const qsizetype need = std::max<qsizetype>(m_terminator.size(), 3);
        // With the terminator ";" need is 3: at position 10 of 12 characters the scan waits, since
        // a "-" there could be half of a "--". Nothing is consumed, and m_state carries over to
        // the next call.
        if (!m_finished && m_pos + need > n) {
            compact();
            return false;
        }
        if (m_pos >= n) {
            m_done = true;
            if (m_start < 0)
                return false;
            // Text left without a terminator is reported as Unterminated whatever its words say,
            // so a last COMMIT without ";" does not count as a commit. Trailing comments or blanks
            // open no statement and end the scan above.
            ScriptItem tail = cut(n);
            tail.kind = ScriptItemKind::Unterminated;
            tail.argument.clear();
            item = tail;
            m_buffer.clear();
            m_pos = 0;
            return true;
        }
        const QChar c = m_buffer.at(m_pos);
        const QChar next = m_pos + 1 < n ? m_buffer.at(m_pos + 1) : QChar();
        switch (m_state) {
        case State::Normal:
            if (c == m_terminator[0] &&
                QStringView(m_buffer).mid(m_pos, m_terminator.size()) == m_terminator) {
                const qsizetype end = m_pos;
                for (qsizetype k = 0; k < m_terminator.size(); ++k)
                    advance();
                if (m_start < 0)
                    continue; // an empty statement
                item = cut(end);
                // Applies from the next statement on: "SET TERM ^ ;" is itself ended by ";" and
                // the one after it by "^". An empty argument is ignored because the test above
                // reads the terminator's first character.
                if (item.kind == ScriptItemKind::SetTerm && !item.argument.isEmpty())
                    m_terminator = item.argument;
                return true;
            }
            // Comments are handled before a statement is opened, so those ahead of it are left out
            // of its text and position, while those inside it stay in the text.
            if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
                m_state = State::LineComment;
                advance();
                advance();
                continue;
            }
            if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                m_state = State::BlockComment;
                advance();
                advance();
                continue;
            }
            if (m_start < 0 && !c.isSpace()) {
                m_start = m_pos;
                m_startLine = m_line;
                m_startColumn = m_column;
                m_startByteColumn = m_byteColumn;
            }
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                m_state = State::Quoted;
                m_close = c;
            } else if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) &&
                       next == QLatin1Char('\'') && m_pos + 2 < n &&
                       (m_pos == m_start || !isIdentifierChar(m_buffer.at(m_pos - 1)))) {
                // The q must open the statement or follow a character that cannot be part of a
                // name, so the last letter of seq is not taken for a prefix. The three advances
                // pass q, the quote and the opening delimiter.
                m_state = State::AltQuoted;
                m_close = alternateClose(m_buffer.at(m_pos + 2));
                advance();
                advance();
            }
            advance();
            continue;
        case State::LineComment:
            if (c == QLatin1Char('\n'))
                m_state = State::Normal;
            advance();
            continue;
        case State::BlockComment:
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                advance();
                m_state = State::Normal;
            }
            advance();
            continue;
        case State::Quoted:
            // A doubled quote closes and at once reopens: the same result.
            if (c == m_close)
                m_state = State::Normal;
            advance();
            continue;
        case State::AltQuoted:
            // The delimiter closes only together with a quote: in q'[a]b's]' the first bracket and
            // the inner quote are plain text.
            if (c == m_close && next == QLatin1Char('\'')) {
                advance();
                m_state = State::Normal;
            }
            advance();
            continue;
        }
    }
}

// finish() is called before the first next(), so the loop ends only at the end of the script, and
// an unterminated tail is returned as the last item.
QList<ScriptItem> splitScript(const QString& script) {
    TScriptSplitter splitter;
    splitter.addText(script);
    splitter.finish();
    QList<ScriptItem> items;
    ScriptItem item;
    while (splitter.next(item))
        items << item;
    return items;
}

} // namespace tarnwell
