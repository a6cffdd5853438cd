/*
 * Cuts script text into statements and labels each one by its first words. Text is appended to a
 * buffer, and scan walks it with a small state machine that knows plain text, comments and quotes;
 * the stretch before each terminator is cut out and classified. Position, state, terminator and
 * the start of an open statement are kept between calls, so scanning goes on where it stopped once
 * more text has come. A caller adds text and calls next until it returns false, repeats this for
 * each piece, then calls finish and drains next once more.
 */
#include "db/ScriptSplitter.h"

#include "db/StatementText.h"

#include <algorithm>

namespace tarnwell {

namespace {

// Bytes of one UTF-16 unit in UTF-8; a surrogate pair counts 4 on its first half.
int utf8Width(QChar c) {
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

// The word (up to a blank) at or after position i, which moves past it; empty at the end.
QStringView nextWord(QStringView text, qsizetype& i) {
    const qsizetype n = text.size();
    // Blanks alone part words, so punctuation stays attached and 'my file.sql' in quotes comes
    // back as two words.
    while (i < n && text[i].isSpace())
        ++i;
    const qsizetype begin = i;
    while (i < n && !text[i].isSpace())
        ++i;
    return text.sliced(begin, i - begin);
}

// The first words of a statement as written; a quoted word keeps its quotes.
QStringList firstWords(const QString& text, int count) {
    QStringList words;
    qsizetype i = 0;
    while (words.size() < count) {
        const QStringView word = nextWord(text, i);
        if (word.isEmpty())
            break;
        words << word.toString();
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
        for (qsizetype j = i + 1; j < text.size(); ++j) {
            if (text[j] != q) {
                out += text[j];
            } else if (j + 1 < text.size() && text[j + 1] == q) {
                // A doubled quote stands for one: 'it''s' gives it's.
                out += q;
                ++j;
            } else {
                return out;
            }
        }
        // The closing quote is missing: everything up to the end of the text counts as quoted.
        return out;
    }
    return {};
}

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
    // The comparison is case-sensitive, so word must be upper-cased already.
    return options.contains(word);
}

// isql's commands that change nothing here, by their first word.
constexpr const char* kIsqlCommandWords[] = {
    "SHOW", "HELP", "?", "OUTPUT", "OUT", "SHELL", "EDIT", "BLOBDUMP", "BLOBVIEW", "ADD", "COPY",
};

// The other first words classifyScriptStatement looks for.
constexpr const char* kCommandWords[] = {
    "SET", "COMMIT", "ROLLBACK", "CONNECT", "CREATE", "EXIT", "QUIT", "INPUT", "IN",
};

bool isIsqlCommandWord(const QString& word) {
    return isOneOfWords(word, kIsqlCommandWords, Qt::CaseSensitive);
}

// Whether a statement starting with word may be more than SQL for the server. A word
// with other than ASCII characters takes the full test, as upper-casing may make it
// one of the words.
bool mayBeCommand(QStringView word) {
    // For example, the long s (U+017F) upper-cases to S, so a word that does not look like SET
    // here can equal it after toUpper.
    for (const QChar c : word)
        if (c.unicode() >= 0x80)
            return true;
    return isOneOfWords(word, kCommandWords, Qt::CaseInsensitive) ||
           isOneOfWords(word, kIsqlCommandWords, Qt::CaseInsensitive);
}

} // namespace

ScriptItem classifyScriptStatement(const QString& text) {
    ScriptItem item;
    item.text = text;
    // Most statements of a script are plain SQL: spare them the word list.
    qsizetype afterFirst = 0;
    // A first word that the tests below look for must also stand in one of the two word tables, or
    // the statement leaves here as Sql before it is tested.
    if (!mayBeCommand(nextWord(text, afterFirst)))
        return item;
    // Four words reach as far as the longest form tested, SET SQL DIALECT n. The raw words serve
    // arguments whose case matters, the upper-cased ones the keyword tests.
    const QStringList raw = firstWords(text, 4);
    QStringList w;
    for (const QString& word : raw)
        w << word.toUpper();
    // Padding with empty words lets w[1] to w[3] be read even for a one-word statement such as
    // COMMIT.
    while (w.size() < 4)
        w << QString();
    const QString& w0 = w[0];
    const QString& w1 = w[1];
    if (w0 == QLatin1String("SET")) {
        if (w1 == QLatin1String("TERM")) {
            item.kind = ScriptItemKind::SetTerm;
            // Taken as written, because the terminator is matched case-sensitively. Without a
            // third word this is empty, and scan then keeps the old terminator.
            item.argument = raw.value(2);
        } else if (w1 == QLatin1String("NAMES")) {
            item.kind = ScriptItemKind::SetNames;
            item.argument = w[2];
        } else if (w1 == QLatin1String("SQL") && w[2] == QLatin1String("DIALECT")) {
            item.kind = ScriptItemKind::SetSqlDialect;
            item.argument = w[3];
        } else if (w1 == QLatin1String("AUTODDL") || w1 == QLatin1String("AUTO")) {
            item.kind = ScriptItemKind::SetAutoDdl;
            item.argument =
                w[2] == QLatin1String("OFF") ? QStringLiteral("OFF") : QStringLiteral("ON");
        } else if (isIsqlSetOption(w1)) {
            // A SET that matches none of these branches, such as SET GENERATOR or SET STATISTICS,
            // keeps the kind Sql and goes to the server.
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
        // The first quoted text wins: CONNECT 'a.fdb' USER 'x' gives a.fdb.
        item.argument = firstQuoted(text, 0);
    } else if (w0 == QLatin1String("CREATE") &&
               (w1 == QLatin1String("DATABASE") || w1 == QLatin1String("SCHEMA"))) {
        item.kind = ScriptItemKind::CreateDatabase;
        item.argument = firstQuoted(text, 0);
    } else if (w0 == QLatin1String("EXIT") || w0 == QLatin1String("QUIT")) {
        item.kind = ScriptItemKind::Exit;
        // The upper-cased word lets the caller tell EXIT from QUIT however it was typed.
        item.argument = w0;
    } else if (w0 == QLatin1String("INPUT") || w0 == QLatin1String("IN")) {
        item.kind = ScriptItemKind::Input;
        item.argument = firstQuoted(text, 0);
        // An unquoted file name is the second word, with its case kept. Quotes are tried first
        // because a quoted name may hold blanks.
        if (item.argument.isEmpty())
            item.argument = raw.value(1);
    } else if (isIsqlCommandWord(w0)) {
        item.kind = ScriptItemKind::IsqlCommand;
    }
    return item;
}

// The terminator must not become empty: scan reads its first character without a test.
ScriptSplitter::ScriptSplitter() : m_terminator(QStringLiteral(";")) {}

void ScriptSplitter::addText(QStringView text) {
    m_buffer.append(text);
}

void ScriptSplitter::finish() {
    // Lifts the reserve that scan holds back at the end of the buffer; until then the last
    // characters are not looked at.
    m_finished = true;
}

bool ScriptSplitter::next(ScriptItem& item) {
    if (m_done)
        return false;
    return scan(item);
}

// Moves the line and column count forward from m_countedTo to pos, so each character is counted
// once. pos must not lie before m_countedTo, as the count cannot go back.
void ScriptSplitter::advanceTo(qsizetype pos) {
    const QStringView passed = QStringView(m_buffer).mid(m_countedTo, pos - m_countedTo);
    m_countedTo = pos;
    // Only what follows the last line break counts for the columns.
    qsizetype lineStart = -1;
    for (qsizetype at = passed.indexOf(QLatin1Char('\n')); at >= 0;
         at = passed.indexOf(QLatin1Char('\n'), at + 1)) {
        ++m_line;
        lineStart = at + 1;
    }
    // A line break in the passed text makes the earlier columns meaningless. Passing a line break
    // and two blanks gives column 3 on the next line.
    if (lineStart >= 0) {
        m_column = 1;
        m_byteColumn = 1;
    }
    for (const QChar c : passed.sliced(std::max<qsizetype>(lineStart, 0))) {
        if (c.unicode() < 0x80) {
            ++m_column;
            ++m_byteColumn;
            continue;
        }
        // A surrogate pair is one character and four bytes: the first half adds 1 and 4, the
        // second adds nothing to either.
        if (!c.isLowSurrogate())
            ++m_column;
        m_byteColumn += utf8Width(c);
    }
}

void ScriptSplitter::startAt(qsizetype pos) {
    // The count has to reach pos before the line and columns are copied below.
    advanceTo(pos);
    m_start = pos;
    m_startLine = m_line;
    m_startColumn = m_column;
    m_startByteColumn = m_byteColumn;
}

// Needs an open statement, that is m_start >= 0, and leaves none open. Blanks before end are
// trimmed, while comments inside the statement stay in its text. The text is copied, so the item
// outlives later changes to the buffer.
ScriptItem ScriptSplitter::cut(qsizetype end) {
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

// Drops what is no longer needed from the front of the buffer: all before the open statement or,
// when none is open, all before the scan position. With m_start 10 and m_pos 25, ten characters
// go, m_pos becomes 15 and m_start 0.
void ScriptSplitter::compact() {
    const qsizetype drop = m_start >= 0 ? m_start : m_pos;
    if (drop <= 0)
        return;
    // Must come before the removal, since line breaks and columns in the dropped text could not be
    // counted afterwards.
    advanceTo(drop);
    m_buffer.remove(0, drop);
    m_pos -= drop;
    m_countedTo -= drop;
    if (m_start >= 0)
        m_start = 0;
}

namespace {

// Characters that may open a comment, a quoted text or a q'x...x' literal.
constexpr bool opensSomething(char16_t u) {
    return u == '-' || u == '/' || u == '\'' || u == '"' || u == 'q' || u == 'Q';
}

} // namespace

bool ScriptSplitter::scan(ScriptItem& item) {
    // This view is valid only while m_buffer is unchanged; the branches below that change the
    // buffer return without reading it again.
    const QStringView buffer(m_buffer);
    const qsizetype n = buffer.size();
    // Read once per call. That is enough, because a SET TERM that changes the terminator returns
    // at once and the next call reads the new one.
    const qsizetype termSize = m_terminator.size();
    const QChar term0 = m_terminator.at(0);
    // Until finish(), a character is looked at only with enough text after it to see
    // a whole terminator, "--", "/*" or q'x.
    const qsizetype end = m_finished ? n : n - std::max<qsizetype>(termSize, 3);
    // With ";" as terminator and 10 characters buffered, end is 7 until finish, and the last three
    // wait for the next piece.
    qsizetype p = m_pos;
    // The first character at or after p (before end) that is c, or end.
    const auto find = [&](QChar c) {
        if (p >= end)
            return end;
        const qsizetype at = buffer.sliced(p, end - p).indexOf(c);
        return at < 0 ? end : p + at;
    };
    for (;;) {
        if (p >= end) {
            // Together with m_state this lets a comment or quoted text run across pieces.
            m_pos = p;
            if (!m_finished) {
                compact();
                return false;
            }
            m_done = true;
            // Just blanks and comments followed the last terminator, so there is no item to hand
            // out.
            if (m_start < 0)
                return false;
            ScriptItem tail = cut(n);
            // Overrides what cut found from the first words: a trailing COMMIT without a
            // terminator must not be taken for a commit.
            tail.kind = ScriptItemKind::Unterminated;
            tail.argument.clear();
            item = tail;
            m_buffer.clear();
            m_pos = 0;
            m_countedTo = 0;
            return true;
        }
        // At the end of the buffer this gives a null character, which equals none of the
        // characters it is compared with.
        const auto nextAfter = [&](qsizetype at) { return at + 1 < n ? buffer[at + 1] : QChar(); };
        switch (m_state) {
        case State::Normal: {
            // A run of characters that end or open nothing, in one go: blanks until a
            // statement starts, then anything.
            QChar c = buffer[p];
            // startAt sets m_start, which ends this loop at the first character that is not blank;
            // the next loop then runs through the statement.
            while (m_start < 0 && c != term0 && !opensSomething(c.unicode())) {
                if (!c.isSpace())
                    startAt(p);
                else if (++p < end)
                    c = buffer[p];
                else
                    break;
            }
            if (m_start >= 0) {
                while (c != term0 && !opensSomething(c.unicode()) && ++p < end)
                    c = buffer[p];
            }
            if (p >= end)
                continue;
            // Tested before comments and quotes, so a terminator that begins with "-" or "/" is
            // still recognized.
            if (c == term0 && buffer.sliced(p).startsWith(m_terminator)) {
                const qsizetype stmtEnd = p;
                p += termSize;
                if (m_start < 0)
                    continue; // an empty statement
                m_pos = p;
                item = cut(stmtEnd);
                // Changes the terminator before the text already buffered is scanned further:
                // after "SET TERM ^ ;" the next statement ends at "^", and a ";" inside it is
                // plain text.
                if (item.kind == ScriptItemKind::SetTerm && !item.argument.isEmpty())
                    m_terminator = item.argument;
                return true;
            }
            const QChar next = nextAfter(p);
            if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
                m_state = State::LineComment;
                p += 2;
                continue;
            }
            if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                m_state = State::BlockComment;
                p += 2;
                continue;
            }
            // The loops above stop at a quote, a q, a lone "-" or "/" and the terminator's first
            // character without starting a statement. When such a character turns out to open no
            // comment, the statement starts here.
            if (m_start < 0)
                startAt(p);
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                m_state = State::Quoted;
                m_close = c;
            } else if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) &&
                       next == QLatin1Char('\'') && p + 2 < n &&
                       (p == m_start || !isIdentifierChar(buffer[p - 1]))) {
                m_state = State::AltQuoted;
                m_close = alternateClose(buffer[p + 2]);
                // With the step below this passes q, the quote and the opening delimiter: for
                // q'[it's]' scanning goes on at the i, with "]" to close.
                p += 2;
            }
            ++p;
            continue;
        }
        case State::LineComment:
            p = find(QLatin1Char('\n'));
            // When no line break is found before end, the state stays LineComment and the search
            // goes on with the next piece.
            if (p < end) {
                m_state = State::Normal;
                ++p;
            }
            continue;
        case State::BlockComment:
            if (buffer[p] == QLatin1Char('*') && nextAfter(p) == QLatin1Char('/')) {
                m_state = State::Normal;
                p += 2;
                continue;
            }
            // The character at p did not close the comment, so the search for the next star starts
            // after it.
            ++p;
            p = find(QLatin1Char('*'));
            continue;
        case State::Quoted:
            // A doubled quote closes and at once reopens: the same result.
            p = find(m_close);
            if (p < end) {
                m_state = State::Normal;
                ++p;
            }
            continue;
        case State::AltQuoted:
            // The delimiter closes the literal only with a quote right after it: in q'[a]b]' the
            // first "]" is text.
            if (buffer[p] == m_close && nextAfter(p) == QLatin1Char('\'')) {
                m_state = State::Normal;
                p += 2;
                continue;
            }
            ++p;
            p = find(m_close);
            continue;
        }
    }
}

QList<ScriptItem> splitScript(const QString& script) {
    ScriptSplitter splitter;
    splitter.addText(script);
    // Called before the first next, so no characters are held back and a false from next means the
    // script is done.
    splitter.finish();
    QList<ScriptItem> items;
    ScriptItem item;
    while (splitter.next(item))
        items << item;
    return items;
}

} // namespace tarnwell
