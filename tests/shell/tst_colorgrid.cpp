/*
 * Tests the 16-cell colour grid through key presses, mouse events, colour values, its painted
 * image and its size. Three indexes are followed throughout: the selection, which the keys move,
 * and the foreground and background, which are chosen separately. A signal spy on changed() counts
 * the choices, so a test can tell a real change from a mere move. ColorGridLogic is called
 * directly for palette, contrast and layout facts, and the widget is checked against it.
 */
#include "TestEnvironment.h"
#include "app/ColorGridLogic.h"
#include "app/TTarnwellColorGrid.h"
#include "core/WinColor.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>

using namespace tarnwell;

// Needed before GridOrdering can be a test data column, and it has to stand outside any namespace.
Q_DECLARE_METATYPE(tarnwell::GridOrdering)

namespace {

// Whether any pixel of the rectangle has exactly this colour.
bool containsColor(const QImage& image, const QRect& rect, const QColor& color) {
    // QRect's bottom() and right() are the last pixels inside the rectangle, hence <=. Blended
    // edge pixels of a letter don't match, so a mark needs at least one pixel of its full colour.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

} // namespace

class TestColorGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keys_data();
    void keys();
    void foregroundAndBackgroundKeys();
    void mouseButtonsAndDragging();
    void colourByValue();
    void contrastColour_data();
    void contrastColour();
    void marksDrawnInContrastColour();
    void sizeKeptToWholeCells_data();
    void sizeKeptToWholeCells();
};

// Cells are numbered row by row, so in a 4x4 grid cell 9 is row 2, column 1, counting from 0.
void TestColorGrid::keys_data() {
    QTest::addColumn<GridOrdering>("ordering");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    const auto g4 = GridOrdering::go4x4;
    QTest::newRow("left from first wraps to last") << g4 << 0 << int(Qt::Key_Left) << 15;
    QTest::newRow("left") << g4 << 6 << int(Qt::Key_Left) << 5;
    QTest::newRow("right from last wraps to first") << g4 << 15 << int(Qt::Key_Right) << 0;
    QTest::newRow("space moves on") << g4 << 5 << int(Qt::Key_Space) << 6;
    // Cell 12 is the bottom of column 0, so Down goes on at the top of column 1, which is cell 1.
    QTest::newRow("down from bottom row to next column") << g4 << 12 << int(Qt::Key_Down) << 1;
    QTest::newRow("down from last cell to first") << g4 << 15 << int(Qt::Key_Down) << 0;
    QTest::newRow("down one row") << g4 << 5 << int(Qt::Key_Down) << 9;
    QTest::newRow("up from first cell to last") << g4 << 0 << int(Qt::Key_Up) << 15;
    // Cell 3 is the top of column 3, so Up goes to the bottom of column 2: 3 * 4 + 2 = 14.
    QTest::newRow("up from top row to previous column") << g4 << 3 << int(Qt::Key_Up) << 14;
    QTest::newRow("up one row") << g4 << 9 << int(Qt::Key_Up) << 5;
    QTest::newRow("home") << g4 << 10 << int(Qt::Key_Home) << 0;
    QTest::newRow("end") << g4 << 3 << int(Qt::Key_End) << 15;
    // With a single row each column is one cell high, so Down and Up act like Right and Left.
    QTest::newRow("16x1 down goes to next column")
        << GridOrdering::go16x1 << 3 << int(Qt::Key_Down) << 4;
    QTest::newRow("16x1 up goes to previous column")
        << GridOrdering::go16x1 << 3 << int(Qt::Key_Up) << 2;
    // The name gives columns first: 8 columns, 2 rows. Cell 9 is the bottom of column 1, and the
    // top of column 2 is cell 2.
    QTest::newRow("8x2 down from bottom row") << GridOrdering::go8x2 << 9 << int(Qt::Key_Down) << 2;
    // The top of column 4 leads to the bottom of column 3: 8 + 3 = 11.
    QTest::newRow("8x2 up from top row") << GridOrdering::go8x2 << 4 << int(Qt::Key_Up) << 11;
    // Here there are 2 columns and 8 rows, so the bottom of column 0 is 7 * 2 = 14, and one row
    // down from 1 is 3.
    QTest::newRow("2x8 up from top row") << GridOrdering::go2x8 << 1 << int(Qt::Key_Up) << 14;
    QTest::newRow("2x8 down one row") << GridOrdering::go2x8 << 1 << int(Qt::Key_Down) << 3;
    QTest::newRow("1x16 down") << GridOrdering::go1x16 << 3 << int(Qt::Key_Down) << 4;
    QTest::newRow("1x16 up from first") << GridOrdering::go1x16 << 0 << int(Qt::Key_Up) << 15;
}

void TestColorGrid::keys() {
    QFETCH(GridOrdering, ordering);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);
    TTarnwellColorGrid grid;
    grid.setGridOrdering(ordering);
    grid.setSelection(start);
    // Attached after the set-up calls, so only signals caused by the key are counted.
    QSignalSpy changes(&grid, &TTarnwellColorGrid::changed);
    QTest::keyClick(&grid, Qt::Key(key));
    QCOMPARE(grid.selection(), expected);
    // Moving the focus mark chooses no colour.
    QCOMPARE(changes.count(), 0);
    QCOMPARE(grid.foregroundIndex(), 0);
}

void TestColorGrid::foregroundAndBackgroundKeys() {
    TTarnwellColorGrid grid;
    QSignalSpy changes(&grid, &TTarnwellColorGrid::changed);
    grid.setSelection(6);
    QTest::keyClick(&grid, 'f');
    QCOMPARE(grid.foregroundIndex(), 6);
    QCOMPARE(changes.count(), 1);
    QTest::keyClick(&grid, Qt::Key_Right);
    // Together with the lower-case keys this shows that letter case doesn't matter. The Right key
    // before it moved the selection from 6 to 7 without a signal, so the count goes from 1 to 2.
    QTest::keyClick(&grid, 'B', Qt::ShiftModifier);
    QCOMPARE(grid.backgroundIndex(), 7);
    QCOMPARE(grid.foregroundIndex(), 6);
    QCOMPARE(changes.count(), 2);
    // Choosing the cell that already is the background is no change.
    QTest::keyClick(&grid, 'b');
    QCOMPARE(changes.count(), 2);
    QCOMPARE(grid.foregroundColor(), ColorGridLogic::palette()[6]);
    QCOMPARE(grid.backgroundColor(), ColorGridLogic::palette()[7]);
}

void TestColorGrid::mouseButtonsAndDragging() {
    TTarnwellColorGrid grid;
    grid.resize(100, 100);
    // 100 divides evenly by 4, so the grid keeps the full size with cells of 25 by 25.
    QCOMPARE(grid.size(), QSize(100, 100));
    QSignalSpy changes(&grid, &TTarnwellColorGrid::changed);

    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.cellRect(5).center());
    QCOMPARE(grid.foregroundIndex(), 5);
    QCOMPARE(grid.selection(), 5);
    // The right button sets the background, but the selection follows either button.
    QTest::mouseClick(&grid, Qt::RightButton, {}, grid.cellRect(10).center());
    QCOMPARE(grid.backgroundIndex(), 10);
    QCOMPARE(grid.foregroundIndex(), 5);
    QCOMPARE(grid.selection(), 10);
    QCOMPARE(changes.count(), 2);

    // Moving with the left button held keeps choosing the foreground.
    QTest::mousePress(&grid, Qt::LeftButton, {}, grid.cellRect(0).center());
    // Built by hand because the move must report the left button as held. A move names no button
    // of its own, hence NoButton before LeftButton.
    QMouseEvent move(QEvent::MouseMove, grid.cellRect(15).center(),
                     grid.mapToGlobal(grid.cellRect(15).center()), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&grid, &move);
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, grid.cellRect(15).center());
    QCOMPARE(grid.foregroundIndex(), 15);
    QCOMPARE(grid.selection(), 15);
    QCOMPARE(grid.backgroundIndex(), 10);
    // Two clicks made 2 changes, the press on cell 0 the third and the drag to 15 the fourth; the
    // release on the same cell adds none.
    QCOMPARE(changes.count(), 4);
}

void TestColorGrid::colourByValue() {
    TTarnwellColorGrid grid;
    QSignalSpy changes(&grid, &TTarnwellColorGrid::changed);
    // Colours are in Windows order, 0xBBGGRR, so red is the lowest byte.
    grid.setForegroundColor(255); // pure red
    QCOMPARE(grid.foregroundIndex(), 9);
    grid.setBackgroundColor(0xc0c0c0);
    QCOMPARE(grid.backgroundIndex(), 7);
    QCOMPARE(changes.count(), 2);
    // A colour outside the palette leaves the index where it was.
    grid.setForegroundColor(0xa00000);
    QCOMPARE(grid.foregroundIndex(), 9);
    // The unknown value is not kept anywhere: the colour still reads as that of cell 9, and no
    // signal is sent.
    QCOMPARE(grid.foregroundColor(), 255);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(ColorGridLogic::indexOfColor(0xffffff), 15);
    QCOMPARE(ColorGridLogic::indexOfColor(0x808080), 8);
}

void TestColorGrid::contrastColour_data() {
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("contrast");
    QTest::newRow("black") << 0 << 0xffffff;
    QTest::newRow("white") << 0xffffff << 0;
    QTest::newRow("light grey") << 0xc0c0c0 << 0;
    // Each channel is judged alone: 0x80 and above becomes 0, anything lower becomes 0xff. Only
    // the red byte reaches 0x80 here, so 0x000080 gives 0xffff00.
    QTest::newRow("dark red") << 0x000080 << 0xffff00;
    // 0x7f lies one below the limit and 0x80 on it, which gives ff, 00, ff.
    QTest::newRow("just below half") << 0x7f807f << 0xff00ff;
}

void TestColorGrid::contrastColour() {
    QFETCH(int, color);
    QFETCH(int, contrast);
    QCOMPARE(ColorGridLogic::contrastColor(color), contrast);
}

void TestColorGrid::marksDrawnInContrastColour() {
    TTarnwellColorGrid grid;
    grid.resize(100, 100);
    grid.setForegroundIndex(0); // black: "FB" in white
    grid.setBackgroundIndex(0);
    // The cell rectangles are used directly as image coordinates, which holds at a device pixel
    // ratio of 1.
    QImage image = grid.grab().toImage();
    // Leaves out two pixels on each side, so that whatever is drawn along the cell's edge isn't
    // taken for a mark.
    const QRect inner0 = grid.cellRect(0).adjusted(2, 2, -2, -2);
    QVERIFY(containsColor(image, inner0, Qt::white));

    grid.setForegroundIndex(4);  // dark blue: "FG" in yellow
    grid.setBackgroundIndex(15); // white: "BG" in black
    image = grid.grab().toImage();
    // Cell 0 has lost both marks, so white left in it would mean the old letters were not painted
    // over.
    QVERIFY(!containsColor(image, inner0, Qt::white));
    QVERIFY(containsColor(image, grid.cellRect(4).adjusted(2, 2, -2, -2), QColor(255, 255, 0)));
    QVERIFY(containsColor(image, grid.cellRect(15).adjusted(2, 2, -2, -2), Qt::black));
    // An unmarked cell is its plain colour.
    QVERIFY(!containsColor(image, grid.cellRect(1).adjusted(2, 2, -2, -2), Qt::white));
}

void TestColorGrid::sizeKeptToWholeCells_data() {
    QTest::addColumn<GridOrdering>("ordering");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("4x4") << GridOrdering::go4x4 << QSize(100, 100);
    // 16 columns fit into 100 pixels at 6 each, which makes 96; the single row keeps the full
    // height of 100.
    QTest::newRow("16x1") << GridOrdering::go16x1 << QSize(96, 100);
    QTest::newRow("8x2") << GridOrdering::go8x2 << QSize(96, 100);
    QTest::newRow("1x16") << GridOrdering::go1x16 << QSize(100, 96);
}

void TestColorGrid::sizeKeptToWholeCells() {
    QFETCH(GridOrdering, ordering);
    QFETCH(QSize, expected);
    TTarnwellColorGrid grid;
    grid.setGridOrdering(ordering);
    // Qt holds back resize events while a widget is hidden, so the grid is shown before it is
    // resized.
    grid.show();
    grid.resize(100, 100);
    QCOMPARE(grid.size(), expected);
    // 51 and 77 are odd, so they don't divide by any column or row count used here except 1. Only
    // the remainder is checked, not the exact size.
    grid.resize(51, 77);
    const ColorGridLogic logic(ordering);
    QCOMPARE(grid.width() % logic.columns(), 0);
    QCOMPARE(grid.height() % logic.rows(), 0);
    // The last cell ends at the control's edge.
    QCOMPARE(grid.cellRect(15).bottomRight(), QPoint(grid.width() - 1, grid.height() - 1));
    // cellAt() has to agree with cellRect() right up to the last pixel.
    QCOMPARE(grid.cellAt(QPoint(grid.width() - 1, grid.height() - 1)), 15);
}

TARNWELL_TEST_MAIN(TestColorGrid)
#include "tst_colorgrid.moc"
