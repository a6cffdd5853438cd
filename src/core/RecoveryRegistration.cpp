/*
 * Ties an entry in the shared recovery store to this object's lifetime, from constructor to
 * destructor.
 */
#include "core/RecoveryRegistration.h"

namespace tarnwell {

RecoveryRegistration::RecoveryRegistration(RecoveryStore::Getter title, RecoveryStore::Getter text)
    : m_id(recoveryStore().add(std::move(title), std::move(text))) {}

RecoveryRegistration::~RecoveryRegistration() {
    recoveryStore().remove(m_id);
}

} // namespace tarnwell
