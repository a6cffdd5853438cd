/*
 * Inspects statement text before it is executed: one function recognises by their leading keywords
 * the statements that need a full commit, the other finds a NUL character and reports where it is.
 */
#include "StatementText.h"
#include "SqlTokens.h"

namespace tarnwell::detail {

bool needsFullCommit(const QString& sql) {
    const QList<Token> t = tokenize(sql);
    int i = 0;
    // Consumes the token only when it matches, so a failed try leaves the position for the next
    // one.
    auto word = [&](const char* w) {
        if (i < t.size() && t[i].upper == QLatin1String(w)) {
            ++i;
            return true;
        }
        return false;
    };
    if (word("COMMENT"))
        return word("ON") && word("USER");
    if (word("CREATE")) {
        if (word("OR") && !word("ALTER"))
            return false;
    } else if (!word("ALTER") && !word("DROP") && !word("RECREATE")) {
        return false;
    }
    if (word("GLOBAL"))
        return word("MAPPING");
    // CURRENT is optional, hence the ignored result: both "alter user" and "alter current user"
    // end at USER.
    word("CURRENT");
    return word("USER");
}

QString nulCharacterError(const QString& sql) {
    const qsizetype at = sql.indexOf(QChar(0));
    if (at < 0)
        return {};
    const QString before = sql.left(at);
    // Without an earlier line break lastIndexOf() gives -1, so the line starts at 0.
    const qsizetype lineStart = before.lastIndexOf(QLatin1Char('\n')) + 1;
    const int line = int(before.count(QLatin1Char('\n'))) + 1;
    const int column = int(before.mid(lineStart).toUtf8().size()) + 1;
    return QStringLiteral("The statement contains a NUL character at line %1, column %2. "
                          "Remove it: the server would ignore everything after it. "
                          "Nothing was executed.")
        .arg(line)
        .arg(column);
}

} // namespace tarnwell::detail
