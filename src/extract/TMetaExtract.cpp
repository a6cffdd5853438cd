/*
 * Works out progress percentages and turns a cancel request into an exception.
 */
#include "extract/TMetaExtract.h"

namespace tarnwell {

int TMetaExtract::percentage() const {
    if (ObjectTotal == 0)
        return 1;
    // Widened first, so the product cannot overflow int.
    return int(qint64(ObjectCount) * 100 / ObjectTotal);
}

void TMetaExtract::reportProgress(const QString& message) {
    if (!message.isEmpty())
        m_lastMessage = message;
    if (OnProgress)
        OnProgress(this, m_lastMessage, percentage());
    // Tested after OnProgress, so a cancel requested there takes effect in this same call.
    if (m_cancelRequested)
        throw Cancelled();
}

} // namespace tarnwell
