#pragma once

#include "db/ScriptSplitter.h"

#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <functional>

namespace tarnwell {

// Reads a script file a block at a time and cuts it into statements, so a file
// of any size is never held whole. The text is in the character set the caller
// names; else UTF-8 unless the script's first statement is SET NAMES x, then x.
// Bytes that are not UTF-8 where UTF-8 is read stop the reading with their line:
// they would reach the database as U+FFFD.
class ScriptFileReader {
public:
    // Opens the file and reads its character set; throws EScriptFileError when
    // the file cannot be read or its SET NAMES names a character set without a
    // codec here.
    explicit ScriptFileReader(const QString& fileName, const QString& charSet = {});

    // Firebird's name of the character set the file is read in.
    QString charSet() const { return m_charSet; }
    // The next statement; false at the end of the file. Throws EScriptFileError
    // when reading fails.
    bool next(ScriptItem& item);

    qint64 size() const { return m_file.size(); }
    qint64 bytesRead() const { return m_file.pos(); }

private:
    QString m_fileName;
    QFile m_file;
    QString m_charSet;
    QStringDecoder m_decoder;
    bool m_checkUtf8 = false;
    qint64 m_lines = 0; // line breaks decoded so far
    ScriptSplitter m_splitter;
};

// How many statements a script file holds (countsAsScriptStatement): the total a
// run's progress counts towards. progress, when given, hears the count so far
// about every 100 ms and may return false to stop there. Throws as the reader does.
qint64 countScriptStatements(const QString& fileName, const QString& charSet = {},
                             const std::function<bool(qint64 counted)>& progress = {});

// The character set a script starting with text names in a SET NAMES first
// statement; "" when it starts otherwise.
QString scriptSetNames(const QString& start);

} // namespace tarnwell
