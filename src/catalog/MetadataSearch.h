#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <atomic>
#include <functional>

namespace tarnwell {

// One row of a metadata search: a match, or an error ("[ERROR]", the message
// as name, no line).
struct SearchHit {
    QString name;
    QString type;  // "[PROC]", "[TRIG]", "[VIEW]", "[FUNC]", "[PKG]", "[CHECK]", "[COMP]", "[DESC]"
    QString text;  // the whole source line, upper-cased
    int line = -1; // within the source, from 0
    int column = 0; // of the match within the line, from 1
    bool isError() const { return type == QLatin1String("[ERROR]"); }
};

// What to search: the stored sources of procedures, of triggers, and the
// other sources (views, PSQL functions, packages, checks, computed columns,
// descriptions).
struct SearchSources {
    bool procedures = true;
    bool triggers = true;
    bool others = true;
};

// One catalogue query of the search: two columns, name and source text.
struct SearchQuery {
    QString type;
    QString sql;
};
QList<SearchQuery> searchQueries(const SearchSources& sources);

// Every match of upperText in one source: the source's line breaks are
// normalised and it is upper-cased; a line with several matches gives several
// hits. An empty text matches nothing. stop, when set, ends the scan.
void scanSource(const QString& name, const QString& type, const QString& source,
                const QString& upperText, QList<SearchHit>& out,
                const std::atomic_bool* stop = nullptr);

// The login of the search's own connection (the open project's).
struct SearchLogin {
    QString database;
    QString user;
    QString password;
};

// Runs a whole search on the calling thread on a connection of its own:
// connects, reads each query and scans its rows. Hits go to deliver in
// batches (at the latest every batchMs milliseconds while matches come in);
// a failure ends the search with one error hit. stop is checked after every
// row and match. Returns the number of hits delivered.
using SearchDelivery = std::function<void(QList<SearchHit> batch)>;
int runMetadataSearch(const SearchLogin& login, const QString& text, const SearchSources& sources,
                      const std::atomic_bool& stop, const SearchDelivery& deliver,
                      int batchMs = 40);

} // namespace tarnwell

Q_DECLARE_METATYPE(tarnwell::SearchHit)
