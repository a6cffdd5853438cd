/*
 * Turns a cell number into keyboard moves and colours for a grid of 16 cells. The ordering fixes
 * only the column count; the row count, the vertical moves and their wrap points all follow from
 * it. The palette lookups ignore the ordering and work on stored colour values.
 */
#include "app/ColorGridLogic.h"

namespace tarnwell {

namespace {

constexpr int rgb(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

} // namespace

int ColorGridLogic::columns() const {
    switch (m_ordering) {
    case GridOrdering::go16x1:
        return 16;
    case GridOrdering::go8x2:
        return 8;
    case GridOrdering::go4x4:
        return 4;
    case GridOrdering::go2x8:
        return 2;
    case GridOrdering::go1x16:
        return 1;
    }
    return 4;
}

int ColorGridLogic::up(int cell) const {
    if (rowOf(cell) > 0)
        return cell - columns();
    if (cell == 0)
        return kCellCount - 1;
    // In a 4x4 grid cell 2 goes to 3 * 4 + 2 - 1 = 13. Cell 0 has no column to its left, hence the
    // case above.
    return (rows() - 1) * columns() + columnOf(cell) - 1;
}

int ColorGridLogic::down(int cell) const {
    if (rowOf(cell) < rows() - 1)
        return cell + columns();
    if (cell == kCellCount - 1)
        return 0;
    // The reverse of up(): cell 13 of a 4x4 grid goes to 1 + 1 = 2.
    return columnOf(cell) + 1;
}

const std::array<int, ColorGridLogic::kCellCount>& ColorGridLogic::palette() {
    // The first and last eight of the twenty static colours of the default palette.
    static const std::array<int, kCellCount> colors = {
        rgb(0, 0, 0),       rgb(128, 0, 0),   rgb(0, 128, 0),   rgb(128, 128, 0),
        rgb(0, 0, 128),     rgb(128, 0, 128), rgb(0, 128, 128), rgb(192, 192, 192),
        rgb(128, 128, 128), rgb(255, 0, 0),   rgb(0, 255, 0),   rgb(255, 255, 0),
        rgb(0, 0, 255),     rgb(255, 0, 255), rgb(0, 255, 255), rgb(255, 255, 255)};
    return colors;
}

int ColorGridLogic::indexOfColor(int storedColor) {
    const auto& colors = palette();
    for (int i = 0; i < kCellCount; ++i)
        if (colors[i] == storedColor)
            return i;
    return -1;
}

// Stored 128, 0, 0 gives 0, 255, 255.
int ColorGridLogic::contrastColor(int storedColor) {
    int out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int part = (storedColor >> shift) & 0xff;
        out |= (part >= 128 ? 0 : 255) << shift;
    }
    return out;
}

} // namespace tarnwell
