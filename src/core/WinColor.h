#pragma once

#include <QColor>

namespace tarnwell {

// Stored colours keep red in bits 0-7, green in 8-15 and blue in 16-23.
inline QColor colorFromStored(int value) {
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

inline int storedFromColor(const QColor& c) {
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace tarnwell
