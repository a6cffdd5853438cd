/*
 * Holds one process-wide callback: a new registration replaces the earlier one, and notifying
 * without one does nothing.
 */
#include "core/RegistryChanges.h"

namespace tarnwell {

namespace {
std::function<void()>& listener() {
    static std::function<void()> l;
    return l;
}
} // namespace

void setRegistryChangeListener(std::function<void()> l) {
    listener() = std::move(l);
}

void notifyRegistryChanged() {
    if (listener())
        listener()();
}

} // namespace tarnwell
