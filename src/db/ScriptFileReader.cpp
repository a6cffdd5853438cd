/*
 * Reads a script file block by block and hands out its items one at a time, so the raw file is not
 * loaded as a whole. The constructor settles the text codec first; next() then moves bytes from
 * the file through the decoder into the splitter until an item is ready. A reader makes one pass
 * from start to end, and countScriptStatements makes such a pass just to count.
 */
#include "db/ScriptFileReader.h"

#include "db/IBDatabase.h"
#include "db/ScriptFile.h"
#include "db/ScriptRun.h"

#include <QElapsedTimer>

namespace tarnwell {

namespace {

constexpr qint64 kBlockSize = 1 << 20;
constexpr qint64 kProgressEveryMs = 100;

QString readError(const QString& fileName, const QString& reason) {
    return QStringLiteral("Could not read the script \"%1\": %2").arg(fileName, reason);
}

} // namespace

// progress gets the count so far, at most once per 100 ms and only after an item. When it returns
// false, the partial total is returned just like a complete one.
qint64 countScriptStatements(const QString& fileName, const QString& charSet,
                             const std::function<bool(qint64)>& progress) {
    ScriptFileReader reader(fileName, charSet);
    ScriptItem item;
    qint64 total = 0;
    QElapsedTimer shown;
    shown.start();
    while (reader.next(item)) {
        total += countsAsScriptStatement(item) ? 1 : 0;
        if (progress && shown.elapsed() >= kProgressEveryMs) {
            shown.start();
            if (!progress(total))
                break;
        }
    }
    return total;
}

// Looks at the first item alone: "SET NAMES WIN1251;" gives "WIN1251", and a script that starts
// with another item gives an empty string.
QString scriptSetNames(const QString& start) {
    ScriptSplitter splitter;
    splitter.addText(start);
    splitter.finish();
    ScriptItem first;
    if (splitter.next(first) && first.kind == ScriptItemKind::SetNames)
        return first.argument;
    return {};
}

ScriptFileReader::ScriptFileReader(const QString& fileName, const QString& charSet)
    : m_fileName(fileName), m_file(fileName), m_charSet(QStringLiteral("UTF8")) {
    if (!m_file.open(QIODevice::ReadOnly))
        throw EScriptFileError(readError(fileName, m_file.errorString()));
    // The names of SET NAMES and what comes before it are ASCII in every
    // character set a script can be in.
    const QString names = !charSet.isEmpty()
                              ? charSet
                              : scriptSetNames(QString::fromLatin1(m_file.peek(qint64(64) * 1024)));
    // A charSet given by the caller wins over the script's own. peek() leaves the file position at
    // the start, so next() still reads the peeked bytes, SET NAMES included.
    QByteArray codec = "UTF-8";
    if (!names.isEmpty()) {
        codec = CodecForCharSet(names);
        // NONE is allowed to have no codec: the text is then read as UTF-8, while m_charSet still
        // holds NONE.
        if (codec.isEmpty() && names.compare(QLatin1String("NONE"), Qt::CaseInsensitive) != 0)
            throw EScriptFileError(
                readError(fileName, QStringLiteral("no text codec for SET NAMES %1").arg(names)));
        if (codec.isEmpty())
            codec = "UTF-8";
        m_charSet = names;
    }
    m_decoder = QStringDecoder(codec.constData());
    if (!m_decoder.isValid())
        throw EScriptFileError(
            readError(fileName, QStringLiteral("no text codec for SET NAMES %1").arg(names)));
    m_checkUtf8 = codec == "UTF-8";
}

bool ScriptFileReader::next(ScriptItem& item) {
    for (;;) {
        if (m_splitter.next(item))
            return true;
        if (m_file.atEnd()) {
            // finish() tells the splitter that no more text comes; one more next() gives what is
            // left or ends the pass.
            m_splitter.finish();
            return m_splitter.next(item);
        }
        const QByteArray block = m_file.read(kBlockSize);
        if (block.isEmpty() && !m_file.atEnd())
            throw EScriptFileError(readError(m_fileName, m_file.errorString()));
        // The decoder keeps its state between calls, so a character split by the end of a block is
        // completed with the next one.
        const QString text = m_decoder.decode(block);
        if (m_checkUtf8 && m_decoder.hasError()) {
            const qsizetype bad = text.indexOf(QChar::ReplacementCharacter);
            // m_lines counts the line breaks of the earlier blocks only. With 500 there and 3 in
            // this block before the bad character, the line is 504.
            const qint64 line =
                m_lines + 1 +
                (bad < 0 ? text.count(QLatin1Char('\n')) : text.left(bad).count(QLatin1Char('\n')));
            throw EScriptFileError(
                QStringLiteral(
                    "The script \"%1\" is not UTF-8 text (line %2). Add SET NAMES with its "
                    "character set as its first statement (SET NAMES WIN1251;), or choose its "
                    "encoding.")
                    .arg(m_fileName)
                    .arg(line));
        }
        m_lines += text.count(QLatin1Char('\n'));
        m_splitter.addText(text);
    }
}

} // namespace tarnwell
