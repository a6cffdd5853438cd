/*
 * Shows rows of three texts in a list window that keeps out of the way of the keyboard. setRows()
 * stores each text under its own item role, the delegate paints from these roles, and row() reads
 * them back. The owner moves the selection through setCurrentRow(), moveUp() and moveDown(), since
 * the window takes no focus and so gets no keys itself.
 */
#include "textedit/InsightPopup.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace tarnwell {

namespace {

// These start at Qt::UserRole to stay clear of the roles Qt uses itself.
enum Roles { LeftRole = Qt::UserRole, BoldRole, TrailingRole };

// Paints the whole row, background included, without calling the base class, because one item has
// to mix plain and bold text.
class InsightRowDelegate : public QStyledItemDelegate {
public:
    InsightRowDelegate(int boldOffset, QObject* parent)
        : QStyledItemDelegate(parent), m_boldOffset(boldOffset) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The view goes on using this painter for other rows, so the pen and font changes are
        // undone at the end.
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        painter->fillRect(option.rect, selected ? pal.highlight() : pal.base());
        painter->setPen(selected ? pal.highlightedText().color() : pal.text().color());

        QRect r = option.rect.adjusted(2, 0, 0, 0);
        QFont plain = option.font;
        painter->setFont(plain);
        painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, index.data(LeftRole).toString());

        QFont bold = plain;
        bold.setBold(true);
        const QString word = index.data(BoldRole).toString();
        // A fixed offset lines the bold words up in a column whatever the left text is. In a row
        // starting at x 0 with an offset of 60, the left text starts at 2 and the word at 62; a
        // word 40 pixels wide puts the trailing text at 62 + 40 + 3 = 105.
        r.setLeft(r.left() + m_boldOffset);
        painter->setFont(bold);
        painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, word);

        const QString trailing = index.data(TrailingRole).toString();
        if (!trailing.isEmpty()) {
            // The word was drawn in bold, so its width has to be measured with the bold font too.
            r.setLeft(r.left() + QFontMetrics(bold).horizontalAdvance(word) + 3);
            painter->setFont(plain);
            painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, trailing);
        }
        painter->restore();
    }

private:
    int m_boldOffset;
};

} // namespace

TfrmInsight::TfrmInsight(int boldOffset, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus),
      m_list(new QListWidget(this)) {
    // Showing the pop-up must not activate it, or the editor would lose the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    resize(250, 100);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    m_list->setObjectName(QStringLiteral("lstInsight"));
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setFont(QFont(QStringLiteral("MS Sans Serif"), 9));
    m_list->setItemDelegate(new InsightRowDelegate(boldOffset, m_list));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
}

void TfrmInsight::setRows(const QList<Row>& rows) {
    m_list->clear();
    for (const Row& row : rows) {
        // Giving the list as parent appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(row.bold, m_list);
        item->setData(LeftRole, row.left);
        item->setData(BoldRole, row.bold);
        item->setData(TrailingRole, row.trailing);
    }
}

int TfrmInsight::rowCount() const {
    return m_list->count();
}

TfrmInsight::Row TfrmInsight::row(int index) const {
    const QListWidgetItem* item = m_list->item(index);
    // item() gives null for an index outside the list, and the caller then gets a row of empty
    // texts.
    if (!item)
        return Row();
    return Row{item->data(LeftRole).toString(), item->data(BoldRole).toString(),
               item->data(TrailingRole).toString()};
}

int TfrmInsight::currentRow() const {
    // This is -1 while no row is current.
    return m_list->currentRow();
}

void TfrmInsight::setCurrentRow(int row) {
    m_list->setCurrentRow(row);
}

void TfrmInsight::moveUp() {
    if (currentRow() > 0)
        setCurrentRow(currentRow() - 1);
}

void TfrmInsight::moveDown() {
    // With no current row this goes to row 0, and in an empty list -1 < -1 fails, so nothing
    // happens.
    if (currentRow() < rowCount() - 1)
        setCurrentRow(currentRow() + 1);
}

} // namespace tarnwell
