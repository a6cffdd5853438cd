#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tarnwell {

// One entry of a syntax help file: a title and its text.
struct SyntaxEntry {
    QString title;
    QString text;
};

// A syntax help file read line by line: "===Title" starts an entry, "---"
// ends it, every other line joins the entry's text followed by CR LF. An
// entry without its closing "---" is dropped.
QList<SyntaxEntry> parseSyntaxLines(const QStringList& lines);
// Reads the file (UTF-8); false when it cannot be opened.
bool readSyntaxFile(const QString& fileName, QList<SyntaxEntry>& entries, int* lineCount = nullptr);

} // namespace tarnwell
