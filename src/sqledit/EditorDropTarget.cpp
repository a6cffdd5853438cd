/*
 * Makes an editor accept drops by filtering the events of its viewport, the widget Qt sends a
 * scroll area's drag events to. While a drag moves, the filter updates focus, mode panel and
 * caret; on the drop, dropAt places the caret, asks dropText for the text and inserts it there.
 * The object is a child of the editor and is deleted with it.
 */
#include "sqledit/EditorDropTarget.h"

#include "catalog/DropText.h"
#include "db/BusyCursor.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>

namespace tarnwell {

EditorDropTarget::EditorDropTarget(TSyntaxMemoWithStuff* editor, QLabel* modePanel,
                                   std::function<IBDatabase*()> database)
    : QObject(editor), m_editor(editor), m_viewport(editor->viewport()), m_modePanel(modePanel),
      m_database(std::move(database)) {
    editor->setAcceptDrops(true);
    editor->viewport()->setAcceptDrops(true);
    editor->viewport()->installEventFilter(this);
}

void EditorDropTarget::dropAt(const QMimeData* data, const QPoint& viewportPoint) {
    const QPoint at = m_editor->dropPosition(viewportPoint);
    if (at.y() > 0)
        m_editor->setCaretXY(at.x(), at.y());
    QString text;
    {
        // Lives just for the look-up, which may query the database, and is gone before the text is
        // inserted. The connection is asked for here, so the one in use at the moment of the drop
        // serves.
        BusyCursor busy;
        text = dropText(data, m_database ? m_database() : nullptr);
    }
    if (!text.isEmpty())
        m_editor->insertAtCaret(text);
}

bool EditorDropTarget::eventFilter(QObject* watched, QEvent* e) {
    // Compared by the pointer kept: the viewport still sends events while the
    // editor is being destroyed, when the editor may no longer be called.
    if (watched != m_viewport)
        return QObject::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast fits both events.
        auto* drag = static_cast<QDragMoveEvent*>(e);
        m_editor->setFocus();
        if (m_modePanel)
            m_modePanel->setText(m_editor->insertMode() ? QStringLiteral("Insert")
                                                        : QStringLiteral("Overwrite"));
        const QPoint at = m_editor->dropPosition(drag->position().toPoint());
        if (at.y() > 0)
            m_editor->setCaretXY(at.x(), at.y());
        // Accepted without a look at the data; dropAt later ignores a drop that yields no text.
        drag->acceptProposedAction();
        // Returning true keeps the event from the viewport's own handling.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(e);
        dropAt(drop->mimeData(), drop->position().toPoint());
        drop->acceptProposedAction();
        return true;
    }
    default:
        return QObject::eventFilter(watched, e);
    }
}

} // namespace tarnwell
