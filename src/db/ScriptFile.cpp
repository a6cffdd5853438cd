/*
 * Builds the text of recorded SQL scripts and moves script files to and from disk. A script starts
 * with the header and grows by one entry for each recorded statement. The text builders return
 * strings and touch no file; the write and append functions take finished text and store it as
 * UTF-8, while reading first detects the encoding. File failures are thrown as EScriptFileError,
 * naming the action, the file and the reason.
 */
#include "db/ScriptFile.h"

#include "core/SafeFile.h"
#include "core/SqlQuoting.h"
#include "db/StatementText.h"

#include <QFile>

namespace tarnwell {

namespace {

const QString crlf = QStringLiteral("\r\n");

QString boxLine(const QString& inner) {
    return QStringLiteral("/*") + inner + QStringLiteral("*/");
}

// What a recorded user statement holds instead of its password: a replay of the
// script stops there (the server refuses an empty password) until someone writes
// the password in.
const QString kPasswordPlaceholder =
    QStringLiteral("'' /* password not recorded: write it between the quotes */");

QString fileError(const QString& action, const QString& fileName, const QString& reason) {
    // One arg() call with three values fills the places in a single pass, so a "%3" inside a file
    // name stays as it is.
    return QStringLiteral("Could not %1 the script \"%2\": %3").arg(action, fileName, reason);
}

QString fileError(const QString& action, const QString& fileName, const QFile& file) {
    return fileError(action, fileName, file.errorString());
}

} // namespace

// Day and year are zero-padded: 5 March 2024 gives "05-Mar-2024" in an English locale. The padding
// in scriptHeaderText counts on these 11 characters.
QString scriptDateText(const QDate& date, const QLocale& locale) {
    return QStringLiteral("%1-%2-%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(locale.monthName(date.month(), QLocale::ShortFormat))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

// 80 characters in all, the width to which the comment lines of headers and entries are padded.
QString scriptRuleLine() {
    return boxLine(QString(76, QLatin1Char('=')));
}

QString scriptHeaderText(const QString& databaseFileName, const QString& userName,
                         const QDate& date, const QLocale& locale) {
    const QString rule = scriptRuleLine();
    QStringList lines;
    lines << rule;
    lines << QStringLiteral("/*   Script File") + QString(62, QLatin1Char(' ')) +
                 QStringLiteral("*/");
    lines << boxLine(QString(76, QLatin1Char(' ')));
    lines << QStringLiteral("/*   Date    : ") + CommentSafe(scriptDateText(date, locale)) +
                 QString(52, QLatin1Char(' ')) + QStringLiteral("*/");
    // 15 + 30 + 33 + 2 characters make 80. leftJustified pads but does not cut, so a name over 30
    // characters makes the line longer. CommentSafe runs first, so that the padding is counted on
    // the final text.
    lines << QStringLiteral("/*   Creator : ") + CommentSafe(userName).leftJustified(30) +
                 QString(33, QLatin1Char(' ')) + QStringLiteral("*/");
    lines << rule;
    lines << QString();
    // The only line here that is neither comment nor blank, so its names are quoted as SQL strings
    // instead of passing through CommentSafe.
    lines << scriptConnectLine(databaseFileName, userName);
    lines << QString();
    lines << rule;
    lines << QString();
    // join() puts CR LF between the lines only; the last one needs its own.
    return lines.join(crlf) + crlf;
}

QString scriptEntryText(const QString& statement, const QString& userName, const QDate& date,
                        const QLocale& locale) {
    const QString rule = scriptRuleLine();
    const QString title = QStringLiteral("Date: ") + scriptDateText(date, locale) +
                          QStringLiteral("   User: ") + userName;
    // The leading CR LF starts the entry on a new line even if the script's last line has no line
    // break.
    return crlf + rule + crlf + QStringLiteral("/* ") + CommentSafe(title).leftJustified(75) +
           QStringLiteral("*/") + crlf + boxLine(QString(76, QLatin1Char('-'))) + crlf +
           recordedStatementText(statement) + crlf + rule + crlf;
}

QString scriptConnectLine(const QString& databaseFileName, const QString& userName) {
    return QStringLiteral("connect ") + QuoteString(databaseFileName) + QStringLiteral(" user ") +
           QuoteString(userName) + QLatin1Char(';');
}

QString recordedStatementText(const QString& statement) {
    return terminatedStatement(
        isUserStatement(statement) ? maskPasswords(statement, kPasswordPlaceholder) : statement,
        crlf);
}

void writeScriptFile(const QString& fileName, const QString& text) {
    // Replaced whole: a failure leaves the earlier script as it was.
    const QString problem = writeFileSafely(fileName, text.toUtf8());
    if (!problem.isEmpty())
        throw EScriptFileError(fileError(QStringLiteral("write"), fileName, problem));
}

void appendToScriptFile(const QString& fileName, const QString& text) {
    QFile file(fileName);
    // ExistingOnly: a script removed meanwhile is an error, not a new file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly |
                   QIODevice::Unbuffered))
        throw EScriptFileError(fileError(QStringLiteral("append to"), fileName, file));
    // Taken before the write, so that a failed one can be cut back: a file of 1000 bytes that grew
    // to 1040 is resized to 1000.
    const qint64 sizeBefore = file.size();
    const QByteArray bytes = text.toUtf8();
    if (!writeAllBytes(file, bytes) || !file.flush()) {
        // Built before resize(), which works on the same QFile and can replace the error to be
        // reported.
        const QString message = fileError(QStringLiteral("append to"), fileName, file);
        file.resize(sizeBefore);
        throw EScriptFileError(message);
    }
    // close() returns nothing, so a failure there shows only in error().
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw EScriptFileError(fileError(QStringLiteral("append to"), fileName, file));
}

QString readScriptFile(const QString& fileName, TextEncoding* encoding) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EScriptFileError(fileError(QStringLiteral("read"), fileName, file));
    // readAll() has no way to report a failure, so error() must tell a broken read from a short or
    // empty file.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EScriptFileError(fileError(QStringLiteral("read"), fileName, file));
    const TextEncoding found = detectTextEncoding(bytes);
    // Set only after a successful read; on an exception the caller's variable keeps its value.
    if (encoding)
        *encoding = found;
    return decodeText(bytes, found);
}

} // namespace tarnwell
