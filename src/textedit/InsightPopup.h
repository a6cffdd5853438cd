#pragma once

#include <QList>
#include <QWidget>

class QListWidget;

namespace tarnwell {

// A borderless, always-on-top pop-up of 250 x 100 pixels holding a list that
// never takes the focus, so typing goes on in the editor while it shows.
// Each row draws a plain text at the left, a bold word boldOffset pixels to
// the right of it and an optional plain text 3 pixels after the bold word.
class TfrmInsight : public QWidget {
    Q_OBJECT
public:
    struct Row {
        QString left;
        QString bold;
        QString trailing;
    };

    TfrmInsight(int boldOffset, QWidget* owner);

    void setRows(const QList<Row>& rows);
    int rowCount() const;
    Row row(int index) const;
    int currentRow() const;
    void setCurrentRow(int row);
    // Move the selection one row, not past the first or last row.
    void moveUp();
    void moveDown();

    QListWidget* list() const { return m_list; }

private:
    QListWidget* m_list;
};

} // namespace tarnwell
