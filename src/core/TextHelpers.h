#pragma once

#include <QString>

namespace tarnwell {

// Field n (1-based) of text split at delimiter; "" when there are fewer fields.
QString GetDelimitedField(const QString& text, int n, QChar delimiter);

// The text without leading and trailing characters of code 32 or below.
QString TrimControls(const QString& text);

// Tabs, line feeds and carriage returns become blanks; the length stays.
QString FlattenWhitespace(const QString& text);

// True when one of the seven characters at 1-based positions p..p+6 is ")".
bool CloseParenNear(int p, const QString& text);

// Drops one leading blank, then splits at the last blank within the first `width`
// characters (head ends with it, rest starts with it). A text without such a blank
// is cut hard at `width`.
struct SplitLine {
    QString head;
    QString rest;
};
SplitLine SplitLineAt(const QString& text, int width);

// Removes CR/LF and re-flows the text into lines of at most 80 characters joined by
// CR LF, cut at blanks; an unbroken run longer than 80 is cut hard at 80.
QString WrapText(const QString& text);

} // namespace tarnwell
