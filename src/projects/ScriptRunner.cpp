/*
 * Cuts an isql-style script into statements and runs them in order on one connection.
 * splitStatements() walks the text once, stepping over quoted parts and comments, and cuts where
 * it meets the current terminator. Each piece then either changes the terminator, when it is a
 * "set term" line, or goes through take(), which drops leading comments, empty pieces and
 * transaction lines. run() has the whole list before it executes the first statement.
 */
#include "projects/ScriptRunner.h"
#include "projects/IBDataSet.h"

#include <QRegularExpression>

namespace tarnwell::ScriptRunner {

namespace {

// "set term X" with an optional trailing old terminator already removed.
bool parseSetTerm(const QString& statement, QString* terminator) {
    static const QRegularExpression re(QStringLiteral("^\\s*set\\s+term\\s+(\\S+)\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(statement);
    // terminator is written on a match only. The pattern captures at least one character, so the
    // scan in splitStatements() moves forward at every cut.
    if (!m.hasMatch())
        return false;
    *terminator = m.captured(1);
    return true;
}

// The whole statement has to match: "COMMIT WORK" is skipped, while "rollback to savepoint A" is
// kept as a statement.
bool isTransactionLine(const QString& statement) {
    static const QRegularExpression re(QStringLiteral("^\\s*(commit|rollback)(\\s+work)?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(statement).hasMatch();
}

// The text from its first character that is neither blank nor inside a comment.
QString withoutLeadingComments(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (text[i].isSpace()) {
            ++i;
        } else if (text.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype close = text.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? n : close + 2;
        } else if (text.mid(i, 2) == QLatin1String("--")) {
            const qsizetype eol = text.indexOf(QLatin1Char('\n'), i);
            i = eol < 0 ? n : eol + 1;
        } else {
            break;
        }
    }
    return text.mid(i).trimmed();
}

void take(QStringList& out, const QString& text) {
    const QString statement = withoutLeadingComments(text);
    if (!statement.isEmpty() && !isTransactionLine(statement))
        out << statement;
}

} // namespace

QStringList splitStatements(const QString& script) {
    QStringList out;
    QString terminator = QStringLiteral(";");
    qsizetype start = 0;
    qsizetype i = 0;
    const qsizetype n = script.size();
    while (i < n) {
        const QChar c = script[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype close = script.indexOf(c, i + 1);
            i = close < 0 ? n : close + 1; // a doubled quote reopens at once
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
            const qsizetype close = script.indexOf(QStringLiteral("*/"), i + 2);
            i = close < 0 ? n : close + 2;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-')) {
            const qsizetype eol = script.indexOf(QLatin1Char('\n'), i);
            i = eol < 0 ? n : eol + 1;
            continue;
        }
        // With ";" current, "set term ^ ;" is cut to "set term ^" and makes "^" the terminator. A
        // procedure body may then hold ";" until "set term ; ^" switches back.
        if (script.mid(i, terminator.size()) == terminator) {
            const QString statement = script.mid(start, i - start);
            i += terminator.size();
            start = i;
            QString next;
            if (parseSetTerm(withoutLeadingComments(statement), &next))
                terminator = next;
            else
                take(out, statement);
            continue;
        }
        ++i;
    }
    take(out, script.mid(start));
    return out;
}

void run(IBDatabase& db, const QString& script) {
    IBDataSet ds(&db);
    for (const QString& statement : splitStatements(script)) {
        ds.setSQL(statement);
        ds.execute();
    }
}

} // namespace tarnwell::ScriptRunner
