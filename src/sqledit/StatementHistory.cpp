/*
 * Moves a position over the executed texts. With 3 entries add() leaves it at 3; previous() then
 * gives 2, 1, 0 and stays at 0, while next() stops at 2. On false, *text is unchanged.
 */
#include "sqledit/StatementHistory.h"

#include <algorithm>

namespace tarnwell {

void StatementHistory::add(const QString& text) {
    m_items.append(text);
    m_index = count();
}

bool StatementHistory::previous(QString* text) {
    if (isEmpty())
        return false;
    m_index = std::max(0, std::min(m_index, count()) - 1);
    *text = m_items.at(m_index);
    return true;
}

bool StatementHistory::next(QString* text) {
    if (isEmpty())
        return false;
    m_index = std::min(m_index + 1, count() - 1);
    *text = m_items.at(m_index);
    return true;
}

bool StatementHistory::choose(int row, QString* text) {
    if (row < 0 || row >= count())
        return false;
    m_index = row;
    *text = m_items.at(row);
    return true;
}

} // namespace tarnwell
