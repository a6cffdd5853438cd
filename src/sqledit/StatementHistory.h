#pragma once

#include <QStringList>

namespace tarnwell {

// The statements an SQL editor window executed successfully, oldest first, and
// the position of the entry last shown. index() is one past the last entry
// right after an execution.
class StatementHistory {
public:
    void add(const QString& text);
    bool isEmpty() const { return m_items.isEmpty(); }
    int count() const { return int(m_items.size()); }
    const QStringList& items() const { return m_items; }
    int index() const { return m_index; }

    // Step back / forward; return the entry to show, nothing when empty.
    bool previous(QString* text);
    bool next(QString* text);
    // The dialog's choice; false for a row outside the list.
    bool choose(int row, QString* text);

    bool canPrevious() const { return !isEmpty() && m_index != 0; }
    bool canNext() const { return !isEmpty() && (m_index == 0 || m_index != count() - 1); }
    bool canChoose() const { return !isEmpty(); }

private:
    QStringList m_items;
    int m_index = 0;
};

} // namespace tarnwell
