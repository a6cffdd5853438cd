/*
 * Loads a help file into a list of lines, then builds entries from it in one pass. The lines
 * "===Join", "a", "---" give title "Join" and text "a" plus CR LF.
 */
#include "sqledit/SyntaxHelpFile.h"

#include <QFile>
#include <QTextStream>

namespace tarnwell {

QList<SyntaxEntry> parseSyntaxLines(const QStringList& lines) {
    QList<SyntaxEntry> entries;
    SyntaxEntry current;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("==="))) {
            current.title = line.mid(3, 1024);
            // Drops text gathered before this title, such as that of an unclosed entry.
            current.text.clear();
        } else if (line.startsWith(QLatin1String("---"))) {
            entries.append(current);
        } else {
            current.text += line + QLatin1String("\r\n");
        }
    }
    return entries;
}

bool readSyntaxFile(const QString& fileName, QList<SyntaxEntry>& entries, int* lineCount) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    QStringList lines;
    while (!in.atEnd())
        lines << in.readLine();
    // Counts every line read, markers included.
    if (lineCount)
        *lineCount = int(lines.size());
    entries = parseSyntaxLines(lines);
    return true;
}

} // namespace tarnwell
