#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

namespace tarnwell {

// The delegate of every result grid. NULL cells read "<null>" in the
// disabled-text colour (the ShowNulls option), so they differ from empty
// texts. When the server refuses an edit (a constraint, a bad number) the
// cell editor opens again holding the user's text, so it can be corrected or
// cancelled (Escape) instead of being lost.
class SqlResultDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit SqlResultDelegate(QObject* parent = nullptr);

    static const QString& nullText(); // "<null>"
    // A cell holding NULL (not a blob: those keep their "(blob)" marker).
    static bool isNullCell(const QModelIndex& index);

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

    // The refused text waiting in a reopened editor, "" when none.
    QString pendingText() const { return m_pendingText; }
    QModelIndex pendingIndex() const { return m_pendingIndex; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    mutable QPersistentModelIndex m_pendingIndex;
    mutable QString m_pendingText;
};

} // namespace tarnwell
