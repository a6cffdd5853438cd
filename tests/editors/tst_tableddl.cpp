// The statements of the table editor's column, constraint and index dialogs as
// whole strings, then applied to a real database and read back from the
// catalogue.
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "editors/TableDdl.h"

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// Leaves kind at its default, which stands for a column with a type of its own. In the type list,
// {ftVarchar, 40} gives VARCHAR(40) and {ftNumeric, 1, 9, 2} gives NUMERIC(9, 2): the second place
// is the length and the last two are precision and scale.
NewColumn raw(const QString& name, FieldTypeChoice type, const QString& def = {},
              bool notNull = false) {
    NewColumn c;
    c.name = name;
    c.type = type;
    c.defaultText = def;
    c.notNull = notNull;
    return c;
}

// The type stays empty because the domain supplies it. Default and not null remain usable, since a
// column may add both on top of its domain.
NewColumn onDomain(const QString& name, const QString& domain, const QString& def = {},
                   bool notNull = false) {
    NewColumn c = raw(name, {}, def, notNull);
    c.kind = NewColumn::Kind::Domain;
    c.domain = domain;
    return c;
}

// Fills in a type, a default and not null on purpose, so that a builder which fails to ignore them
// for a computed column shows it in the text.
NewColumn computed(const QString& name, const QString& expression) {
    NewColumn c = raw(name, {ftInteger}, QStringLiteral("1"), true);
    c.kind = NewColumn::Kind::Computed;
    c.computed = expression;
    return c;
}

} // namespace

// Works in two layers. The first two tests compare the built statements as strings and need no
// database. The third runs statements from the same builders on one temporary database and asks
// the catalogue what came of them, which catches text that looks right but is refused or means
// something else.
class TestTableDdl : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The builders run here, while the rows are made, and statements() only compares the two
    // strings. A crash in a builder therefore shows up before the first row is reported.
    void statements_data() {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        // Covers two clean-ups at once: the typed name price is folded to upper case, and the
        // blanks around the default are trimmed.
        QTest::newRow("numeric with default and not null")
            << columnDefinition(raw("price", {ftNumeric, 1, 9, 2}, " 0 ", true))
            << "PRICE NUMERIC(9, 2) default 0 not null";
        QTest::newRow("char with string default")
            << columnDefinition(raw("NAME", {ftChar, 10}, "'X'")) << "NAME CHAR(10) default 'X'";
        QTest::newRow("varchar") << columnDefinition(raw("NAME", {ftVarchar, 40}))
                                 << "NAME VARCHAR(40)";
        QTest::newRow("newer type")
            << columnDefinition(raw("FLAG", {ftBoolean}, "", true)) << "FLAG BOOLEAN not null";
        // A tab, a blank and the control character 1 are all stripped, which leaves an empty
        // default and so no default clause.
        QTest::newRow("blank default dropped, control characters too")
            << columnDefinition(raw("N", {ftBigint}, "\t \x01")) << "N BIGINT";
        QTest::newRow("domain") << columnDefinition(onDomain("CODE", "D_CODE")) << "CODE D_CODE";
        // The domain name holds a blank and lower-case letters, so it must be quoted to be found.
        // The default comes before not null.
        QTest::newRow("domain with default, not null")
            << columnDefinition(onDomain("CODE", "d lower", "'A'", true))
            << "CODE \"d lower\" default 'A' not null";
        QTest::newRow("computed ignores default and not null")
            << columnDefinition(computed("TOTAL", "  (PRICE * QTY) "))
            << "TOTAL computed by (PRICE * QTY)";
        // A name typed with its quotes keeps its case and its quotes. Without them it is folded,
        // as with price above, unless it holds a blank, as in the next row.
        QTest::newRow("typed column names")
            << columnDefinition(raw("\"Straße\"", {ftInteger})) << "\"Straße\" INTEGER";
        QTest::newRow("typed name with a blank")
            << columnDefinition(raw("unit price", {ftInteger})) << "\"unit price\" INTEGER";
        // This statement ends in a semicolon, as do those that switch an index, while the alter
        // table statements below have none.
        QTest::newRow("create table, typed name")
            << createTableStatement("orders", "ID INTEGER not null")
            << "create table ORDERS(ID INTEGER not null);";
        QTest::newRow("create table, quoted name")
            << createTableStatement("\"Order Lines\"", "ID INTEGER")
            << "create table \"Order Lines\"(ID INTEGER);";
        // Here the table name is a stored one, passed without quotes. The builder adds them
        // because of the blank, whereas the column text is already finished and goes in as it is.
        QTest::newRow("add column") << addColumnStatement("Order Lines", "\"Straße\" VARCHAR(40)")
                                    << "alter table \"Order Lines\" add \"Straße\" VARCHAR(40)";
        QTest::newRow("add constraint")
            << addConstraintStatement("T", "constraint PK_T primary key (A)")
            << "alter table T add constraint PK_T primary key (A)";
        QTest::newRow("primary key, two columns in order")
            << primaryKeyClause("PK_T", {"A", "B"}) << "constraint PK_T primary key (A, B)";
        // Each name is quoted on its own merits: the constraint has a blank and Straße has
        // lower-case letters, while ID stays plain.
        QTest::newRow("primary key, odd names")
            << primaryKeyClause("PK_ORDER LINES", {"Straße", "ID"})
            << "constraint \"PK_ORDER LINES\" primary key (\"Straße\", ID)";
        QTest::newRow("foreign key with delete action")
            << foreignKeyClause("FK_ORDERS", {"CUST_ID"}, "CUSTOMERS", {"ID"}, "CASCADE")
            << "constraint FK_ORDERS foreign key (CUST_ID) references CUSTOMERS(ID) on delete "
               "CASCADE";
        // The constraint name is typed and folded to FK_X, while the referenced table is a stored
        // name and keeps its case. The delete action is written before the update action.
        QTest::newRow("foreign key, both actions")
            << foreignKeyClause("fk_x", {"A", "B"}, "Order Lines", {"X", "Y"}, "SET NULL",
                                "NO ACTION")
            << "constraint FK_X foreign key (A, B) references \"Order Lines\"(X, Y) on delete SET "
               "NULL on update NO ACTION";
        // An empty delete action drops its whole clause and does not leave an "on delete" without
        // a rule.
        QTest::newRow("foreign key, update only")
            << foreignKeyClause("F", {"A"}, "R", {"ID"}, "", "SET DEFAULT")
            << "constraint F foreign key (A) references R(ID) on update SET DEFAULT";
        QTest::newRow("foreign key, no actions") << foreignKeyClause("F", {"A"}, "R", {"ID"})
                                                 << "constraint F foreign key (A) references R(ID)";
        QTest::newRow("check trimmed")
            << checkClause("CK_A", "\n  A > 0 \n") << "constraint CK_A check (A > 0)";
        QTest::newRow("unique descending index")
            << createIndexStatement("IX_DATE", "ORDERS", {"ORDER_DATE", "ID"}, true, "DESCENDING")
            << "create unique DESCENDING index IX_DATE on ORDERS(ORDER_DATE, ID)";
        // With neither unique nor an order, the place of the order word stays empty between its
        // two blanks. The strings are compared exactly, so a change to that spacing in the builder
        // has to be made here too.
        QTest::newRow("no order: two blanks")
            << createIndexStatement("ix", "Order Lines", {"Straße"}, false, "")
            << "create  index IX on \"Order Lines\"(\"Straße\")";
        QTest::newRow("unique, no order: two blanks")
            << createIndexStatement("IX", "T", {"A"}, true, "")
            << "create unique  index IX on T(A)";
        QTest::newRow("index inactive")
            << alterIndexActiveStatement("IX_DATE", false) << "alter index IX_DATE inactive;";
        // A stored name is quoted and not folded: ix_date and IX_DATE can be two different
        // indexes. Compare the typed name ix two rows up, which becomes IX.
        QTest::newRow("index active, stored lower-case name")
            << alterIndexActiveStatement("ix_date", true) << "alter index \"ix_date\" active;";
        // The apostrophe in the text is doubled, as an SQL string needs it.
        QTest::newRow("comment on column")
            << columnCommentStatement("Order Lines", "Straße", "the street's name")
            << "COMMENT ON COLUMN \"Order Lines\".\"Straße\" IS 'the street''s name'";
        // An empty description is written as NULL, which removes the comment.
        QTest::newRow("comment cleared")
            << columnCommentStatement("T", "C", "") << "COMMENT ON COLUMN T.C IS NULL";
        QTest::newRow("column domain") << alterColumnDomainStatement("T", "C", "D name")
                                       << "ALTER TABLE T ALTER C TYPE \"D name\"";
        QTest::newRow("column set not null") << alterColumnNullStatement("Order Lines", "C", true)
                                             << "ALTER TABLE \"Order Lines\" ALTER C SET NOT NULL";
        // The stored name is lower case and also a reserved word, so without quotes the statement
        // would not parse.
        QTest::newRow("column drop not null") << alterColumnNullStatement("T", "select", false)
                                              << "ALTER TABLE T ALTER \"select\" DROP NOT NULL";
    }
    void statements() {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    // The three flags say which properties changed, and each set flag adds one statement. The last
    // row fixes the order: comment, then domain, then not null.
    void propertyStatements_data() {
        QTest::addColumn<bool>("description");
        QTest::addColumn<bool>("domain");
        QTest::addColumn<bool>("nullFlag");
        QTest::addColumn<QStringList>("expected");
        const QString comment = "COMMENT ON COLUMN T.C IS 'doc'";
        const QString type = "ALTER TABLE T ALTER C TYPE D";
        const QString null = "ALTER TABLE T ALTER C SET NOT NULL";
        QTest::newRow("nothing") << false << false << false << QStringList();
        QTest::newRow("description") << true << false << false << QStringList{comment};
        QTest::newRow("domain") << false << true << false << QStringList{type};
        QTest::newRow("not null") << false << false << true << QStringList{null};
        QTest::newRow("all, in order") << true << true << true << QStringList{comment, type, null};
    }
    void propertyStatements() {
        QFETCH(bool, description);
        QFETCH(bool, domain);
        QFETCH(bool, nullFlag);
        QFETCH(QStringList, expected);
        // The values are always filled in, and only the flags vary. In the row "nothing", the
        // text, the domain and the final true must therefore all be ignored.
        ColumnPropertyChanges changes{description, "doc", domain, "D", nullFlag, true};
        QCOMPARE(columnPropertyStatements("T", "C", changes), expected);
    }

    // Each statement runs on a real database; the catalogue shows what it made.
    void applied_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        // Gives one "name:type code:null flag" entry per column, joined by blanks. The inner
        // select sorts by position so that the list follows the column order. A nullable column
        // can have no flag at all, which coalesce turns into 0. %1 takes the stored table name.
        const QString fields = "select list(trim(f.rdb$field_name) || ':' || "
                               "trim(s.rdb$field_type) || ':' || coalesce(f.rdb$null_flag, 0), "
                               "' ') from (select * from rdb$relation_fields where "
                               "rdb$relation_name = '%1' order by rdb$field_position) f join "
                               "rdb$fields s on s.rdb$field_name = f.rdb$field_source";
        // The typed names orders and id are stored as ORDERS and ID, so the query has to ask in
        // upper case. The final 1 is the not null.
        QTest::newRow("create table")
            << createTableStatement("orders", columnDefinition(raw("id", {ftInteger}, "", true)))
            << fields.arg("ORDERS") << "ID:8:1";
        QTest::newRow("create table with odd names")
            << createTableStatement("\"Order Lines\"",
                                    columnDefinition(raw("\"Straße\"", {ftVarchar, 40})))
            << fields.arg("Order Lines") << "Straße:37:0";
        QTest::newRow("add raw column")
            << addColumnStatement("Order Lines",
                                  columnDefinition(raw("qty", {ftNumeric, 1, 9, 2}, "0", true)))
            << "select rdb$default_source from rdb$relation_fields where rdb$relation_name = "
               "'Order Lines' and rdb$field_name = 'QTY'"
            << "default 0";
        // For a column on a domain, the field source is the domain's own name. The domain comes
        // from initTestCase.
        QTest::newRow("add domain column")
            << addColumnStatement("Order Lines", columnDefinition(onDomain("CODE", "d lower")))
            << "select trim(rdb$field_source) from rdb$relation_fields where rdb$field_name = "
               "'CODE'"
            << "d lower";
        // The catalogue keeps the expression with the column's field entry and not with the
        // relation field, hence the join.
        QTest::newRow("add computed column")
            << addColumnStatement("Order Lines", columnDefinition(computed("TWICE", "(QTY * 2)")))
            << "select s.rdb$computed_source from rdb$relation_fields f join rdb$fields s on "
               "s.rdb$field_name = f.rdb$field_source where f.rdb$field_name = 'TWICE'"
            << "(QTY * 2)";
        QTest::newRow("primary key")
            << addConstraintStatement("ORDERS", primaryKeyClause("PK_ORDERS", {"ID"}))
            << "select trim(rdb$constraint_type) from rdb$relation_constraints where "
               "rdb$constraint_name = 'PK_ORDERS'"
            << "PRIMARY KEY";
        // Checks that b stays lower case inside the key. PAIRS declares both columns not null,
        // which a primary key requires.
        QTest::newRow("two-column primary key on odd names")
            << addConstraintStatement("PAIRS", primaryKeyClause("PK_PAIRS", {"A", "b"}))
            << "select list(trim(s.rdb$field_name), ', ') from rdb$relation_constraints c join "
               "rdb$index_segments s on s.rdb$index_name = c.rdb$index_name where "
               "c.rdb$constraint_name = 'PK_PAIRS'"
            << "A, b";
        // The expected text lists every column that the earlier rows gave to this table, in the
        // order they were added. A new row above that adds another column must be entered here as
        // well.
        QTest::newRow("add column for the foreign key")
            << addColumnStatement("Order Lines", columnDefinition(raw("order_id", {ftInteger})))
            << fields.arg("Order Lines") << "Straße:37:0 QTY:8:1 CODE:37:0 TWICE:16:0 ORDER_ID:8:0";
        // The blank makes the builder keep this constraint name in lower case, so the query looks
        // for it in that form and not folded.
        QTest::newRow("foreign key with actions")
            << addConstraintStatement("Order Lines",
                                      foreignKeyClause("fk_order lines", {"ORDER_ID"}, "ORDERS",
                                                       {"ID"}, "CASCADE", "SET NULL"))
            << "select trim(r.rdb$delete_rule) || '/' || trim(r.rdb$update_rule) from "
               "rdb$ref_constraints r "
               "where r.rdb$constraint_name = 'fk_order lines'"
            << "CASCADE/SET NULL";
        QTest::newRow("check")
            << addConstraintStatement("Order Lines", checkClause("CK_QTY", " QTY >= 0 "))
            << "select trim(rdb$constraint_type) from rdb$relation_constraints where "
               "rdb$constraint_name = 'CK_QTY'"
            << "CHECK";
        // The result reads as unique 1, index type 1 for descending, then the columns in key
        // order. The typed ix_code is stored as IX_CODE.
        QTest::newRow("descending unique index")
            << createIndexStatement("ix_code", "Order Lines", {"CODE", "Straße"}, true,
                                    "DESCENDING")
            << "select rdb$unique_flag || ':' || rdb$index_type || ':' || (select "
               "list(trim(rdb$field_name), ', ') from rdb$index_segments where rdb$index_name = "
               "'IX_CODE') from rdb$indices where rdb$index_name = 'IX_CODE'"
            << "1:1:CODE, Straße";
        // Also shows that the server accepts the statement with the two blanks. Flags that were
        // not set may be null, so both are read through coalesce.
        QTest::newRow("index, no order")
            << createIndexStatement("IX_QTY", "Order Lines", {"QTY"}, false, "")
            << "select coalesce(rdb$unique_flag, 0) || ':' || coalesce(rdb$index_type, 0) from "
               "rdb$indices where rdb$index_name = 'IX_QTY'"
            << "0:0";
        QTest::newRow("index inactive") << alterIndexActiveStatement("IX_QTY", false)
                                        << "select rdb$index_inactive from rdb$indices where "
                                           "rdb$index_name = 'IX_QTY'"
                                        << "1";
    }
    // Runs the row's statement first and then the query that looks up its effect.
    void applied() {
        QFETCH(QString, statement);
        QFETCH(QString, query);
        QFETCH(QString, expected);
        try {
            m_db->exec(statement);
        } catch (const std::exception& e) {
            // Reports the failed statement along with the server's message, because the row name
            // alone does not show the text that was sent.
            QFAIL(qPrintable(statement + "\n" + e.what()));
        }
        QCOMPARE(m_db->queryValue(query), expected);
    }

    void initTestCase() {
        m_db = std::make_unique<TempDatabase>();
        QVERIFY2(m_db->isValid(), qPrintable(m_db->error()));
        // Makes what the rows of applied() take for granted: the domain for CODE, and the table
        // PAIRS with one column whose quoted name stays lower case.
        m_db->exec({"create domain \"d lower\" as varchar(10)",
                    "create table PAIRS (A integer not null, \"b\" integer not null)"});
    }
    void cleanupTestCase() { m_db.reset(); }

private:
    // Kept for the whole class and not made anew for each row, since the rows of applied() depend
    // on what earlier ones created.
    std::unique_ptr<TempDatabase> m_db;
};

TARNWELL_TEST_MAIN(TestTableDdl)
#include "tst_tableddl.moc"
