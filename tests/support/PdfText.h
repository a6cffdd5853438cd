#pragma once

#include <QString>
#include <QStringList>

namespace tarnwell::test {

// What a program printed on standard output (empty when it could not run).
QString runTool(const QString& program, const QStringList& args);

// The page count of a PDF file as pdfinfo gives it, -1 when unreadable.
int pdfPages(const QString& file);

// The text of each page, in reading order with the layout kept (pdftotext).
QStringList pdfPageTexts(const QString& file);

// The lines of a page's text, each simplified, empty ones dropped.
QStringList textLines(const QString& page);

} // namespace tarnwell::test
