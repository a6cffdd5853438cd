/*
 * Paints NULL cells with a marker and keeps text the model refused. When setModelData() fails, it
 * stores the cell and the text and queues a new edit of that cell; setEditorData() then fills the
 * new editor from the stored text instead of the model. The stored pair lasts until a line-edit
 * write succeeds or an edit is reverted. The delegate's parent must be the view, because the
 * queued edit is started through it.
 */
#include "sqledit/SqlResultGrid.h"

#include "core/SettingsStore.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace tarnwell {

SqlResultDelegate::SqlResultDelegate(QObject* parent) : QStyledItemDelegate(parent) {
    // Cancelling with Escape closes the editor with RevertModelCache. Other hints also arrive
    // after a refused write, so they must leave the stored text alone.
    connect(this, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                if (hint == QAbstractItemDelegate::RevertModelCache) {
                    m_pendingIndex = QPersistentModelIndex();
                    m_pendingText.clear();
                }
            });
}

const QString& SqlResultDelegate::nullText() {
    static const QString text = QStringLiteral("<null>");
    return text;
}

bool SqlResultDelegate::isNullCell(const QModelIndex& index) {
    // The model gives no edit value for NULL; blobs show their own marker.
    return index.isValid() && !index.data(Qt::EditRole).isValid() &&
           index.data(Qt::DisplayRole).toString().isEmpty();
}

void SqlResultDelegate::initStyleOption(QStyleOptionViewItem* option,
                                        const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!settings().ShowNulls || !isNullCell(index))
        return;
    option->text = nullText();
    // The base class sets HasDisplay only when there is display data; without the flag the style
    // would not draw the marker.
    option->features |= QStyleOptionViewItem::HasDisplay;
    const QColor grey = option->palette.color(QPalette::Disabled, QPalette::Text);
    option->palette.setColor(QPalette::Text, grey);
    // Selected cells are drawn with HighlightedText, so that colour needs its own disabled
    // variant.
    option->palette.setColor(QPalette::HighlightedText,
                             option->palette.color(QPalette::Disabled, QPalette::HighlightedText));
}

void SqlResultDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (m_pendingIndex.isValid() && m_pendingIndex == index) {
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(m_pendingText);
            return;
        }
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void SqlResultDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    // Refused text is kept for line edits only; other editors take the default path.
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const QString text = line->text();
    if (model->setData(index, text, Qt::EditRole)) {
        m_pendingIndex = QPersistentModelIndex();
        m_pendingText.clear();
        return;
    }
    m_pendingIndex = index;
    m_pendingText = text;
    // Reopen once the view has closed this editor.
    QPointer<QAbstractItemView> view = qobject_cast<QAbstractItemView*>(parent());
    // The queued call runs later from the event loop, when the row or the view may be gone; the
    // persistent index and guarded pointer detect that.
    const QPersistentModelIndex at(index);
    QTimer::singleShot(0, view, [view, at] {
        if (view && at.isValid())
            view->edit(at);
    });
}

} // namespace tarnwell
