#pragma once

#include "core/TextFile.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <stdexcept>

namespace tarnwell {

// A script file could not be written or read; message() is the reason.
class EScriptFileError : public std::runtime_error {
public:
    explicit EScriptFileError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// "dd-mmm-yyyy" with the locale's short month name, as in script headers.
QString scriptDateText(const QDate& date, const QLocale& locale = QLocale::system());

// "/*", 76 "=" and "*/".
QString scriptRuleLine();

// The eleven lines that start a new script, each ended by CR LF. Names and dates
// in its comments cannot end them (CommentSafe).
QString scriptHeaderText(const QString& databaseFileName, const QString& userName,
                         const QDate& date, const QLocale& locale = QLocale::system());

// The header's connect line, as isql and the script runner read it:
// connect 'path' user 'NAME'; (single-quoted, inner quotes doubled). It never
// carries a password: a replay gives its own.
QString scriptConnectLine(const QString& databaseFileName, const QString& userName);

// The block appended for one recorded statement: the user name in its comment
// cannot end it, the statement as recordedStatementText() gives it.
QString scriptEntryText(const QString& statement, const QString& userName, const QDate& date,
                        const QLocale& locale = QLocale::system());

// A recorded statement as the script holds it: its own line breaks kept, ended by
// its terminator (terminatedStatement), and in a user statement the password
// replaced by an empty placeholder with a comment saying so.
QString recordedStatementText(const QString& statement);

// Creates or truncates fileName and writes text in one write.
void writeScriptFile(const QString& fileName, const QString& text);

// Appends text to the existing fileName in one write and flushes it before
// returning. A missing file is an error (it is not created again); a failed
// or partial write is cut back off, so the file never keeps half an entry.
void appendToScriptFile(const QString& fileName, const QString& text);

// The whole file as text, decoded in the encoding it is found in (which goes
// to *encoding when asked for).
QString readScriptFile(const QString& fileName, TextEncoding* encoding = nullptr);

} // namespace tarnwell
