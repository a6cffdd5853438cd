#pragma once

#include <functional>

namespace tarnwell {

// The registries below the windows (editor openers, print hooks) say when what
// they offer changes; the window layer listens and re-enables its commands.
void setRegistryChangeListener(std::function<void()> listener);
void notifyRegistryChanged();

} // namespace tarnwell
