/*
 * Converts code templates between a line-based text format and a list, and reads and writes that
 * text as a file. parseSQLInsight() and formatSQLInsight() do the conversion without touching a
 * file; the load and save functions add the file access and the error messages. Both directions
 * use the same four markers, so changing one of them makes files written earlier unreadable.
 */
#include "textedit/SQLInsightFile.h"

#include "core/SafeFile.h"

#include <QFile>

namespace tarnwell {

namespace {

// The longest shortcut or description kept when reading; the rest of such a line is dropped.
constexpr int kMaxFieldLength = 255;
const QString kBlockStart = QStringLiteral("<====");
const QString kBlockEnd = QStringLiteral("====>");
const QString kItemPrefix = QStringLiteral("item=");
const QString kDescPrefix = QStringLiteral("desc=");

QStringList splitLines(const QByteArray& content) {
    QString text = QString::fromUtf8(content);
    text.remove(QChar(0));
    // CR LF has to be folded before the single CR, or each CR LF would become two line ends and
    // add an empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    QStringList lines = text.split(QChar('\n'));
    // A final line end does not start another line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

TSQLInsightList parseSQLInsight(const QByteArray& content) {
    // Each state waits for one marker. The lines "<====0", "item=sel", "desc=select", "select ^"
    // and "====>" lead to WantItem, WantDesc, Body, Body and Seek, and give one template with one
    // body line. While waiting, other lines are skipped.
    enum class State { Seek, WantItem, WantDesc, Body };
    TSQLInsightList list;
    TSQLInsightListItem current;
    State state = State::Seek;
    for (const QString& raw : splitLines(content)) {
        const QString line = raw.toLower();
        // A new block start abandons a block left open above it, so one missing
        // "====>" costs only its own template.
        if (line.startsWith(kBlockStart)) {
            current = TSQLInsightListItem();
            state = State::WantItem;
            continue;
        }
        switch (state) {
        case State::Seek:
            break;
        case State::WantItem:
            if (line.startsWith(kItemPrefix)) {
                current.MatchItem = line.mid(kItemPrefix.size(), kMaxFieldLength);
                state = State::WantDesc;
            }
            break;
        case State::WantDesc:
            if (line.startsWith(kDescPrefix)) {
                current.Description = line.mid(kDescPrefix.size(), kMaxFieldLength);
                state = State::Body;
            }
            break;
        case State::Body:
            if (line.startsWith(kBlockEnd)) {
                list.append(current);
                current = TSQLInsightListItem();
                state = State::Seek;
            } else {
                // Inside the body a line is text even when it is blank or begins with "item=" or
                // "desc=".
                current.InsertText.append(line);
            }
            break;
        }
    }
    return list;
}

bool loadSQLInsight(const QString& fileName, TSQLInsightList& list, QString* error) {
    // Cleared before the file is opened, so a failed load leaves an empty list and not the old
    // templates.
    list.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot open the code template file \"%1\": %2")
                         .arg(fileName, file.errorString());
        return false;
    }
    list = parseSQLInsight(file.readAll());
    return true;
}

QByteArray formatSQLInsight(const TSQLInsightList& list) {
    QString out;
    const QString eol = QStringLiteral("\r\n");
    for (int i = 0; i < list.size(); ++i) {
        const TSQLInsightListItem& item = list[i];
        // The number is for the reader of the file; the parser looks only at the marker in front
        // of it.
        out += kBlockStart + QString::number(i) + eol;
        out += kItemPrefix + item.MatchItem + eol;
        out += kDescPrefix + item.Description + eol;
        for (const QString& line : item.InsertText)
            out += line + eol;
        out += kBlockEnd + eol;
    }
    return out.toUtf8();
}

bool saveSQLInsight(const QString& fileName, const TSQLInsightList& list, QString* error) {
    // An empty text from writeFileSafely() means success, anything else is the reason for the
    // failure.
    const QString problem = writeFileSafely(fileName, formatSQLInsight(list));
    if (!problem.isEmpty() && error)
        *error =
            QStringLiteral("Cannot write the code template file \"%1\": %2").arg(fileName, problem);
    return problem.isEmpty();
}

} // namespace tarnwell
