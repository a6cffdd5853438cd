// The metadata search: scanning sources, the catalogue sources it reads on
// a real database, the results window with its worker (batches, stop, close
// during a search, refused login) and the command that starts it.
#include "ConnectedWorkspace.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "catalog/MetadataSearch.h"
#include "core/EditorOpeners.h"
#include "explorer/TfrmFindInMetaData.h"
#include "explorer/TfrmSearchMetaData.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <memory>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// One text per hit: "NAME [TYPE] line:column TEXT".
QString hitText(const SearchHit& h) {
    // Name and type go in through one two-argument call, so a percent sign in the name cannot
    // swallow the type. The source text goes in last, so a "%1" inside it is left as it stands.
    return QStringLiteral("%1 %2 %3:%4 %5")
        .arg(h.name, h.type)
        .arg(h.line)
        .arg(h.column)
        .arg(h.text);
}

// Rebuilds the form of hitText from what a row holds, so window results compare with the same
// strings. Line and column are not shown as text: they sit in column 0 under Qt::UserRole and
// Qt::UserRole + 1. An error row has no position and shrinks to its type.
QStringList rowTexts(const QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* r = list->topLevelItem(i);
        out << (r->text(1) == "[ERROR]" ? r->text(1)
                                        : QStringLiteral("%1 %2 %3:%4 %5")
                                              .arg(r->text(0), r->text(1))
                                              .arg(r->data(0, Qt::UserRole).toInt())
                                              .arg(r->data(0, Qt::UserRole + 1).toInt())
                                              .arg(r->text(2)));
    }
    return out;
}

// The expected lines and columns below are counted from these exact strings, so a changed space or
// line break shifts them, and another "begin" or ">" adds hits. Order matters too: the trigger,
// view and comment need table t, and the package body needs its header.
const QStringList kSchema = {
    "create table t (id integer, qty integer, total computed by (qty * 2), "
    "constraint chk_qty check (qty >= 0))",
    "create domain d_pos as integer check (value > 0)",
    "create procedure p_one returns (r integer) as\nbegin\n  r = 1; -- begin Begin\n  "
    "suspend;\nend",
    "create procedure p_two as\nBEGIN\nEND",
    "create trigger t_bi for t before insert as\nbegin\n  new.qty = 0;\nend",
    "create view v_qty as select qty from t where qty > 0",
    "create function f_dbl (a integer) returns integer as\nbegin\n  return a * 2;\nend",
    "create package pk as\nbegin\n  function one returns integer;\nend",
    "create package body pk as\nbegin\n  function one returns integer as begin return 1; end\nend",
    "comment on table t is 'Qty per line'",
};

SearchLogin loginOf(const TempDatabase& file) {
    return {file.connectPath(), QStringLiteral("SYSDBA"), QString()};
}

// Runs the search on the calling thread and joins the batches in the order they arrive, so callers
// also check the order of hits. The stop flag stays false, so the search runs to its end.
QList<SearchHit> searchNow(const SearchLogin& login, const QString& text,
                           const SearchSources& sources) {
    QList<SearchHit> hits;
    std::atomic_bool stop{false};
    runMetadataSearch(login, text, sources, stop, [&](QList<SearchHit> batch) { hits += batch; });
    return hits;
}

} // namespace

// One database built from kSchema serves the tests that only read it. Tests that need a server
// login or many procedures make their own file, which keeps the hit counts here stable.
class TestMetadataSearch : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDatabase> m_file;

private Q_SLOTS:
    // Qt Test runs this once before the other slots and skips them if it fails, so they can use
    // m_file without checking it.
    void initTestCase() {
        m_file = std::make_unique<TempDatabase>();
        QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
        m_file->exec(kSchema);
    }
    // The openers outlive a single test, and the one set in commandAndSecondSearch refers to a
    // local list of that function, so they are cleared here.
    void cleanupTestCase() {
        clearEditorOpeners();
        m_file.reset();
    }

    // Lines count from 0 and columns from 1, as the expected strings show. The search texts are
    // given in upper case here; the database tests pass lower case.
    void scanSource_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("hits");
        QTest::newRow("any case, rows in upper case") << "begin\n  x = 1;\nEnd"
                                                      << "END" << QStringList{"N [T] 2:1 END"};
        QTest::newRow("two on a line: two rows, columns from 1 and increasing")
            << "a begin Begin"
            << "BEGIN" << QStringList{"N [T] 0:3 A BEGIN BEGIN", "N [T] 0:9 A BEGIN BEGIN"};
        // The scan goes on one character after the start of a match, not after its end: "AA" in
        // "aaa" is found at columns 1 and 2.
        QTest::newRow("overlapping matches each count")
            << "aaa"
            << "AA" << QStringList{"N [T] 0:1 AAA", "N [T] 0:2 AAA"};
        QTest::newRow("CR LF and lone CR end lines") << "x\r\ny\rbegin"
                                                     << "BEGIN" << QStringList{"N [T] 2:1 BEGIN"};
        // An empty string is found at every position by a plain QString search, so it needs a case
        // of its own.
        QTest::newRow("empty text matches nothing") << "begin"
                                                    << "" << QStringList();
        QTest::newRow("no match") << "select 1"
                                  << "BEGIN" << QStringList();
        // Upper case as Qt spells it: "ß" becomes "SS".
        QTest::newRow("non-ASCII text") << QStringLiteral("-- größe\nx") << QStringLiteral("GRÖSSE")
                                        << QStringList{QStringLiteral("N [T] 0:4 -- GRÖSSE")};
        // The quote, ä, quote, space, two bars and space fill columns 1 to 7, so the match is at
        // 8. Counting UTF-8 bytes would give 9.
        QTest::newRow("non-ASCII match column counts characters")
            << QStringLiteral("'ä' || größe") << QStringLiteral("GRÖ")
            << QStringList{QStringLiteral("N [T] 0:8 'Ä' || GRÖSSE")};
    }
    void scanSource() {
        QFETCH(QString, source);
        QFETCH(QString, text);
        QFETCH(QStringList, hits);
        QList<SearchHit> out;
        // The namespace is needed: inside this class the plain name finds the test slot first.
        tarnwell::scanSource("N", "[T]", source, text, out);
        QStringList got;
        for (const SearchHit& h : out)
            got << hitText(h);
        QCOMPARE(got, hits);
    }

    // The text holds three matches, but with the flag set beforehand one is still reported. The
    // flag ends the scan after a stored hit and does not suppress the first one.
    void stopEndsTheScan() {
        std::atomic_bool stop{true};
        QList<SearchHit> out;
        tarnwell::scanSource("N", "[T]", "a a a", "A", out, &stop);
        QCOMPARE(out.size(), 1);
    }

    // Each kind of stored text is found, under its own type, on a real database.
    void sourcesOnRealDatabase_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("procedures");
        QTest::addColumn<bool>("triggers");
        QTest::addColumn<bool>("others");
        QTest::addColumn<QStringList>("hits");
        QTest::newRow("begin in procedures and triggers")
            << "begin" << true << true << false
            << QStringList{"P_ONE [PROC] 0:1 BEGIN", "P_ONE [PROC] 1:13   R = 1; -- BEGIN BEGIN",
                           "P_ONE [PROC] 1:19   R = 1; -- BEGIN BEGIN", "P_TWO [PROC] 0:1 BEGIN",
                           "T_BI [TRIG] 1:1 BEGIN"};
        QTest::newRow("procedures only")
            << "suspend" << true << false << false << QStringList{"P_ONE [PROC] 2:3   SUSPEND;"};
        QTest::newRow("triggers only, procedures skipped")
            << "begin" << false << true << false << QStringList{"T_BI [TRIG] 1:1 BEGIN"};
        QTest::newRow("view source")
            << "qty > 0" << false << false << true
            << QStringList{"V_QTY [VIEW] 0:25 SELECT QTY FROM T WHERE QTY > 0"};
        QTest::newRow("function source") << "a * 2" << false << false << true
                                         << QStringList{"F_DBL [FUNC] 1:10   RETURN A * 2;"};
        // Header and body share name, type and position here; only the line text tells the two
        // hits apart.
        QTest::newRow("package header and body")
            << "function one" << false << false << true
            << QStringList{"PK [PKG] 1:3   FUNCTION ONE RETURNS INTEGER;",
                           "PK [PKG] 1:3   FUNCTION ONE RETURNS INTEGER AS BEGIN RETURN 1; END"};
        // Firebird enforces one table check through two system triggers, so reading it per trigger
        // would list CHK_QTY twice. A table check appears under its constraint name, a domain
        // check under the domain name.
        QTest::newRow("table and domain checks, once each")
            << ">" << false << false << true
            << QStringList{"V_QTY [VIEW] 0:29 SELECT QTY FROM T WHERE QTY > 0",
                           "CHK_QTY [CHECK] 0:12 CHECK (QTY >= 0)",
                           "D_POS [CHECK] 0:14 CHECK (VALUE > 0)"};
        // The hit is named table.column, and the stored expression keeps its outer bracket, which
        // puts "qty" at column 2.
        QTest::newRow("computed column")
            << "qty * 2" << false << false << true << QStringList{"T.TOTAL [COMP] 0:2 (QTY * 2)"};
        QTest::newRow("description")
            << "per line" << false << false << true << QStringList{"T [DESC] 0:5 QTY PER LINE"};
        // "begin" occurs in many of the stored sources, so the empty result comes from the three
        // flags alone.
        QTest::newRow("nothing ticked") << "begin" << false << false << false << QStringList();
    }
    void sourcesOnRealDatabase() {
        QFETCH(QString, text);
        QFETCH(bool, procedures);
        QFETCH(bool, triggers);
        QFETCH(bool, others);
        QFETCH(QStringList, hits);
        QStringList got;
        for (const SearchHit& h : searchNow(loginOf(*m_file), text, {procedures, triggers, others}))
            got << hitText(h);
        QCOMPARE(got, hits);
    }

    void windowRunsSearchAndCounts() {
        TfrmSearchMetaData w(loginOf(*m_file));
        QCOMPARE(w.windowTitle(), QStringLiteral("Search MetaData"));
        QSignalSpy done(&w, &TfrmSearchMetaData::searchFinished);
        w.SearchMetadata("BEGIN", {true, true, false});
        // Checked before the event loop runs again, while the window still counts as searching.
        QVERIFY(w.isSearching());
        QVERIFY(w.btnStop->isEnabled());
        QVERIFY(done.wait(20000));
        QVERIFY(!w.isSearching());
        QVERIFY(!w.btnStop->isEnabled());
        // The same five hits as in the case "begin in procedures and triggers" above.
        QCOMPARE(w.lvFind->topLevelItemCount(), 5);
        QCOMPARE(w.lblSearch->text(), QStringLiteral("Search Completed (5 items found)."));
        QCOMPARE(rowTexts(w.lvFind).first(), QStringLiteral("P_ONE [PROC] 0:1 BEGIN"));

        // Nothing ticked: completes at once with 0 items (the list cleared first).
        w.SearchMetadata("BEGIN", {false, false, false});
        // wait() sees only signals emitted after it starts, so even this empty search must report
        // its end through the event loop and not from inside SearchMetadata.
        QVERIFY(done.wait(20000));
        QCOMPARE(w.lblSearch->text(), QStringLiteral("Search Completed (0 items found)."));
        QCOMPARE(w.lvFind->topLevelItemCount(), 0);
    }

    void refusedLoginGivesOneErrorRow() {
        if (!TestServer::requireRunning())
            return;
        TempDatabase::Options options;
        // The login has to go through a server, since an embedded Firebird connection does not
        // check the password.
        options.onServer = true;
        TempDatabase file(QStringLiteral("search.fdb"), options);
        QVERIFY2(file.isValid(), qPrintable(file.error()));
        TfrmSearchMetaData w({file.connectPath(), "SYSDBA", TestServer::sysdbaPassword() + "x"});
        QSignalSpy done(&w, &TfrmSearchMetaData::searchFinished);
        w.SearchMetadata("begin", {true, true, true});
        QVERIFY(done.wait(20000));
        QCOMPARE(w.lvFind->topLevelItemCount(), 1);
        const QTreeWidgetItem* row = w.lvFind->topLevelItem(0);
        QCOMPARE(row->text(1), QStringLiteral("[ERROR]"));
        QVERIFY2(row->text(0).contains("user name and password"), qPrintable(row->text(0)));
        // The error message takes the place of the name in column 0, so the text column stays
        // empty. The row still counts as an item in the label below.
        QCOMPARE(row->text(2), QString());
        QCOMPARE(w.lblSearch->text(), QStringLiteral("Search Completed (1 items found)."));
        // A double-click on an error row does nothing (no message box).
        ModalDriver driver;
        w.lvFindDblClick(w.lvFind->topLevelItem(0));
        QVERIFY(driver.titles.isEmpty());
    }

    // Many sources, so the search is still running when it is stopped or its
    // window closes; either way the worker is joined and nothing crashes.
    void stopAndCloseDuringSearch() {
        TempDatabase file(QStringLiteral("many.fdb"));
        QVERIFY2(file.isValid(), qPrintable(file.error()));
        QStringList many;
        // Each procedure holds two "begin", so a full run would give 600 hits; fewer than that
        // shows that Stop cut it short.
        for (int i = 0; i < 300; ++i)
            many << QStringLiteral("create procedure p%1 as\nbegin\n  begin\n  end\nend").arg(i);
        file.exec(many);

        TfrmSearchMetaData w(loginOf(file));
        QSignalSpy done(&w, &TfrmSearchMetaData::searchFinished);
        w.SearchMetadata("begin", {true, true, true});
        w.btnStop->click();
        // A stopped search still emits searchFinished and ends with the same "Search Completed"
        // label.
        QVERIFY(done.wait(20000));
        QVERIFY(w.lvFind->topLevelItemCount() < 600);
        QVERIFY(w.lblSearch->text().startsWith("Search Completed ("));

        // Made with new because the window deletes itself on closing. The guard turns null when
        // that happens, and QTRY_VERIFY keeps the event loop running until then.
        auto* closing = new TfrmSearchMetaData(loginOf(file));
        QPointer<TfrmSearchMetaData> guard(closing);
        closing->show();
        closing->SearchMetadata("begin", {true, true, true});
        QVERIFY(closing->isSearching());
        QVERIFY(closing->close());
        QTRY_VERIFY(guard.isNull());
    }

    // Tools > Search Metadata...: the find dialog, the results window it
    // creates, and the refusal while that window is searching.
    void commandAndSecondSearch() {
        ConnectedWorkspace connection(*m_file);
        ModalDriver driver;
        // Queued before the command is called, because the call does not return until the dialog
        // has been dealt with.
        driver.then([](QWidget* w) {
            auto* dialog = qobject_cast<TfrmFindInMetaData*>(w);
            if (!dialog)
                return;
            dialog->cbTriggers->setChecked(false);
            dialog->edSearchString->setText("suspend");
            dialog->findChild<QPushButton*>("btnOK")->click();
        });
        SearchMetadata1Click(nullptr);
        const auto open = TarnwellWindow::openWindows(WindowKind::SearchResults);
        QCOMPARE(open.size(), 1);
        auto* w = qobject_cast<TfrmSearchMetaData*>(open.first());
        QVERIFY(w);
        QVERIFY(w->isSearching());
        QCOMPARE(driver.titles, QStringList{"Find in Metadata"});

        // The second call must show the refusal instead of the find dialog; an answer is queued so
        // that the message box does not block the test.
        driver.answer(QMessageBox::Ok);
        SearchMetadata1Click(nullptr);
        QCOMPARE(driver.messages, QStringList{"Search already in progress."});
        QVERIFY(driver.allAnswered());

        QSignalSpy done(w, &TfrmSearchMetaData::searchFinished);
        // The message box ran an event loop of its own, so the search may have ended before the
        // spy existed. Waiting without the first check could then time out.
        QVERIFY(!w->isSearching() || done.wait(20000));
        QCOMPARE(rowTexts(w->lvFind), QStringList{"P_ONE [PROC] 2:3   SUSPEND;"});

        // Double-click: the procedure editor at the match; no trigger editor yet.
        QList<QVariantList> openedAt;
        setEditorOpener(ObjectKind::Procedure,
                        {nullptr, nullptr, nullptr, [&](const QString& n, int line, int column) {
                             openedAt << QVariantList{n, line, column};
                         }});
        w->lvFindDblClick(w->lvFind->topLevelItem(0));
        QCOMPARE(openedAt, QList<QVariantList>{(QVariantList{"P_ONE", 2, 3})});
        // Added by hand, since the search ran with triggers unticked. No opener is set for
        // triggers, so the double-click ends in a message.
        auto* trigger = new QTreeWidgetItem(w->lvFind, {"T_BI", "[TRIG]", "BEGIN"});
        driver.answer(QMessageBox::Ok);
        w->lvFindDblClick(trigger);
        QCOMPARE(driver.messages.last(),
                 QStringLiteral("The trigger editor is not available yet."));
        QVERIFY(driver.allAnswered());
        // Deleted here, while the connection it was opened under still exists.
        delete w;
    }
};

// The moc output is included below because a class with Q_OBJECT is defined in this .cpp and not
// in a header.
TARNWELL_TEST_MAIN(TestMetadataSearch)
#include "tst_metadatasearch.moc"
