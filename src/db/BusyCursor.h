#pragma once

namespace tarnwell {

// The busy state: shows the application's wait cursor for the lifetime of the
// object when a GUI application exists (nests; does nothing in console programs,
// nor on a thread other than the application's).
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // True while at least one BusyCursor exists.
    static bool isBusy();

private:
    bool m_active = false;
    bool m_counted = false;
};

} // namespace tarnwell
