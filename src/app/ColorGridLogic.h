#pragma once

#include <array>

namespace tarnwell {

// How the 16 cells of the colour grid are arranged: columns x rows.
enum class GridOrdering { go16x1, go8x2, go4x4, go2x8, go1x16 };

// Cell arithmetic and palette of the colour grid, kept free of widgets.
// Cell n lies in column n mod columns and row n div columns.
class ColorGridLogic {
public:
    static constexpr int kCellCount = 16;

    explicit ColorGridLogic(GridOrdering ordering = GridOrdering::go4x4) : m_ordering(ordering) {}

    GridOrdering ordering() const { return m_ordering; }
    void setOrdering(GridOrdering ordering) { m_ordering = ordering; }
    int columns() const;
    int rows() const { return kCellCount / columns(); }
    int columnOf(int cell) const { return cell % columns(); }
    int rowOf(int cell) const { return cell / columns(); }

    // Keyboard moves; every one wraps round so the selection never leaves the grid.
    static int next(int cell) { return (cell + 1) % kCellCount; }
    static int previous(int cell) { return (cell + kCellCount - 1) % kCellCount; }
    // From the top row to the bottom cell of the previous column.
    int up(int cell) const;
    // From the bottom row to the top cell of the next column.
    int down(int cell) const;

    // The standard 16-colour set as stored colour values (red in the low byte).
    static const std::array<int, kCellCount>& palette();
    // The first cell holding exactly this colour, or -1.
    static int indexOfColor(int storedColor);
    // Each of red, green and blue turned to 0 when 128 or more, else to 255:
    // readable on the cell colour.
    static int contrastColor(int storedColor);

private:
    GridOrdering m_ordering;
};

} // namespace tarnwell
