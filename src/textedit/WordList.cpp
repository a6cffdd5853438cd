/*
 * Builds the list of completion words from keywords and cached names, and finds the entries that
 * fit a typed prefix. matchWordList() returns positions in the list it was given, so its result no
 * longer holds once that list is rebuilt.
 */
#include "textedit/WordList.h"

#include "core/SettingsStore.h"
#include "core/Workspace.h"

namespace tarnwell {

QString itemTypeLabel(TItemType type) {
    switch (type) {
    case itSQL:
        return QStringLiteral("SQL");
    case itPLSQL:
        return QStringLiteral("PL/SQL");
    case itTable:
        return QStringLiteral("Relation");
    case itColumn:
        return QStringLiteral("Column");
    case itTrigger:
        return QStringLiteral("Trigger");
    case itException:
        return QStringLiteral("Exception");
    case itGenerator:
        return QStringLiteral("Generator");
    case itFunction:
        return QStringLiteral("Function");
    case itProcedure:
        return QStringLiteral("Procedure");
    }
    // Reached only by a value outside the enum, which gets a null label.
    return QString();
}

TWordList buildWordList(const Settings& switches, const NameCaches& caches,
                        const QStringList& keywords) {
    TWordList list;
    // MatchItem and InsertText both get the name as cached. Duplicates are not removed: a name
    // found in two groups appears twice.
    auto add = [&list](bool on, const QStringList& names, TItemType type) {
        if (!on)
            return;
        for (const QString& name : names)
            list.append(TWordListItem{type, name, name});
    };
    add(switches.ZoruSQLKeywords, keywords, itSQL);
    add(switches.ZoruTableNames, caches.TableNames, itTable);
    add(switches.ZoruFieldNames, caches.FieldNames, itColumn);
    add(switches.ZoruSPNames, caches.ProcedureNames, itProcedure);
    // PSQL functions and packages are routines too: they follow the procedures' switch.
    add(switches.ZoruSPNames, caches.FunctionNames, itFunction);
    // TItemType has no kind for packages, so they are labelled as procedures.
    add(switches.ZoruSPNames, caches.PackageNames, itProcedure);
    add(switches.ZoruTriggerNames, caches.TriggerNames, itTrigger);
    add(switches.ZoruExceptionNames, caches.ExceptionNames, itException);
    add(switches.ZoruGeneratorNames, caches.GeneratorNames, itGenerator);
    return list;
}

QList<int> matchWordList(const TWordList& list, const QString& prefix) {
    QList<int> rows;
    // Every string starts with the empty string, so without this test an empty prefix would select
    // the whole list.
    if (prefix.isEmpty())
        return rows;
    // With SELECT, SALES and Set in the list, the prefix "se" gives rows 0 and 2.
    for (int i = 0; i < list.size(); ++i)
        if (list[i].MatchItem.startsWith(prefix, Qt::CaseInsensitive))
            rows.append(i);
    return rows;
}

} // namespace tarnwell
