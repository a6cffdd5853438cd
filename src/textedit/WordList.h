#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tarnwell {

struct NameCaches;
struct Settings;

// Kind of a completion word; the values are fixed.
enum TItemType {
    itSQL = 0,
    itPLSQL = 1,
    itTable = 2,
    itColumn = 3,
    itTrigger = 4,
    itException = 5,
    itGenerator = 6,
    itFunction = 7,
    itProcedure = 8,
};

// The label the completion pop-up draws for a kind ("SQL", "Relation" ...).
QString itemTypeLabel(TItemType type);

struct TWordListItem {
    TItemType ItemType = itSQL;
    QString MatchItem;  // compared with the typed prefix, shown in bold
    QString InsertText; // inserted on acceptance, line breaks dropped
};

using TWordList = QList<TWordListItem>;

// The completion words the switches of Settings\ZORUzedur select: keywords
// first, then tables, columns, procedures, triggers, exceptions, generators.
TWordList buildWordList(const Settings& switches, const NameCaches& caches,
                        const QStringList& keywords);

// Indices of the items whose MatchItem starts with prefix, ignoring case, in
// list order. An empty prefix matches nothing.
QList<int> matchWordList(const TWordList& list, const QString& prefix);

} // namespace tarnwell
