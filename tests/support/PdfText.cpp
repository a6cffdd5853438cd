#include "PdfText.h"

#include <QProcess>

namespace tarnwell::test {

QString runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& file) {
    const QString info = runTool(QStringLiteral("pdfinfo"), {file});
    for (const QString& line : info.split('\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

QStringList pdfPageTexts(const QString& file) {
    // Compatibility forms folded: a font that joins "fi" into one glyph (as
    // DejaVu Sans Bold does) reads back as the ligature character otherwise.
    QStringList pages =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
            .normalized(QString::NormalizationForm_KC)
            .split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QStringList textLines(const QString& page) {
    QStringList out;
    for (const QString& line : page.split('\n'))
        if (!line.trimmed().isEmpty())
            out.append(line.simplified());
    return out;
}

} // namespace tarnwell::test
