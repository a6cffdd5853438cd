/*
 * Searches the source texts stored in a Firebird database for a piece of text. The chosen sources
 * become a list of catalogue queries, each giving a name and a source per row; they run one after
 * another on a single connection, and every row's source is scanned line by line. Hits collect in
 * a batch that is handed to the caller's function from time to time and once more at the end. A
 * stop flag, which another thread may set, is looked at between queries, rows and matches, and a
 * database error becomes a last hit instead of an exception.
 */
#include "catalog/MetadataSearch.h"

#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"

#include <QElapsedTimer>

namespace tarnwell {

namespace {

// A null flag counts as a user object too. The outer brackets matter because the text is placed
// after "and": without them the "or" would let in rows that fail the other conditions.
const char kUserObject[] = "(rdb$system_flag = 0 or rdb$system_flag is null)";

// The statement must contain %1 where the user object condition belongs.
QString userOnly(const char* sql) {
    return QString::fromLatin1(sql).arg(QLatin1String(kUserObject));
}

} // namespace

// The order of this list is the order in which hits arrive: procedures, triggers, then the rest.
// With all three switches off the list is empty.
QList<SearchQuery> searchQueries(const SearchSources& sources) {
    QList<SearchQuery> out;
    if (sources.procedures)
        out.append({QStringLiteral("[PROC]"),
                    QStringLiteral("select rdb$procedure_name, rdb$procedure_source from "
                                   "rdb$procedures where ((rdb$system_flag = 0) or "
                                   "(rdb$system_flag is null));")});
    if (sources.triggers)
        out.append({QStringLiteral("[TRIG]"),
                    QStringLiteral("select rdb$trigger_name, rdb$trigger_source from rdb$triggers "
                                   "where ((rdb$system_flag = 0) or (rdb$system_flag is null));")});
    if (!sources.others)
        return out;
    // The stored blr is what tells a view from a table, as both have their rows in rdb$relations.
    out.append({QStringLiteral("[VIEW]"),
                userOnly("select rdb$relation_name, rdb$view_source from rdb$relations "
                         "where rdb$view_blr is not null and %1")});
    out.append({QStringLiteral("[FUNC]"),
                userOnly("select rdb$function_name, rdb$function_source from rdb$functions "
                         "where rdb$function_source is not null and %1")});
    out.append({QStringLiteral("[PKG]"),
                userOnly("select rdb$package_name, rdb$package_header_source from rdb$packages "
                         "where %1")});
    // Header and body are read as separate sources under the same type, so line numbers start
    // again at 0 in the body and a package can show up with hits from both.
    out.append({QStringLiteral("[PKG]"),
                userOnly("select rdb$package_name, rdb$package_body_source from rdb$packages "
                         "where rdb$package_body_source is not null and %1")});
    // A table check runs as two triggers with the same source: one is read.
    out.append(
        {QStringLiteral("[CHECK]"),
         QStringLiteral(
             "select c.rdb$constraint_name, t.rdb$trigger_source from rdb$check_constraints c "
             "join rdb$relation_constraints r on r.rdb$constraint_name = c.rdb$constraint_name "
             "join rdb$triggers t on t.rdb$trigger_name = c.rdb$trigger_name "
             "where r.rdb$constraint_type = 'CHECK' and t.rdb$trigger_type = 1 "
             "union all "
             "select rdb$field_name, rdb$validation_source from rdb$fields "
             "where rdb$validation_source is not null and "
             "(rdb$system_flag = 0 or rdb$system_flag is null)")});
    // The name is built as RELATION.COLUMN. Catalogue names can be padded with blanks, and the
    // trim the search applies to the finished name would not reach the blanks before the dot, so
    // each part is trimmed here.
    out.append(
        {QStringLiteral("[COMP]"),
         QStringLiteral("select trim(rf.rdb$relation_name) || '.' || trim(rf.rdb$field_name), "
                        "f.rdb$computed_source from rdb$relation_fields rf join rdb$fields f "
                        "on f.rdb$field_name = rf.rdb$field_source "
                        "where f.rdb$computed_blr is not null and "
                        "(rf.rdb$system_flag = 0 or rf.rdb$system_flag is null)")});
    // One statement covers the descriptions of all these object classes, so the hits share a type
    // that does not tell which class a name belongs to. "union all" keeps every row without
    // comparing rows for duplicates.
    out.append(
        {QStringLiteral("[DESC]"),
         QStringLiteral(
             "select rdb$relation_name, rdb$description from rdb$relations "
             "where rdb$description is not null and "
             "(rdb$system_flag = 0 or rdb$system_flag is null) union all "
             "select trim(rdb$relation_name) || '.' || trim(rdb$field_name), rdb$description "
             "from rdb$relation_fields where rdb$description is not null and "
             "(rdb$system_flag = 0 or rdb$system_flag is null) union all "
             "select rdb$procedure_name, rdb$description from rdb$procedures "
             "where rdb$description is not null and "
             "(rdb$system_flag = 0 or rdb$system_flag is null) union all "
             "select rdb$trigger_name, rdb$description from rdb$triggers "
             "where rdb$description is not null and "
             "(rdb$system_flag = 0 or rdb$system_flag is null) union all "
             "select rdb$field_name, rdb$description from rdb$fields "
             "where rdb$description is not null and "
             "(rdb$system_flag = 0 or rdb$system_flag is null) union all "
             "select rdb$exception_name, rdb$description from rdb$exceptions "
             "where rdb$description is not null and "
             "(rdb$system_flag = 0 or rdb$system_flag is null) union all "
             "select rdb$generator_name, rdb$description from rdb$generators "
             "where rdb$description is not null and "
             "(rdb$system_flag = 0 or rdb$system_flag is null) union all "
             "select rdb$function_name, rdb$description from rdb$functions "
             "where rdb$description is not null and "
             "(rdb$system_flag = 0 or rdb$system_flag is null) union all "
             "select rdb$package_name, rdb$description from rdb$packages "
             "where rdb$description is not null and "
             "(rdb$system_flag = 0 or rdb$system_flag is null)")});
    return out;
}

// Only the source is upper-cased here; the caller must pass upperText already in upper case or
// nothing with lower-case letters can match. Hits are appended, so what out already holds stays.
void scanSource(const QString& name, const QString& type, const QString& source,
                const QString& upperText, QList<SearchHit>& out, const std::atomic_bool* stop) {
    if (upperText.isEmpty() || source.isEmpty())
        return;
    // Upper-casing can lengthen a text ("ß" becomes "SS"), so line text and column both refer to
    // the upper-cased copy and agree with each other.
    QString upper = source.toUpper();
    // Most sources hold no match: one look before splitting into lines.
    if (!upper.contains(upperText))
        return;
    // The pairs must go first: replacing single '\r' characters before them would turn each "\r\n"
    // into two breaks and push the later line numbers too high.
    upper.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    upper.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    int lineNo = 0;
    qsizetype lineStart = 0;
    // The "<=" allows a last, empty line after a closing break. The loop still ends, because the
    // last line sets lineEnd to the size and lineStart then moves one past it.
    while (lineStart <= upper.size()) {
        qsizetype lineEnd = upper.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = upper.size();
        const QStringView line = QStringView(upper).mid(lineStart, lineEnd - lineStart);
        // The search resumes one character after the last match, not behind it, so overlapping
        // matches count: "AA" in "AAA" gives columns 1 and 2.
        for (qsizetype at = line.indexOf(upperText); at >= 0;
             at = line.indexOf(upperText, at + 1)) {
            out.append({name, type, line.toString(), lineNo, int(at + 1)});
            // Looked at after the append, so a match already found is kept when the scan is
            // stopped.
            if (stop && *stop)
                return;
        }
        if (stop && *stop)
            return;
        lineStart = lineEnd + 1;
        ++lineNo;
    }
}

int runMetadataSearch(const SearchLogin& login, const QString& text, const SearchSources& sources,
                      const std::atomic_bool& stop, const SearchDelivery& deliver, int batchMs) {
    const QString upperText = text.toUpper();
    int delivered = 0;
    QList<SearchHit> batch;
    QElapsedTimer sinceSent;
    sinceSent.start();
    // Hands over the batch and starts the clock again. An empty batch returns before the restart,
    // so after a quiet spell longer than batchMs the next hit goes out as soon as its row is
    // scanned.
    auto send = [&] {
        if (batch.isEmpty())
            return;
        delivered += int(batch.size());
        deliver(std::move(batch));
        // A moved-from list has no guaranteed content, so it is cleared before it is filled again.
        batch.clear();
        sinceSent.restart();
    };
    const QList<SearchQuery> queries = searchQueries(sources);
    // Nothing chosen means no connection is opened.
    if (queries.isEmpty())
        return 0;
    try {
        // The connection and the data set live inside the try block, so both are gone before the
        // error is recorded. The data set is declared second because it uses the connection and
        // must be destroyed first.
        IBDatabase db;
        db.setDatabaseName(login.database);
        db.setUsername(login.user);
        db.setPassword(login.password);
        db.connect();
        IBDataSet qry(&db);
        for (const SearchQuery& query : queries) {
            // Leaving here or in the row loop is not an error: hits gathered so far are still sent
            // below.
            if (stop)
                break;
            qry.setSQL(query.sql);
            qry.open();
            while (!qry.eof() && !stop) {
                scanSource(qry.field(0).asString().trimmed(), query.type, qry.field(1).asString(),
                           upperText, batch, &stop);
                // The clock is read only between rows. With 40 ms, a hit found after 10 ms waits
                // for the first row that finishes at 40 ms or later, or for the end of the search.
                if (sinceSent.elapsed() >= batchMs)
                    send();
                qry.next();
            }
            // The one data set serves all queries, so it is closed before the next statement is
            // set.
            qry.close();
        }
    } catch (const EIBError& e) {
        // The error goes behind hits not yet sent, so these are not lost. It has no source line,
        // hence line -1 and column 0, and it counts in the returned number.
        batch.append({e.message(), QStringLiteral("[ERROR]"), QString(), -1, 0});
    }
    // Outside the try block so that the rest goes out after a normal end, a stop and a database
    // error alike.
    send();
    return delivered;
}

} // namespace tarnwell
