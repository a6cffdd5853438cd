#pragma once

#include <QObject>
#include <functional>

class QLabel;
class QMimeData;
class QPoint;

namespace tarnwell {

class IBDatabase;
class TSyntaxMemoWithStuff;

// Dropping explorer names, snippets and syntax help onto an editor, the same
// in every editing window: while something is dragged over it the window takes
// the focus, the mode panel shows "Insert" or "Overwrite", the caret follows
// the mouse and every source is accepted; the drop inserts dropText() at the
// drop point.
class EditorDropTarget : public QObject {
    Q_OBJECT
public:
    // modePanel may be null; database gives the connection the procedure
    // parameter look-up reads (null: no look-up).
    EditorDropTarget(TSyntaxMemoWithStuff* editor, QLabel* modePanel,
                     std::function<IBDatabase*()> database);

    // Inserts what data carries at a viewport point of the editor (a point
    // outside the text keeps the caret where it is).
    void dropAt(const QMimeData* data, const QPoint& viewportPoint);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TSyntaxMemoWithStuff* m_editor;
    QWidget* m_viewport;
    QLabel* m_modePanel;
    std::function<IBDatabase*()> m_database;
};

} // namespace tarnwell
