#pragma once

#include "core/RecoveryStore.h"

namespace tarnwell {

// Keeps a window's text in recoveryStore() for the life of this object.
class RecoveryRegistration {
public:
    RecoveryRegistration(RecoveryStore::Getter title, RecoveryStore::Getter text);
    ~RecoveryRegistration();
    RecoveryRegistration(const RecoveryRegistration&) = delete;
    RecoveryRegistration& operator=(const RecoveryRegistration&) = delete;

private:
    int m_id;
};

} // namespace tarnwell
