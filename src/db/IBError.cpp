/*
 * Keeps the message also as UTF-8 bytes, which what() points into.
 */
#include "db/IBError.h"

namespace tarnwell {

EIBError::EIBError(const QString& message, int sqlCode, long gdsCode)
    : m_message(message), m_sqlCode(sqlCode), m_gdsCode(gdsCode), m_what(message.toUtf8()) {}

} // namespace tarnwell
