/*
 * Holds the built-in tips and splits an entry into the heading its first character selects and the
 * text after it. The index functions walk a list in a circle, with the count passed in by the
 * caller. They keep no position themselves: the caller stores the index and hands it back.
 */
#include "shell/TipList.h"

namespace tarnwell {

// Built on the first call and shared from then on. Each entry here begins with '?', so all of them
// get the "Did you know..." heading.
const QStringList& tipEntries() {
    static const QStringList tips = {
        QStringLiteral("?You can print a report on a metadata object by selecting it in the "
                       "Database Manager and selecting Print from the shortcut menu."),
        QStringLiteral("?You can drag and drop stored procedures and their arguments from the SQL "
                       "Assistant into any SQL Editor"),
        QStringLiteral("?You can export the contents of a dataset grid by choosing Save To File "
                       "from the file menu"),
        QStringLiteral("?You can save often used pieces of code to the SQL Code Snippets catalog "
                       "by selecting the text and choosing Capture Code Snippet from the Edit "
                       "menu"),
        QStringLiteral("?You can drag and drop relation columns from the SQL Assistant into any "
                       "SQL Editor"),
        QStringLiteral("?You can drag code snippets from the SQL Code Snippets Catalog"),
        QStringLiteral("?You can create a database by choosing Create Database from the File menu"),
        QStringLiteral("?You can view Query Plans by checking View Query Plan on the Object menu "
                       "in the SQL Statement Editor"),
        QStringLiteral("?You can record your changes to the current database as you work by "
                       "choosing Record New Script from the script menu"),
        QStringLiteral("?You can search metadata for a specific string by choosing Search "
                       "Metadata from the tools menu"),
        QStringLiteral("?You can get help on SQL Syntax by selecting a keyword in any SQL Editor "
                       "and pressing F1"),
        QStringLiteral("?You can drag Syntax diagrams from the SQL Syntax Catalog by choosing SQL "
                       "Syntax from the Tools menu"),
        QStringLiteral("?You can access code templates by pressing CTRL-J. To add to or change "
                       "templates choose Options from the Tools menu"),
    };
    return tips;
}

// The 0 for an empty entry matches no case, so it ends in the default like an unknown marker, with
// an empty heading.
QString tipHeading(const QString& entry) {
    switch (entry.isEmpty() ? 0 : entry.front().unicode()) {
    case '!':
        return QStringLiteral("Today's joke...");
    case '#':
        return QStringLiteral("Today's message...");
    case '\'':
        return QStringLiteral("Today's quote...");
    case '?':
        return QStringLiteral("Did you know...");
    case '^':
        return QStringLiteral("Today's tip...");
    default:
        return {};
    }
}

// Skips the marker and keeps at most 254 characters after it; the cut comes before "%s" is
// replaced. "?One%sTwo" becomes "One" and "Two" on two lines, and an empty entry gives empty text.
QString tipText(const QString& entry) {
    QString text = entry.mid(1, 254);
    text.replace(QStringLiteral("%s"), QStringLiteral("\n"));
    return text;
}

namespace {

// A result outside 0 to count - 1 lands on an end of the list, not on a remainder. With 13 tips,
// 12 + 1 gives 0 and 0 - 1 gives 12; a stored 500 gives 0 in either direction.
int stepTip(int current, int delta, int count) {
    if (count <= 0)
        return 0;
    // The stored index may be any int: step in a wider type.
    const qint64 value = qint64(current) + delta;
    if (value < 0)
        return count - 1;
    if (value > count - 1)
        return 0;
    return int(value);
}

} // namespace

int nextTipIndex(int current, int count) {
    return stepTip(current, 1, count);
}

int previousTipIndex(int current, int count) {
    return stepTip(current, -1, count);
}

} // namespace tarnwell
