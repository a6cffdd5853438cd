#pragma once

#include <QString>
#include <exception>

namespace tarnwell {

// The one error type of the access layer. message() is the server's text as the
// client library formats it (one status item per line, e.g. "Dynamic SQL Error\n-SQL
// error code = -104\n..."); windows decide how to show it.
class EIBError : public std::exception {
public:
    explicit EIBError(const QString& message, int sqlCode = 0, long gdsCode = 0);

    QString message() const { return m_message; }
    // The SQL code the server reports (e.g. -104), 0 when it reports none.
    int sqlCode() const { return m_sqlCode; }
    // The first ISC error code of the status vector (e.g. 335544634), 0 for local errors.
    long gdsCode() const { return m_gdsCode; }
    // The statement was stopped on request (isc_cancelled), not refused for its text.
    bool isCancel() const { return m_gdsCode == 335544794L; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    int m_sqlCode;
    long m_gdsCode;
    QByteArray m_what;
};

} // namespace tarnwell
