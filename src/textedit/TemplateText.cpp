/*
 * Prepares template bodies and completion words for insertion and classifies typed characters,
 * with no shared state and no order of calls. templateWord() filters through isPrefixChar(), so
 * its result holds nothing that could not be part of a typed prefix.
 */
#include "textedit/TemplateText.h"

namespace tarnwell {

ExpandedTemplate expandTemplateBody(const QStringList& body, int indent, const QString& eol) {
    ExpandedTemplate result;
    const QString blanks(qMax(0, indent), QChar(' '));
    for (int i = 0; i < body.size(); ++i) {
        if (i > 0)
            result.text += blanks;
        result.text += body[i] + eol;
    }
    // The search runs on the joined text, so the offset counts line ends and indents too: {"if",
    // "^x"} with indent 2 and eol "\n" gives "if\n  x\n" and offset 5.
    result.caretOffset = result.text.indexOf(QChar('^'));
    if (result.caretOffset >= 0)
        result.text.remove(result.caretOffset, 1);
    return result;
}

bool isPrefixChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

QString templateWord(const QString& word) {
    QString out;
    for (QChar c : word)
        if (isPrefixChar(c))
            out += c;
    return out;
}

bool isAcceptChar(QChar c) {
    switch (c.unicode()) {
    case '\t':
    case '\r':
    case '\n':
    case ' ':
    case '(':
    case ')':
    case ',':
    case '.':
        return true;
    default:
        return false;
    }
}

QString completionText(const QString& insertText) {
    QString text = insertText;
    text.remove(QChar('\r'));
    text.remove(QChar('\n'));
    return text;
}

} // namespace tarnwell
