/*
 * Loads Firebird's system tables into the plain Schema structs, either whole through readSchema or
 * for one name through readObject. The readers run wide listing queries, fill structs by column
 * number and sort them in memory; later readers attach columns, keys, parameters and dependency
 * flags through hashes from name to pointer. Because of those pointers a list must be complete and
 * sorted before it is indexed, and relations come before columns, columns before keys, routines
 * before dependencies. CharSets turns the ids in type columns into names. DatabaseRowSource
 * separately reads a table's rows as SQL literals.
 */
#include "catalog/SchemaReader.h"

#include "catalog/DataLiterals.h"
#include "catalog/DatabaseCatalogue.h"
#include "core/SqlQuoting.h"
#include "db/CatalogueReader.h"
#include "db/CatalogueRow.h"
#include "db/IBDataSet.h"

#include <QHash>
#include <algorithm>
#include <tuple>

namespace tarnwell {

namespace {

// The outer parentheses hold the or together when a caller appends further and conditions. A null
// flag counts as a user object, just as 0 does.
const QString kUserObjects =
    QStringLiteral("((%1.rdb$system_flag = 0) or (%1.rdb$system_flag is null))");

// The alias must be the one the query gives its system table: userObjects("r") yields a test on
// r.rdb$system_flag.
QString userObjects(const char* alias) {
    return kUserObjects.arg(QLatin1String(alias));
}

// The type columns every type-reading query selects, in this order.
const QString kTypeColumns =
    QStringLiteral("f.rdb$field_type, f.rdb$field_sub_type, f.rdb$field_length, f.rdb$field_scale, "
                   "f.rdb$field_precision, f.rdb$character_length, f.rdb$segment_length, "
                   "f.rdb$character_set_id, f.rdb$collation_id, f.rdb$dimensions");

// What the type columns refer to: character sets, collations, array bounds.
// The whole extract loads every row once; a single object looks up only the
// few it uses (a report of a thousand objects would otherwise read these
// tables a thousand times).
class CharSets {
public:
    // Once this has run the getters answer from the hashes alone, and an id that is not there
    // gives an empty result instead of a query.
    void load(CatalogueReader& cat) {
        m_loaded = true;
        cat.forEachRow(QStringLiteral("select rdb$character_set_id, rdb$character_set_name, "
                                      "rdb$bytes_per_character from rdb$character_sets"),
                       [&](const CatalogueRow& r) {
                           m_names.insert(r.integer(0), {r.text(1), r.integer(2)});
                       });
        // The key is a pair because a collation id is unique only within its character set.
        cat.forEachRow(QStringLiteral("select rdb$character_set_id, rdb$collation_id, "
                                      "rdb$collation_name from rdb$collations"),
                       [&](const CatalogueRow& r) {
                           m_collations.insert({r.integer(0), r.integer(1)}, r.text(2));
                       });
        // The order by dimension matters: rows are appended to their field's list as they come, so
        // element 0 has to be the first dimension's bounds.
        cat.forEachRow(QStringLiteral("select rdb$field_name, rdb$lower_bound, rdb$upper_bound "
                                      "from rdb$field_dimensions order by rdb$field_name, "
                                      "rdb$dimension"),
                       [&](const CatalogueRow& r) {
                           m_bounds[r.text(0)].emplace_back(r.integer(1), r.integer(2));
                       });
    }
    // Only the pointer is kept, so the reader must outlive this object. Either this or load has to
    // be called before a getter is used, since m_lookUp starts out null. The look-ups run from
    // inside the row callbacks of other queries, so the reader must permit a nested read.
    void lookUpIn(CatalogueReader& cat) { m_lookUp = &cat; }

    QString name(int id) const { return charSet(id).name; }
    // At least 1, because readType divides a byte length by this value.
    int bytesPerChar(int id) const { return std::max(1, charSet(id).bytesPerChar); }
    QString collation(int charSet, int collationId) const {
        // Id 0 is the character set's default collation. It is reported without a name, as
        // ColumnType defines it, and costs no query.
        if (collationId == 0)
            return {};
        const QPair<int, int> key{charSet, collationId};
        // Whatever the look-up returns is stored under the pair, so a pair is asked for once.
        if (!m_loaded && !m_collations.contains(key))
            m_collations.insert(
                key, m_lookUp->value(QStringLiteral("select rdb$collation_name from rdb$collations "
                                                    "where rdb$character_set_id = ? and "
                                                    "rdb$collation_id = ?"),
                                     {charSet, collationId}));
        return m_collations.value(key);
    }
    std::vector<std::pair<int, int>> bounds(const QString& field) const {
        if (!m_loaded && !m_bounds.contains(field)) {
            // Taking the reference creates the entry before the query runs, so a field without
            // dimension rows is remembered as an empty list and not asked for again. Nothing may
            // be added to m_bounds while the reference is in use, as growing the hash could move
            // the list.
            auto& list = m_bounds[field];
            m_lookUp->forEachRow(QStringLiteral("select rdb$lower_bound, rdb$upper_bound from "
                                                "rdb$field_dimensions where rdb$field_name = ? "
                                                "order by rdb$dimension"),
                                 {field}, [&](const CatalogueRow& r) {
                                     list.emplace_back(r.integer(0), r.integer(1));
                                 });
        }
        return m_bounds.value(field);
    }

private:
    struct CharSet {
        QString name;
        int bytesPerChar = 1;
    };
    // The reference points into the hash or at the shared none, so use it before the next look-up,
    // which may rearrange the hash. An id without a row falls back to an empty name and 1 byte per
    // character.
    const CharSet& charSet(int id) const {
        if (!m_loaded && !m_names.contains(id))
            m_lookUp->forEachRow(QStringLiteral("select rdb$character_set_name, "
                                                "rdb$bytes_per_character from rdb$character_sets "
                                                "where rdb$character_set_id = ?"),
                                 {id}, [&](const CatalogueRow& r) {
                                     m_names.insert(id, {r.text(0), r.integer(1)});
                                 });
        static const CharSet none;
        const auto found = m_names.constFind(id);
        return found == m_names.cend() ? none : *found;
    }

    bool m_loaded = false;
    CatalogueReader* m_lookUp = nullptr;
    // The caches are mutable because the const getters fill them on demand in look-up mode.
    mutable QHash<int, CharSet> m_names;
    mutable QHash<QPair<int, int>, QString> m_collations;
    mutable QHash<QString, std::vector<std::pair<int, int>>> m_bounds; // by rdb$fields name
};

// The type columns from position at; field names the rdb$fields row (array bounds).
ColumnType readType(const CatalogueRow& r, int at, const CharSets& cs, const QString& field = {}) {
    // The offsets follow kTypeColumns: with at = 1 the character set id is column 8 and the
    // dimensions are column 10. A change to that list has to be repeated here, in the column
    // numbers each caller uses after the block, and in the argument query of readFunctions, which
    // builds the same ten columns by hand.
    ColumnType t;
    t.fieldType = r.integer(at);
    t.subType = r.integer(at + 1);
    t.length = r.integer(at + 2);
    t.scale = r.integer(at + 3);
    t.precision = r.integer(at + 4);
    t.charLength = r.integer(at + 5);
    t.segmentLength = r.integer(at + 6);
    t.dimensions = r.integer(at + 9);
    // Bounds are fetched for arrays only, so field matters just when dimensions is above 0.
    if (t.dimensions > 0)
        t.bounds = cs.bounds(field);
    // Firebird's type codes for char (14), varchar (37), cstring (40) and blob (261), the last
    // only with the text sub-type 1. Other types keep charSet and collation empty even when the id
    // column is filled.
    const bool text = t.fieldType == 14 || t.fieldType == 37 || t.fieldType == 40 ||
                      (t.fieldType == 261 && t.subType == 1);
    if (text && !r.isNull(at + 7)) {
        const int id = r.integer(at + 7);
        t.charSet = cs.name(id);
        t.collation = cs.collation(id, r.integer(at + 8));
        // Without a stored character count it is worked out from the bytes: length 120 in a set of
        // 4 bytes per character gives 30. Blobs are left at 0, as their field length says nothing
        // about the text.
        if (t.charLength == 0 && t.fieldType != 261)
            t.charLength = t.length / cs.bytesPerChar(id);
    }
    return t;
}

// A text blob as two columns: the text as a varchar when it is short (no blob round
// trip per row, which dominates the time on large schemas), else the blob itself. The
// test is on bytes (the blob's stored length; counting characters reads the whole blob),
// and the cast keeps the catalogue's own character set: casting into the connection's
// set makes the engine transliterate every value, which costs more than the read.
QString blobText(const char* expr, int cap = 250) {
    // At most one of the two columns is set: with the default cap a text of 250 bytes arrives in
    // the first and one of 251 in the second, while a null text leaves both null. Each use takes
    // up two column numbers, so whatever is selected after it shifts by two. A unicode_fss
    // character may need 3 bytes, so the cap of 8000 used for sources asks for 24000, within the
    // 32765 bytes a varchar can have.
    return QStringLiteral("iif(octet_length(%1) <= %2, "
                          "cast(%1 as varchar(%2) character set unicode_fss), null), "
                          "iif(octet_length(%1) > %2, %1, null)")
        .arg(QLatin1String(expr))
        .arg(cap);
}

// Here at is the first of the two columns blobText selects. A null there means either a long text
// in the second column or no text at all.
QString pairText(const CatalogueRow& r, int at) {
    return r.isNull(at) ? r.text(at + 1) : r.text(at);
}

// Firebird makes a field named RDB$n for a column or parameter that has a type of its own, so the
// prefix tells such a private field from a domain the user created.
bool isSystemDomain(const QString& name) {
    return name.startsWith(QLatin1String("RDB$"));
}

// Unnamed constraints (INTEG_n) go after named ones, in the order they were made.
bool constraintLess(const Constraint& a, const Constraint& b) {
    const bool ga = a.name.startsWith(QLatin1String("INTEG_"));
    const bool gb = b.name.startsWith(QLatin1String("INTEG_"));
    // Exactly one of the two is unnamed here; returning gb puts a first when b is the unnamed one.
    if (ga != gb)
        return gb;
    // Compared as numbers, so INTEG_9 comes before INTEG_10, which text order would reverse. The 6
    // is the length of the prefix.
    if (ga)
        return a.name.mid(6).toLongLong() < b.name.mid(6).toLongLong();
    return a.name < b.name;
}

// One listing query whose every row becomes one object of a kind, kept in name order
// (sorted here: an order by would make the server sort the wide rows).
template <typename T, typename Fill>
void readNamed(CatalogueReader& cat, const QString& sql, const QVariantList& params,
               std::vector<T>& out, Fill fill) {
    cat.forEachRow(sql, params, [&](const CatalogueRow& r) {
        // A fresh item for each row: members that fill leaves alone keep their defaults, and
        // nothing carries over from the row before.
        T item;
        fill(r, item);
        out.push_back(std::move(item));
    });
    // Sorting moves the elements, so pointers into out may be taken only after this function has
    // returned.
    std::sort(out.begin(), out.end(), [](const T& a, const T& b) { return a.name < b.name; });
}

// Columns are 0 name, 1 to 10 type, 11 null flag, then text pairs at 12 (default), 14 (check) and
// 16 (description). The name filter is needed beside the system flag, because the private RDB$n
// fields of user tables are not flagged as system objects.
void readDomains(CatalogueReader& cat, const CharSets& cs, Schema& s) {
    readNamed(cat,
              QStringLiteral("select f.rdb$field_name, ") + kTypeColumns +
                  QStringLiteral(", f.rdb$null_flag, ") + blobText("f.rdb$default_source") +
                  QStringLiteral(", ") + blobText("f.rdb$validation_source") +
                  QStringLiteral(", ") + blobText("f.rdb$description") +
                  QStringLiteral(" from rdb$fields f where ") + userObjects("f") +
                  QStringLiteral(" and (not f.rdb$field_name starting with 'RDB$')"),
              {}, s.domains, [&](const CatalogueRow& r, Domain& d) {
                  d.name = r.text(0);
                  // The domain's own name is passed on because array bounds are stored under the
                  // name of the rdb$fields row.
                  d.type = readType(r, 1, cs, d.name);
                  d.notNull = !r.isNull(11) && r.integer(11) != 0;
                  d.defaultSource = pairText(r, 12);
                  d.validationSource = pairText(r, 14);
                  d.description = pairText(r, 16);
              });
}

// Points into Schema::tables and Schema::views, so neither vector may grow, shrink or be sorted
// again while an index is in use.
struct RelationIndex {
    QHash<QString, Table*> tables;
    QHash<QString, View*> views;
};

// A row callback for rows about a table (its name in column 0); rows of relations
// that are not listed tables are passed over.
template <typename Fn> CatalogueReader::RowFn forTable(const RelationIndex& ix, Fn fn) {
    // The index is held by reference and fn by copy, so the callback must not be kept longer than
    // the index lives.
    return [&ix, fn](const CatalogueRow& r) {
        if (Table* t = ix.tables.value(r.text(0)))
            fn(*t, r);
    };
}

// only: one relation by name, "" for all.
void readRelations(CatalogueReader& cat, const ExtractKinds& k, Schema& s, RelationIndex& ix,
                   const QString& only = {}) {
    // With a name given, the system flag test gives way to the name test, so a system table can be
    // read by name as well. Columns 4 and 5 are the view source pair, 6 and 7 the description
    // pair.
    cat.forEachRow(
        QStringLiteral("select r.rdb$relation_name, r.rdb$owner_name, r.rdb$relation_type, "
                       "r.rdb$external_file, ") +
            blobText("r.rdb$view_source", 8000) + QStringLiteral(", ") +
            blobText("r.rdb$description") + QStringLiteral(" from rdb$relations r where ") +
            (only.isEmpty() ? userObjects("r") : QStringLiteral("r.rdb$relation_name = ?")),
        only.isEmpty() ? QVariantList() : QVariantList{only}, [&](const CatalogueRow& r) {
            // A relation is a view when either half of its source pair is set; the relation type
            // is not consulted. An unwanted view has to leave here, inside the branch, or it would
            // be taken for a table.
            if (!r.isNull(4) || !r.isNull(5)) {
                if (!k.Views)
                    return;
                View v;
                v.name = r.text(0);
                v.owner = r.text(1);
                v.source = pairText(r, 4);
                v.description = pairText(r, 6);
                s.views.push_back(std::move(v));
            } else if (k.Tables) {
                Table t;
                t.name = r.text(0);
                t.owner = r.text(1);
                t.description = pairText(r, 6);
                const int type = r.integer(2);
                // 4 and 5 are Firebird's relation types for global temporary tables that preserve
                // or delete their rows on commit. Other values count as persistent.
                t.kind = type == 4   ? TableKind::TemporaryPreserve
                         : type == 5 ? TableKind::TemporaryDelete
                                     : TableKind::Persistent;
                // A file name decides over the relation type, so it is tested last and replaces
                // the kind chosen above.
                if (!r.text(3).isEmpty()) {
                    t.kind = TableKind::External;
                    t.externalFile = r.text(3);
                }
                s.tables.push_back(std::move(t));
            }
        });
    // Sorted here: an order by would make the server sort the wide rows.
    auto byName = [](const auto& a, const auto& b) { return a.name < b.name; };
    std::sort(s.tables.begin(), s.tables.end(), byName);
    std::sort(s.views.begin(), s.views.end(), byName);
    // The pointers are taken only now, since push_back and the sorts above would have moved the
    // tables away from under earlier ones.
    for (Table& t : s.tables)
        ix.tables.insert(t.name, &t);
    for (View& v : s.views)
        ix.views.insert(v.name, &v);
}

// What a column takes from its field (domain) row.
struct FieldRow {
    ColumnType type;
    bool notNull = false;
    // Kept apart from charSetId because 0 is a valid character set id and could not stand for
    // null.
    bool hasCharSet = false;
    int charSetId = 0;
    int collationId = 0;
    QString computedSource;
};

// Columns are read as two plain scans joined here: joining rdb$relation_fields to
// rdb$fields, rdb$relations and rdb$generators in the query costs an index look-up per
// column and row each, several times the cost of the scans themselves.
void readColumns(CatalogueReader& cat, const CharSets& cs, RelationIndex& ix,
                 const QString& only = {}) {
    // Keyed by field name, which a column refers to as its field source. For a single relation the
    // join returns a shared domain once for each column that uses it; insert then merely replaces
    // the entry with the same values.
    QHash<QString, FieldRow> fields;
    cat.forEachRow(QStringLiteral("select f.rdb$field_name, f.rdb$null_flag, ") + kTypeColumns +
                       QStringLiteral(", ") + blobText("f.rdb$computed_source") +
                       QStringLiteral(" from rdb$fields f") +
                       // One relation's fields only: a scan of them all would cost more
                       // than the rest of reading one relation.
                       (only.isEmpty() ? QString()
                                       : QStringLiteral(" join rdb$relation_fields rf on "
                                                        "rf.rdb$field_source = f.rdb$field_name "
                                                        "where rf.rdb$relation_name = ?")),
                   only.isEmpty() ? QVariantList() : QVariantList{only},
                   [&](const CatalogueRow& r) {
                       // Columns are 0 name, 1 null flag, 2 to 11 type, 12 and 13 computed source.
                       // Columns 9 and 10 are the character set and collation ids inside the type
                       // block, kept as numbers because they are compared with the column's own
                       // collation id further down.
                       FieldRow f;
                       f.type = readType(r, 2, cs, r.text(0));
                       f.notNull = !r.isNull(1) && r.integer(1) != 0;
                       f.hasCharSet = !r.isNull(9);
                       f.charSetId = r.integer(9);
                       f.collationId = r.integer(10);
                       f.computedSource = pairText(r, 12);
                       fields.insert(r.text(0), f);
                   });
    // Column has no position member, so positions are kept here under "relation.column" until the
    // sort at the end of the function.
    QHash<QString, int> positions;
    QHash<QString, QString> identityGenerators; // generator -> "relation.column"
    cat.forEachRow(
        QStringLiteral("select rf.rdb$relation_name, rf.rdb$field_name, rf.rdb$field_source, "
                       "rf.rdb$null_flag, rf.rdb$field_position, rf.rdb$collation_id, "
                       "rf.rdb$identity_type, rf.rdb$generator_name, ") +
            blobText("rf.rdb$default_source") + QStringLiteral(", ") +
            blobText("rf.rdb$description") + QStringLiteral(" from rdb$relation_fields rf where ") +
            (only.isEmpty() ? userObjects("rf") : QStringLiteral("rf.rdb$relation_name = ?")),
        only.isEmpty() ? QVariantList() : QVariantList{only}, [&](const CatalogueRow& r) {
            const QString relation = r.text(0);
            Table* table = ix.tables.value(relation);
            // Tables are looked up first and views only if that fails. A row that matches neither
            // belongs to a relation readRelations did not keep.
            View* view = table ? nullptr : ix.views.value(relation);
            if (!table && !view)
                return;
            const QString source = r.text(2);
            const FieldRow field = fields.value(source);
            Column c;
            c.name = r.text(1);
            c.type = field.type;
            c.description = pairText(r, 10);
            c.source = source;
            const bool columnNotNull = !r.isNull(3) && r.integer(3) != 0;
            // This looks at both declarations, whereas notNull records what the column itself has
            // to say. A column without its own flag over a not null user domain ends up with
            // nullable false and notNull false.
            c.nullable = !columnNotNull && !field.notNull;
            positions.insert(relation + QLatin1Char('.') + c.name, r.integer(4));
            // A view column takes just its name, type, source, description and nullability; the
            // defaults, collations and identity handled below are for tables.
            if (view) {
                view->columns.push_back(std::move(c));
                return;
            }
            // Over a user domain the column records only what it adds to the domain. With
            // collation 2 on both sides nothing is noted; with 0 on the domain and 2 on the
            // column, the name of collation 2 goes into c.collation.
            if (!isSystemDomain(source)) {
                c.domain = source;
                c.notNull = columnNotNull;
                if (!r.isNull(5) && r.integer(5) != field.collationId)
                    c.collation = cs.collation(field.charSetId, r.integer(5));
            } else {
                // A private field is part of the column itself, so both null flags merge into one,
                // and the column's collation replaces the one readType took from the field.
                c.notNull = columnNotNull || field.notNull;
                if (!r.isNull(5) && field.hasCharSet)
                    c.type.collation = cs.collation(field.charSetId, r.integer(5));
            }
            c.defaultSource = pairText(r, 8);
            c.computedSource = field.computedSource;
            if (!c.computedSource.isEmpty()) {
                // Without a declared type the engine keeps the expression's own: a scaled
                // number without numeric/decimal sub-type, or text with the collation of
                // the expression (a declared type cannot take one).
                const ColumnType& t = c.type;
                // 7, 8 and 16 are smallint, integer and bigint. A bigint with scale -2 and
                // sub-type 0 therefore counts as having no declared type, while the same with
                // sub-type 1, a numeric, counts as declared.
                const bool exact = t.fieldType == 7 || t.fieldType == 8 || t.fieldType == 16;
                c.computedTyped = !((exact && t.scale < 0 && t.subType == 0) ||
                                    (field.hasCharSet && !t.collation.isEmpty()));
            }
            // The null test is what tells an ordinary column, which keeps identity at -1, from an
            // identity of type 0, "always".
            if (!r.isNull(6)) {
                c.identity = r.integer(6);
                c.identityGenerator = r.text(7);
                identityGenerators.insert(c.identityGenerator,
                                          relation + QLatin1Char('.') + c.name);
            }
            table->columns.push_back(std::move(c));
        });
    // Start values need a further scan, made only when an identity column turned up. It carries no
    // user object filter, because the generators behind identity columns have system flag 6 and
    // would be filtered out.
    if (!identityGenerators.isEmpty()) {
        QHash<QString, qint64> starts; // "relation.column" -> start value
        cat.forEachRow(QStringLiteral("select g.rdb$generator_name, g.rdb$initial_value "
                                      "from rdb$generators g"),
                       [&](const CatalogueRow& r) {
                           const auto at = identityGenerators.constFind(r.text(0));
                           if (at != identityGenerators.cend())
                               starts.insert(*at, r.value(1).toLongLong());
                       });
        // A column whose generator was not found gets 0, the value QHash returns for an absent
        // key.
        for (Table* t : std::as_const(ix.tables))
            for (Column& c : t->columns)
                if (c.identity >= 0)
                    c.identityStart = starts.value(t->name + QLatin1Char('.') + c.name);
    }
    auto sortColumns = [&](const QString& relation, std::vector<Column>& columns) {
        // The query asks for no order, so the columns are put into rdb$field_position order here.
        // The sort is stable, so equal positions keep the order in which they were read.
        std::stable_sort(columns.begin(), columns.end(), [&](const Column& a, const Column& b) {
            return positions.value(relation + QLatin1Char('.') + a.name) <
                   positions.value(relation + QLatin1Char('.') + b.name);
        });
    };
    for (Table* t : std::as_const(ix.tables))
        sortColumns(t->name, t->columns);
    for (View* v : std::as_const(ix.views))
        sortColumns(v->name, v->columns);
}

// Plain scans joined here, as for columns: an index look-up per row in the server costs
// more than reading the few extra rows of the system tables.
void readKeysAndIndexes(CatalogueReader& cat, RelationIndex& ix) {
    // Segments of all indexes are read, also those of tables not in ix, because a foreign key
    // needs the fields of the index it refers to.
    QHash<QString, std::vector<std::pair<int, QString>>> positioned;
    cat.forEachRow(QStringLiteral("select s.rdb$index_name, s.rdb$field_name, "
                                  "s.rdb$field_position from rdb$index_segments s"),
                   [&](const CatalogueRow& r) {
                       positioned[r.text(0)].emplace_back(r.integer(2), r.text(1));
                   });
    QHash<QString, QStringList> segments;
    for (auto it = positioned.begin(); it != positioned.end(); ++it) {
        // Pairs compare by position first, so (1, B) and (0, A) come out as A, B.
        std::sort(it->begin(), it->end());
        QStringList& fields = segments[it.key()];
        for (const auto& segment : *it)
            fields.append(segment.second);
    }
    struct IndexRow {
        QString relation;
        bool descending = false;
        QString foreignKey; // the referenced (primary or unique) index
    };
    // Holds all indexes by name, separately from Table::indexes, so that a constraint can follow
    // its foreign key to an index of another table.
    QHash<QString, IndexRow> indexRows;
    cat.forEachRow(QStringLiteral("select i.rdb$relation_name, i.rdb$index_name, "
                                  "i.rdb$unique_flag, i.rdb$index_type, i.rdb$index_inactive, "
                                  "i.rdb$foreign_key, ") +
                       blobText("i.rdb$expression_source") + QStringLiteral(", ") +
                       blobText("i.rdb$description") + QStringLiteral(" from rdb$indices i"),
                   [&](const CatalogueRow& r) {
                       const QString name = r.text(1);
                       // Stored before the table is checked: a foreign key may refer to a relation
                       // that is not listed, and its name would otherwise be lost.
                       indexRows.insert(name, {r.text(0), r.integer(3) == 1, r.text(5)});
                       Table* t = ix.tables.value(r.text(0));
                       if (!t)
                           return;
                       Index index;
                       index.name = name;
                       index.unique = r.integer(2) == 1;
                       index.descending = r.integer(3) == 1;
                       index.inactive = r.integer(4) == 1;
                       index.expressionSource = pairText(r, 6);
                       // An index without segment rows, such as one on an expression, gets an
                       // empty list here and is described by expressionSource.
                       index.fields = segments.value(index.name);
                       index.description = pairText(r, 8);
                       t->indexes.push_back(std::move(index));
                   });
    // Only foreign keys have rows here; the constraint name links them to the rows of the next
    // query.
    QHash<QString, std::pair<QString, QString>> rules; // constraint -> (update, delete)
    cat.forEachRow(QStringLiteral("select rdb$constraint_name, rdb$update_rule, "
                                  "rdb$delete_rule from rdb$ref_constraints"),
                   [&](const CatalogueRow& r) {
                       rules.insert(r.text(0), {r.text(1), r.text(2)});
                   });
    cat.forEachRow(
        QStringLiteral("select rc.rdb$relation_name, rc.rdb$constraint_name, "
                       "rc.rdb$constraint_type, rc.rdb$index_name from rdb$relation_constraints rc "
                       "where rc.rdb$constraint_type in ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY')"),
        forTable(ix, [&](Table& t, const CatalogueRow& r) {
            Constraint c;
            c.name = r.text(1);
            const QString type = r.text(2);
            // Falling through to ForeignKey is right only because the where clause admits just
            // these three types. A type added there needs its own case here.
            c.kind = type == QLatin1String("PRIMARY KEY") ? ConstraintKind::PrimaryKey
                     : type == QLatin1String("UNIQUE")    ? ConstraintKind::Unique
                                                          : ConstraintKind::ForeignKey;
            c.indexName = r.text(3);
            const IndexRow index = indexRows.value(c.indexName);
            c.descending = index.descending;
            c.fields = segments.value(c.indexName);
            // The target is found in two steps: the constraint's own index names the referenced
            // index, and that one gives the table and its fields. If the key's index refers to
            // PK_ORDERS, refTable is the relation PK_ORDERS belongs to and refFields are its
            // segments.
            if (c.kind == ConstraintKind::ForeignKey) {
                const auto rule = rules.value(c.name);
                c.updateRule = rule.first;
                c.deleteRule = rule.second;
                c.refTable = indexRows.value(index.foreignKey).relation;
                c.refFields = segments.value(index.foreignKey);
            }
            t.constraints.push_back(std::move(c));
        }));
    // Firebird backs a check constraint with a before insert trigger and a before update trigger
    // holding the same source. Asking for type 1, before insert, yields each check once.
    cat.forEachRow(QStringLiteral("select rc.rdb$relation_name, rc.rdb$constraint_name, ") +
                       blobText("t.rdb$trigger_source") +
                       QStringLiteral(" from rdb$relation_constraints rc "
                                      "join rdb$check_constraints cc on cc.rdb$constraint_name = "
                                      "rc.rdb$constraint_name join rdb$triggers t on "
                                      "t.rdb$trigger_name = cc.rdb$trigger_name "
                                      "where rc.rdb$constraint_type = 'CHECK' and "
                                      "t.rdb$trigger_type = 1"),
                   forTable(ix, [&](Table& t, const CatalogueRow& r) {
                       Constraint c;
                       c.name = r.text(1);
                       c.kind = ConstraintKind::Check;
                       c.checkSource = pairText(r, 2);
                       t.constraints.push_back(std::move(c));
                   }));
    // Not null constraints the user named (their field is the check's "trigger name").
    cat.forEachRow(QStringLiteral("select rc.rdb$relation_name, rc.rdb$constraint_name, "
                                  "cc.rdb$trigger_name from rdb$relation_constraints rc join "
                                  "rdb$check_constraints cc on cc.rdb$constraint_name = "
                                  "rc.rdb$constraint_name where rc.rdb$constraint_type = "
                                  "'NOT NULL' and rc.rdb$constraint_name not starting with "
                                  "'INTEG_'"),
                   forTable(ix, [&](Table& t, const CatalogueRow& r) {
                       // The columns have to be loaded by now, so readColumns must run before this
                       // function; with empty column lists the names would be dropped without any
                       // error.
                       for (Column& c : t.columns)
                           if (c.name == r.text(2))
                               c.notNullConstraint = r.text(1);
                   }));
    // Sorted last, when the constraints of both queries are in. Sorting inside a table leaves the
    // Table pointers of the index valid.
    for (Table* t : std::as_const(ix.tables)) {
        std::sort(t->constraints.begin(), t->constraints.end(), constraintLess);
        std::sort(t->indexes.begin(), t->indexes.end(),
                  [](const Index& a, const Index& b) { return a.name < b.name; });
    }
}

// Firebird 3's object types in rdb$dependencies.
constexpr int kObjRelation = 0;
constexpr int kObjView = 1;
constexpr int kObjTrigger = 2;    // also a check constraint's trigger
constexpr int kObjComputed = 3;   // a computed column's field, or a view column's expression
constexpr int kObjValidation = 4; // a domain's check
constexpr int kObjProcedure = 5;
constexpr int kObjIndexExpression = 6;
constexpr int kObjFunction = 15; // PSQL and external functions alike, packaged ones too

// Which views, computed columns and checks call routines, what views select from and
// what the routines' bodies select from, in one statement; runs after the relations and
// routines have been read. A routine called in a view's column list or in a computed
// column hangs on the column's field, one in a check on the check's trigger. Each row:
// 0 view, routine or relation, 1 its kind, 2 the column or check (else the object
// used), 3 the object used, 4 its kind.
void readDependencies(CatalogueReader& cat, Schema& s) {
    // These hashes point into the vectors of s, which must not change until the function ends. A
    // list that was not requested is empty, so rows about its objects find no owner and are passed
    // over.
    QHash<QString, Domain*> domains;
    for (Domain& d : s.domains)
        domains.insert(d.name, &d);
    QHash<QString, View*> views;
    for (View& v : s.views)
        views.insert(v.name, &v);
    QHash<QString, Table*> tables;
    for (Table& t : s.tables)
        tables.insert(t.name, &t);
    // The prefixes keep a procedure and a function of the same name apart.
    QHash<QString, QStringList*> routineUses;
    for (Procedure& p : s.procedures)
        routineUses.insert(QStringLiteral("P.") + p.name, &p.usesRelations);
    for (StoredFunction& f : s.storedFunctions)
        routineUses.insert(QStringLiteral("F.") + f.name, &f.usesRelations);
    // Lets through only names that are in this schema, which keeps system tables and kinds that
    // were not read out of the lists.
    auto isRelation = [&](const QString& name) {
        return views.contains(name) || tables.contains(name);
    };
    // The markers %1 to %8 are filled in the order of the arg calls, so that order fixes what each
    // one means. All branches must deliver the same five columns for the union. Being a union
    // without all, it also folds repeated rows, which arise because rdb$dependencies holds a row
    // for each field used.
    cat.forEachRow(
        QStringLiteral(
            "select d.rdb$dependent_name, d.rdb$dependent_type, d.rdb$depended_on_name, "
            "d.rdb$depended_on_name, d.rdb$depended_on_type from rdb$dependencies d where "
            "(d.rdb$dependent_type = %2 and d.rdb$depended_on_type in (%1, %2, %5, %6)) or "
            "(d.rdb$dependent_type in (%5, %6) and d.rdb$package_name is null and "
            "d.rdb$depended_on_type in (%1, %2)) "
            "union select rf.rdb$relation_name, %4, rf.rdb$field_name, "
            "d.rdb$depended_on_name, d.rdb$depended_on_type from rdb$dependencies d join "
            "rdb$relation_fields rf on rf.rdb$field_source = d.rdb$dependent_name where "
            "d.rdb$dependent_type = %4 and d.rdb$depended_on_type in (%5, %6) "
            "union select rc.rdb$relation_name, %3, rc.rdb$constraint_name, "
            "d.rdb$depended_on_name, d.rdb$depended_on_type from rdb$dependencies d join "
            "rdb$check_constraints cc on cc.rdb$trigger_name = d.rdb$dependent_name join "
            "rdb$relation_constraints rc on rc.rdb$constraint_name = cc.rdb$constraint_name "
            "where d.rdb$dependent_type = %3 and d.rdb$depended_on_type in (%1, %2, %5, %6) "
            "and rc.rdb$constraint_type = 'CHECK' "
            "union select d.rdb$dependent_name, %7, null, d.rdb$depended_on_name, "
            "d.rdb$depended_on_type from rdb$dependencies d where d.rdb$dependent_type = %7 "
            "and d.rdb$depended_on_type in (%5, %6) "
            "union select i.rdb$relation_name, %8, i.rdb$index_name, d.rdb$depended_on_name, "
            "d.rdb$depended_on_type from rdb$dependencies d join rdb$indices i on "
            "i.rdb$index_name = d.rdb$dependent_name where d.rdb$dependent_type = %8 and "
            "d.rdb$depended_on_type in (%5, %6)")
            .arg(kObjRelation)
            .arg(kObjView)
            .arg(kObjTrigger)
            .arg(kObjComputed)
            .arg(kObjProcedure)
            .arg(kObjFunction)
            .arg(kObjValidation)
            .arg(kObjIndexExpression),
        [&](const CatalogueRow& r) {
            const QString owner = r.text(0);
            const int kind = r.integer(1);
            const QString part = r.text(2);
            const QString on = r.text(3);
            const bool onRoutine = r.integer(4) == kObjProcedure || r.integer(4) == kObjFunction;
            // The kind is tested before views and tables are searched by name, because a domain or
            // routine may share its name with a relation and the hashes know only names.
            if (kind == kObjValidation) {
                if (Domain* d = domains.value(owner))
                    d->usesRoutines = true;
            } else if (kind == kObjProcedure || kind == kObjFunction) {
                const QString key =
                    (kind == kObjProcedure ? QStringLiteral("P.") : QStringLiteral("F.")) + owner;
                if (QStringList* used = routineUses.value(key); used && isRelation(on))
                    used->append(on);
            } else if (View* v = views.value(owner)) {
                // A routine merely sets the flag, while a relation goes into the list. The view's
                // own name is left out, so an order worked out from dependsOn never waits for the
                // view itself.
                if (onRoutine)
                    v->usesRoutines = true;
                else if (on != v->name && isRelation(on))
                    v->dependsOn.append(on);
            } else if (Table* t = tables.value(owner)) {
                // The kind says what part means: a column name for computed columns, an index name
                // for index expressions, and otherwise the name of the check constraint.
                if (kind == kObjComputed) {
                    for (Column& c : t->columns)
                        if (c.name == part)
                            c.usesRoutines = true;
                } else if (kind == kObjIndexExpression) {
                    for (Index& index : t->indexes)
                        if (index.name == part)
                            index.usesRoutines = true;
                } else {
                    for (Constraint& c : t->constraints)
                        if (c.name == part) {
                            // A check on ORDERS that queries CUSTOMERS gets CUSTOMERS in reads.
                            // Its own table is left out, and a name already noted is not added
                            // twice.
                            if (onRoutine)
                                c.usesRoutines = true;
                            else if (on != t->name && isRelation(on) && !c.reads.contains(on))
                                c.reads.append(on);
                        }
                }
            }
        });
    // The union promises no particular order, so sorting makes the lists come out the same from
    // one run to the next.
    for (View& v : s.views) {
        v.dependsOn.sort();
        v.dependsOn.removeDuplicates();
    }
    for (QStringList* used : std::as_const(routineUses)) {
        used->sort();
        used->removeDuplicates();
    }
}

// Every parameter query selects, in this order: 0 routine name, 1 parameter name,
// 2 0 input / 1 output, 3 field source, 4 null flag, 5 number, 6 collation id,
// 7 mechanism (1: "type of"), 8 relation and 9 field ("type of column"), 10 unused,
// 11-20 the type columns, 21-22 default source, 23-24 description.
const QString kParameterTail = kTypeColumns + QStringLiteral(", ") +
                               blobText("p.rdb$default_source") + QStringLiteral(", ") +
                               blobText("p.rdb$description");

// With the type block starting at 11, columns 18 and 19 are the character set and collation ids of
// the field, while column 6 is the parameter's own collation id. The collation tests below compare
// or combine these.
Parameter readParameter(const CatalogueRow& r, const CharSets& cs) {
    Parameter param;
    param.name = r.text(1);
    const QString source = r.text(3);
    param.type = readType(r, 11, cs, source);
    param.notNull = !r.isNull(4) && r.integer(4) != 0;
    param.defaultSource = pairText(r, 21);
    // The relation is tested first, since a "type of column" parameter has a field source as well
    // and would otherwise be taken for one over a domain whenever that column uses one.
    if (!r.text(8).isEmpty()) {
        param.relation = r.text(8);
        param.field = r.text(9);
    } else if (!isSystemDomain(source)) {
        param.domain = source;
        param.typeOf = r.integer(7) == 1;
        // Only a collation that differs from the domain's is recorded, as with table columns.
        if (!r.isNull(6) && r.integer(6) != r.integer(19))
            param.collation = cs.collation(r.integer(18), r.integer(6));
    } else if (!r.isNull(6) && !param.type.charSet.isEmpty()) {
        // Reached only when readType found a character set, so a collation id on a number or date
        // is ignored. The parameter's collation replaces the field's.
        param.type.collation = cs.collation(r.integer(18), r.integer(6));
    }
    param.description = pairText(r, 23);
    return param;
}

// The parameters of procedures or functions, in their number order.
template <typename Routine>
void readParameters(CatalogueReader& cat, const QString& sql, const QVariantList& params,
                    const CharSets& cs, std::vector<Routine>& routines) {
    // Points into routines, so the list has to be filled and sorted before this call. The
    // parameter queries do not filter out system routines themselves; their rows find no entry
    // here and are dropped.
    QHash<QString, Routine*> byName;
    for (Routine& routine : routines)
        byName.insert(routine.name, &routine);
    QHash<QString, int> numbers;
    cat.forEachRow(sql, params, [&](const CatalogueRow& r) {
        Routine* routine = byName.value(r.text(0));
        if (!routine)
            return;
        Parameter param = readParameter(r, cs);
        // Has to come before the push_back, which moves param and its name away.
        numbers.insert(routine->name + QLatin1Char('.') + param.name, r.integer(5));
        (r.integer(2) == 0 ? routine->inputs : routine->outputs).push_back(std::move(param));
    });
    for (Routine& routine : routines)
        for (auto* list : {&routine.inputs, &routine.outputs})
            std::sort(list->begin(), list->end(), [&](const Parameter& a, const Parameter& b) {
                // Inputs and outputs are sorted separately, so the stored numbers need to be in
                // order only within one list.
                return numbers.value(routine.name + QLatin1Char('.') + a.name) <
                       numbers.value(routine.name + QLatin1Char('.') + b.name);
            });
}

// only: one procedure by name, "" for all.
void readProcedures(CatalogueReader& cat, const CharSets& cs, Schema& s, const QString& only = {}) {
    const QVariantList params = only.isEmpty() ? QVariantList() : QVariantList{only};
    // Both queries below call their table p and both tables have this column, so one condition and
    // one parameter list serve the two. Renaming the alias in either query breaks the filter.
    const QString filter =
        only.isEmpty() ? QString() : QStringLiteral(" and p.rdb$procedure_name = ?");
    readNamed(cat,
              QStringLiteral("select p.rdb$procedure_name, p.rdb$owner_name, "
                             "p.rdb$procedure_type, ") +
                  blobText("p.rdb$procedure_source", 8000) + QStringLiteral(", ") +
                  blobText("p.rdb$description") + QStringLiteral(" from rdb$procedures p where ") +
                  userObjects("p") + QStringLiteral(" and p.rdb$package_name is null") + filter,
              params, s.procedures, [&](const CatalogueRow& r, Procedure& p) {
                  p.name = r.text(0);
                  p.owner = r.text(1);
                  // Type 1 marks a procedure that can be selected from; other values, such as 2
                  // for an executable one, give false.
                  p.selectable = r.integer(2) == 1;
                  p.source = pairText(r, 3);
                  p.description = pairText(r, 5);
              });
    // Runs after readNamed has sorted s.procedures. The join brings in the type columns of the
    // field behind each parameter, and the null fills column 10 so that kParameterTail begins at
    // 11.
    readParameters(
        cat,
        QStringLiteral("select p.rdb$procedure_name, p.rdb$parameter_name, "
                       "p.rdb$parameter_type, p.rdb$field_source, p.rdb$null_flag, "
                       "p.rdb$parameter_number, p.rdb$collation_id, p.rdb$parameter_mechanism, "
                       "p.rdb$relation_name, p.rdb$field_name, null, ") +
            kParameterTail +
            QStringLiteral(" from rdb$procedure_parameters p join rdb$fields f on "
                           "f.rdb$field_name = p.rdb$field_source where p.rdb$package_name "
                           "is null") +
            filter,
        params, cs, s.procedures);
}

// only: one package by name, "" for all.
void readPackages(CatalogueReader& cat, Schema& s, const QString& only = {}) {
    // The alias p stands for a different table in each query part below, but all of them have
    // rdb$package_name, so the same text fits everywhere.
    const QString filter =
        only.isEmpty() ? QString() : QStringLiteral(" and p.rdb$package_name = ?");
    readNamed(cat,
              QStringLiteral("select p.rdb$package_name, p.rdb$owner_name, ") +
                  blobText("p.rdb$package_header_source", 8000) + QStringLiteral(", ") +
                  blobText("p.rdb$package_body_source", 8000) + QStringLiteral(", ") +
                  blobText("p.rdb$description") + QStringLiteral(" from rdb$packages p where ") +
                  userObjects("p") + filter,
              only.isEmpty() ? QVariantList() : QVariantList{only}, s.packages,
              [&](const CatalogueRow& r, Package& p) {
                  p.name = r.text(0);
                  p.owner = r.text(1);
                  p.headerSource = pairText(r, 2);
                  p.bodySource = pairText(r, 4);
                  p.description = pairText(r, 6);
              });
    // Without packages there is nothing to attach descriptions to, so the second query is skipped.
    if (s.packages.empty())
        return;
    QHash<QString, Package*> byName;
    for (Package& p : s.packages)
        byName.insert(p.name, &p);
    // Only routines and parameters with a description come back. The filter is inserted into all
    // four parts and brings a question mark each time, so the name is bound four times; without a
    // name there are neither marks nor values. The braces fill Package::Comment by position.
    cat.forEachRow(
        QStringLiteral(
            "select p.rdb$package_name, 'procedure', p.rdb$procedure_name, null, p.rdb$description "
            "from rdb$procedures p where p.rdb$package_name is not null and p.rdb$description is "
            "not null%1 union all select p.rdb$package_name, 'parameter', p.rdb$procedure_name, "
            "p.rdb$parameter_name, p.rdb$description from rdb$procedure_parameters p where "
            "p.rdb$package_name is not null and p.rdb$description is not null%1 union all select "
            "p.rdb$package_name, 'function', p.rdb$function_name, null, p.rdb$description from "
            "rdb$functions p where p.rdb$package_name is not null and p.rdb$description is not "
            "null%1 union all select p.rdb$package_name, 'function parameter', "
            "p.rdb$function_name, "
            "p.rdb$argument_name, p.rdb$description from rdb$function_arguments p where "
            "p.rdb$package_name is not null and p.rdb$description is not null and "
            "p.rdb$argument_name is not null%1")
            .arg(filter),
        only.isEmpty() ? QVariantList() : QVariantList{only, only, only, only},
        [&](const CatalogueRow& r) {
            if (Package* p = byName.value(r.text(0)))
                p->comments.push_back({r.text(1), r.text(2), r.text(3), r.text(4)});
        });
    // A union all has no fixed order. The kinds compare as text, so "function" comes first, then
    // "function parameter", "parameter" and "procedure", each sorted by routine and parameter.
    for (Package& p : s.packages)
        std::sort(p.comments.begin(), p.comments.end(), [](const auto& a, const auto& b) {
            return std::tie(a.kind, a.routine, a.parameter) <
                   std::tie(b.kind, b.routine, b.parameter);
        });
}

// only: one trigger by name, "" for all.
void readTriggers(CatalogueReader& cat, Schema& s, const QString& only = {}) {
    // Column 4 is a null filler, which is why the inactive flag is 5 and the text pairs start at 6
    // and 8. With a name given, the system flag is not tested.
    readNamed(cat,
              QStringLiteral("select t.rdb$trigger_name, t.rdb$relation_name, "
                             "t.rdb$trigger_sequence, t.rdb$trigger_type, null, "
                             "t.rdb$trigger_inactive, ") +
                  blobText("t.rdb$trigger_source", 8000) + QStringLiteral(", ") +
                  blobText("t.rdb$description") + QStringLiteral(" from rdb$triggers t where ") +
                  (only.isEmpty() ? userObjects("t") : QStringLiteral("t.rdb$trigger_name = ?")),
              only.isEmpty() ? QVariantList() : QVariantList{only}, s.triggers,
              [&](const CatalogueRow& r, Trigger& t) {
                  t.name = r.text(0);
                  t.relation = r.text(1);
                  t.position = r.integer(2);
                  // Read as 64 bits because the type of a DDL trigger packs its events as bits
                  // that can lie above the 32nd.
                  t.type = r.value(3).toLongLong();
                  t.source = pairText(r, 6);
                  t.inactive = r.integer(5) == 1;
                  t.description = pairText(r, 8);
              });
}

// These lists come sorted from the server through order by. The braces fill the structs by
// position, so a member inserted in the middle of Generator or DbException would shift the values.
void readSmallKinds(CatalogueReader& cat, const ExtractKinds& k, Schema& s) {
    if (k.Generators)
        cat.forEachRow(QStringLiteral("select g.rdb$generator_name, g.rdb$initial_value, "
                                      "g.rdb$generator_increment, g.rdb$description "
                                      "from rdb$generators g where ") +
                           userObjects("g") + QStringLiteral(" order by g.rdb$generator_name"),
                       [&](const CatalogueRow& r) {
                           // A null increment is read as 1. The start value is taken as 64 bits,
                           // and the current value stays unset until readGeneratorValues.
                           s.generators.push_back({r.text(0), r.value(1).toLongLong(),
                                                   r.isNull(2) ? 1 : r.integer(2), r.text(3)});
                       });
    if (k.Exceptions)
        cat.forEachRow(QStringLiteral("select e.rdb$exception_name, e.rdb$message, "
                                      "e.rdb$description from rdb$exceptions e where ") +
                           userObjects("e") + QStringLiteral(" order by e.rdb$exception_name"),
                       [&](const CatalogueRow& r) {
                           s.exceptions.push_back({r.text(0), r.text(1), r.text(2)});
                       });
}

// The current values of the user's sequences and of the identity columns' own ones
// (system flag 6), in one statement: the server reads each with gen_id(name, 0). A
// sequence the user may not use is left out (its value is then not written).
void readGeneratorValues(CatalogueReader& cat, Schema& s) {
    QHash<QString, qint64> values;
    // The block builds one statement for each sequence. Quotes in a name are doubled, so a"b is
    // addressed as "a""b", and trailing padding is trimmed first. The inner block catches the
    // error of a single sequence, leaves val null and lets the loop go on; the test before suspend
    // then omits that row. Adding 0 reads the value without advancing the sequence.
    cat.forEachRow(
        QStringLiteral(
            "execute block returns (name type of column rdb$generators.rdb$generator_name, "
            "val bigint) as begin for select g.rdb$generator_name from rdb$generators g "
            "where ") +
            userObjects("g") +
            QStringLiteral(
                " or g.rdb$system_flag = 6 into :name do begin val = null; begin execute "
                "statement 'select gen_id(\"' || replace(trim(trailing from name), '\"', "
                "'\"\"') || '\", 0) from rdb$database' into :val; when any do val = null; "
                "end if (val is not null) then suspend; end end"),
        [&](const CatalogueRow& r) { values.insert(r.text(0), r.value(1).toLongLong()); });
    // A current value of 0 could also mean that nothing was read, so hasCurrentValue tells the two
    // apart.
    for (Generator& g : s.generators) {
        g.hasCurrentValue = values.contains(g.name);
        g.currentValue = values.value(g.name);
    }
    // Identity columns find their value through the generator name stored by readColumns, so the
    // tables have to be read before this function runs.
    for (Table& t : s.tables)
        for (Column& c : t.columns)
            if (c.identity >= 0 && values.contains(c.identityGenerator)) {
                c.hasIdentityValue = true;
                c.identityValue = values.value(c.identityGenerator);
            }
}

// External functions (legacy flag 1) and PSQL functions; package functions and
// functions of other engines (UDR) are left out. only: one function by name, "" for all.
void readFunctions(CatalogueReader& cat, const CharSets& cs, Schema& s, const QString& only = {}) {
    const QVariantList params = only.isEmpty() ? QVariantList() : QVariantList{only};
    // Serves the two queries that call rdb$functions f. The parameter query at the end cannot use
    // it, because f is rdb$fields there, and so writes its own condition.
    const QString filter =
        only.isEmpty() ? QString() : QStringLiteral(" and f.rdb$function_name = ?");
    // The description pair takes columns 4 and 5, so the legacy flag is 6, the owner 7, the
    // deterministic flag 8 and the source pair 9 and 10.
    cat.forEachRow(QStringLiteral("select f.rdb$function_name, f.rdb$module_name, "
                                  "f.rdb$entrypoint, f.rdb$return_argument, ") +
                       blobText("f.rdb$description") +
                       QStringLiteral(", f.rdb$legacy_flag, f.rdb$owner_name, "
                                      "f.rdb$deterministic_flag, ") +
                       blobText("f.rdb$function_source", 8000) +
                       QStringLiteral(" from rdb$functions f where ") + userObjects("f") +
                       QStringLiteral(" and f.rdb$package_name is null and (f.rdb$legacy_flag "
                                      "= 1 or f.rdb$engine_name is null)") +
                       filter,
                   params, [&](const CatalogueRow& r) {
                       // A database from before Firebird 3 may leave the flag NULL
                       // on its external functions; they name a module.
                       if (r.integer(6) == 1 || (r.isNull(6) && !r.text(1).isEmpty())) {
                           ExternalFunction f;
                           f.name = r.text(0);
                           f.moduleName = r.text(1);
                           f.entryPoint = r.text(2);
                           f.returnArgument = r.integer(3);
                           f.description = pairText(r, 4);
                           s.functions.push_back(std::move(f));
                       } else {
                           // What is left has neither an engine name nor a module to load, which
                           // makes it a PSQL function. Its parameters follow at the end of this
                           // function.
                           StoredFunction f;
                           f.name = r.text(0);
                           f.owner = r.text(7);
                           f.deterministic = r.integer(8) == 1;
                           f.source = pairText(r, 9);
                           f.description = pairText(r, 4);
                           s.storedFunctions.push_back(std::move(f));
                       }
                   });
    auto byName = [](const auto& a, const auto& b) { return a.name < b.name; };
    std::sort(s.functions.begin(), s.functions.end(), byName);
    std::sort(s.storedFunctions.begin(), s.storedFunctions.end(), byName);
    // Made after the sort, which would move the functions away from under the pointers. PSQL
    // functions are not in this hash, so the arguments read next cannot reach them.
    QHash<QString, ExternalFunction*> external;
    for (ExternalFunction& f : s.functions)
        external.insert(f.name, &f);
    // The constant zeros fill the places of segment length, collation id and dimensions, so
    // readType finds its ten columns from 3 on, names no collation and asks for no bounds.
    // Arguments are appended as they arrive, so the order by position is what sorts them.
    cat.forEachRow(
        QStringLiteral("select a.rdb$function_name, a.rdb$argument_position, a.rdb$mechanism, "
                       "a.rdb$field_type, a.rdb$field_sub_type, a.rdb$field_length, "
                       "a.rdb$field_scale, a.rdb$field_precision, a.rdb$character_length, 0, "
                       "a.rdb$character_set_id, 0, 0 from rdb$function_arguments a join "
                       "rdb$functions f on f.rdb$function_name = a.rdb$function_name where ") +
            userObjects("f") +
            QStringLiteral(" and (f.rdb$legacy_flag = 1 or (f.rdb$legacy_flag is null and "
                           "f.rdb$module_name is not null)) and f.rdb$package_name is null and "
                           "a.rdb$package_name is null") +
            filter + QStringLiteral(" order by a.rdb$function_name, a.rdb$argument_position"),
        params, [&](const CatalogueRow& r) {
            ExternalFunction* f = external.value(r.text(0));
            if (!f)
                return;
            FunctionArgument a;
            a.position = r.integer(1);
            a.mechanism = r.integer(2);
            a.type = readType(r, 3, cs);
            f->arguments.push_back(std::move(a));
        });
    // The rest concerns PSQL functions only. In the query below iif yields the 0 or 1
    // readParameters expects for input and output: with return position 0, argument 0 goes to
    // outputs and arguments 1 and 2 go to inputs.
    if (s.storedFunctions.empty())
        return;
    // The return value is the argument at the return position (0, nameless).
    readParameters(
        cat,
        QStringLiteral("select p.rdb$function_name, p.rdb$argument_name, "
                       "iif(p.rdb$argument_position = fn.rdb$return_argument, 1, 0), "
                       "p.rdb$field_source, p.rdb$null_flag, p.rdb$argument_position, "
                       "p.rdb$collation_id, p.rdb$argument_mechanism, p.rdb$relation_name, "
                       "p.rdb$field_name, null, ") +
            kParameterTail +
            QStringLiteral(" from rdb$function_arguments p join rdb$functions fn on "
                           "fn.rdb$function_name = p.rdb$function_name and fn.rdb$package_name "
                           "is null join rdb$fields f on f.rdb$field_name = p.rdb$field_source "
                           "where p.rdb$package_name is null") +
            (only.isEmpty() ? QString() : QStringLiteral(" and p.rdb$function_name = ?")),
        params, cs, s.storedFunctions);
}

// The base collation is matched by name and character set, and the left join keeps a collation for
// which no base row is found. The final sort is stable over readNamed's name order, so ids 125,
// 126 and 126 come out as both 126s by name and then 125.
void readCollations(CatalogueReader& cat, Schema& s) {
    readNamed(cat,
              QStringLiteral("select c.rdb$collation_name, cs.rdb$character_set_name, "
                             "c.rdb$collation_id, "
                             "c.rdb$base_collation_name, c.rdb$collation_attributes, "
                             "b.rdb$collation_attributes, c.rdb$specific_attributes, "
                             "c.rdb$description from rdb$collations c join rdb$character_sets cs "
                             "on cs.rdb$character_set_id = c.rdb$character_set_id left join "
                             "rdb$collations b on b.rdb$collation_name = c.rdb$base_collation_name "
                             "and b.rdb$character_set_id = c.rdb$character_set_id where ") +
                  userObjects("c"),
              {}, s.collations, [&](const CatalogueRow& r, Collation& c) {
                  c.name = r.text(0);
                  c.charSet = r.text(1);
                  c.id = r.integer(2);
                  c.base = r.text(3);
                  c.attributes = r.integer(4);
                  c.baseAttributes = r.integer(5);
                  c.specificAttributes = r.text(6);
                  c.description = r.text(7);
              });
    // Made again in the same order, they get the same numbers (counting down from 126).
    std::stable_sort(s.collations.begin(), s.collations.end(),
                     [](const Collation& a, const Collation& b) { return a.id > b.id; });
}

// Roles, and the privileges given on user objects by anyone but to themselves (an
// owner's own privileges come with the object).
void readPrivileges(CatalogueReader& cat, Schema& s) {
    readNamed(cat,
              QStringLiteral("select r.rdb$role_name, r.rdb$description from rdb$roles r where ") +
                  userObjects("r"),
              {}, s.roles, [&](const CatalogueRow& r, Role& role) {
                  role.name = r.text(0);
                  role.description = r.text(1);
              });
    // Owners by object type as rdb$user_privileges numbers them (views count as 0).
    QHash<QString, QString> owners;
    // The number in each part must equal the rdb$object_type its privileges carry: 0 relation, 5
    // procedure, 7 exception, 13 role, 14 sequence, 15 function, 18 package. A single arg call
    // fills %1 in all parts, so each one has to use the alias r.
    cat.forEachRow(
        QStringLiteral("select 0, r.rdb$relation_name, r.rdb$owner_name from rdb$relations r "
                       "where %1 union all select 5, r.rdb$procedure_name, r.rdb$owner_name from "
                       "rdb$procedures r where %1 and r.rdb$package_name is null union all "
                       "select 15, r.rdb$function_name, r.rdb$owner_name from rdb$functions r "
                       "where %1 and r.rdb$package_name is null union all select 18, "
                       "r.rdb$package_name, r.rdb$owner_name from rdb$packages r where %1 union "
                       "all select 14, r.rdb$generator_name, r.rdb$owner_name from "
                       "rdb$generators r where %1 union all select 7, r.rdb$exception_name, "
                       "r.rdb$owner_name from rdb$exceptions r where %1 union all select 13, "
                       "r.rdb$role_name, r.rdb$owner_name from rdb$roles r where %1")
            .arg(userObjects("r")),
        [&](const CatalogueRow& r) {
            // The type is part of the key, as in "0.ORDERS", so a table and a procedure of the
            // same name keep their own owners.
            owners.insert(QString::number(r.integer(0)) + QLatin1Char('.') + r.text(1), r.text(2));
        });
    cat.forEachRow(
        kPrivilegeColumns + QStringLiteral(" from rdb$user_privileges p where p.rdb$grantor is not "
                                           "null and p.rdb$user <> p.rdb$grantor"),
        [&](const CatalogueRow& r) {
            Privilege p = privilegeOf(r);
            const auto owner =
                owners.constFind(QString::number(p.objectType) + QLatin1Char('.') + p.object);
            // Objects without an entry are system objects or of a type not listed above;
            // privileges on them are left out.
            if (owner == owners.cend())
                return;
            // A grant made by the owner is stored with an empty grantor, as Privilege defines it.
            // Another grantor's name is kept.
            p.grantor = p.grantor == *owner ? QString() : p.grantor;
            s.privileges.push_back(std::move(p));
        });
    // Groups the privileges by object, then by privilege letter, column and grantee, whatever
    // order the server returned. The letter is compared by its character code.
    auto key = [](const Privilege& p) {
        return std::make_tuple(p.objectType, p.object, p.privilege.unicode(), p.field,
                               p.granteeType, p.grantee);
    };
    std::sort(s.privileges.begin(), s.privileges.end(),
              [&](const Privilege& a, const Privilege& b) { return key(a) < key(b); });
}

} // namespace

// A select list without a from clause: the caller appends its own source and conditions and must
// give rdb$user_privileges the alias p. privilegeOf reads these eight columns by number, so the
// two have to change together.
const QString kPrivilegeColumns =
    QStringLiteral("select p.rdb$user, p.rdb$user_type, p.rdb$privilege, p.rdb$relation_name, "
                   "p.rdb$object_type, p.rdb$field_name, p.rdb$grant_option, p.rdb$grantor");

Privilege privilegeOf(const CatalogueRow& r) {
    Privilege p;
    p.grantee = r.text(0);
    p.granteeType = r.integer(1);
    // The first letter is the privilege. An empty text gives a null QChar, since at(0) may not be
    // called on an empty string.
    p.privilege = r.text(2).isEmpty() ? QChar() : r.text(2).at(0);
    p.object = r.text(3);
    p.objectType = r.integer(4);
    p.field = r.text(5);
    p.grantOption = r.integer(6);
    p.grantor = r.text(7);
    return p;
}

// readPackages fills a whole Schema, so a scratch one is used and its only package moved out. The
// name must not be empty: that would read all packages and return the first by name.
std::optional<Package> readPackage(CatalogueReader& cat, const QString& name) {
    Schema s;
    readPackages(cat, s, name);
    if (s.packages.empty())
        return std::nullopt;
    return std::move(s.packages.front());
}

Schema readSchema(CatalogueReader& cat, const ExtractKinds& k, bool generatorValues) {
    Schema s;
    cat.forEachRow(
        QStringLiteral("select rdb$character_set_name, rdb$description from rdb$database"),
        [&](const CatalogueRow& r) {
            s.defaultCharSet = r.text(0);
            s.description = r.text(1);
        });
    // Loaded before the first reader that handles types, because load is what lets the getters
    // work without a look-up reader.
    CharSets cs;
    cs.load(cat);
    // Collations are read along with the kinds whose types can name one.
    if (k.Domains || k.Tables || k.StoredProcedures || k.UDFs)
        readCollations(cat, s);
    if (k.Domains)
        readDomains(cat, cs, s);
    // The index is confined to this block. It points into s.tables and s.views, which must stay as
    // they are from readRelations until the keys have been read.
    if (k.Tables || k.Views) {
        RelationIndex ix;
        readRelations(cat, k, s, ix);
        readColumns(cat, cs, ix);
        if (k.Tables)
            readKeysAndIndexes(cat, ix);
    }
    if (k.StoredProcedures) {
        readProcedures(cat, cs, s);
        readPackages(cat, s);
    }
    if (k.Triggers)
        readTriggers(cat, s);
    readSmallKinds(cat, k, s);
    if (k.UDFs)
        readFunctions(cat, cs, s);
    // Comes after the sequences and tables, because it only fills in values on entries that
    // already exist.
    if (generatorValues && (k.Generators || k.Tables))
        readGeneratorValues(cat, s);
    // Comes after the tables, views, domains and routines, since it marks entries in all of them.
    // When routines alone are requested it does not run, and their usesRelations stay empty.
    if (k.Views || k.Tables || k.Domains)
        readDependencies(cat, s);
    if (k.Privileges)
        readPrivileges(cat, s);
    return s;
}

// Reads the object's own definition only: keys, indexes, dependencies, sequences, packages and
// privileges are not loaded. If nothing bears the name, the lists stay empty and no error is
// raised here. The name must not be empty, as the readers take that to mean all objects.
Schema readObject(CatalogueReader& cat, const ExtractKinds& k, const QString& name) {
    Schema s;
    s.defaultCharSet = databaseCharacterSet(cat);
    CharSets cs;
    cs.lookUpIn(cat);
    auto keepNamed = [&name](auto& list) {
        std::erase_if(list, [&name](const auto& item) { return item.name != name; });
    };
    if (k.Domains) {
        // readDomains has no name filter, so all user domains are read and the others erased
        // afterwards.
        readDomains(cat, cs, s);
        keepNamed(s.domains);
    }
    if (k.Tables || k.Views) {
        RelationIndex ix;
        // With both tables and views requested, the presence of a view source decides which list
        // the relation lands in.
        readRelations(cat, k, s, ix, name);
        readColumns(cat, cs, ix, name);
    }
    if (k.StoredProcedures)
        readProcedures(cat, cs, s, name);
    if (k.Triggers)
        readTriggers(cat, s, name);
    if (k.UDFs)
        readFunctions(cat, cs, s, name);
    return s;
}

void DatabaseRowSource::forEachRow(const Table& table, const QStringList& columns,
                                   const RowFn& fn) {
    // Table and column names are held without quotes, so each is quoted for the statement. The
    // literals of a row come in the order of columns.
    QStringList names;
    for (const QString& c : columns)
        names.append(QuoteIdentifier(c));
    IBDataSet ds(m_db);
    ds.setSQL(QStringLiteral("select ") + names.join(QStringLiteral(", ")) +
              QStringLiteral(" from ") + QuoteIdentifier(table.name));
    ds.open();
    const int count = ds.fieldCount();
    QStringList literals;
    while (!ds.eof()) {
        // The same list is reused for all rows, so fn has to copy whatever it wants to keep after
        // it returns.
        literals.clear();
        for (int i = 0; i < count; ++i) {
            const IBField f = ds.field(i);
            const FieldKind kind = f.info().kind;
            // The text form keeps every digit of scaled numbers and 1/10000 s of times.
            const bool exactText = kind == FieldKind::Numeric || kind == FieldKind::Time ||
                                   kind == FieldKind::DateTime || kind == FieldKind::Date;
            // A null passes on as f.value() whatever its kind; the text form is taken only for a
            // field that has a value.
            literals.append(SqlLiteral(f.info(), exactText && !f.isNull() ? QVariant(f.asString())
                                                                          : f.value()));
        }
        fn(literals);
        ds.next();
    }
    ds.close();
}

} // namespace tarnwell
