#pragma once

#include <QString>
#include <QStringList>

namespace tarnwell {

// Text to insert for a template body and where the caret goes inside it.
struct ExpandedTemplate {
    QString text;
    int caretOffset = -1; // characters from the start of text; -1 when the body has no "^"
};

// Joins body lines with eol after every line, prefixing every line from the
// second on with indent blanks, and removes the first "^" (its place becomes
// caretOffset).
ExpandedTemplate expandTemplateBody(const QStringList& body, int indent, const QString& eol);

// Keeps only ASCII letters, digits and "_" of word.
QString templateWord(const QString& word);

// True for the characters that build the typed prefix: ASCII letters, digits, "_".
bool isPrefixChar(QChar c);

// True for the characters that accept a completion word: Tab, Enter, Space,
// "(", ")", "," and ".".
bool isAcceptChar(QChar c);

// The text a completion word inserts in place of the typed prefix: InsertText
// as stored, without line breaks.
QString completionText(const QString& insertText);

} // namespace tarnwell
