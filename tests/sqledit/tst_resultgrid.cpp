// The SQL editor's result grid on a real database: NULL told apart from an
// empty text, the fetched-rows and time panels, Ctrl+End to the last row.
#include "ConnectedWorkspace.h"
#include "SqlFormRun.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "core/SettingsStore.h"
#include "db/ResultSetModel.h"
#include "sqledit/ResultExport.h"
#include "sqledit/SqlResultGrid.h"
#include "sqledit/TfrmSQLForm.h"
#include "textedit/EditorSetup.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// The delegate as the grid paints a cell.
class PaintedCell : public SqlResultDelegate {
public:
    QStyleOptionViewItem option(const QModelIndex& index) const {
        QStyleOptionViewItem o;
        initStyleOption(&o, index);
        return o;
    }
};

} // namespace

class TestResultGrid : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDatabase> m_file;
    std::unique_ptr<ConnectedWorkspace> m_connection;

    TfrmSQLForm* openForm(const QString& text) {
        auto* w = new TfrmSQLForm();
        w->setRecorder([](const QString&) {});
        w->resize(900, 500);
        w->show();
        w->edSQLStatement->setText(text);
        executeAndWait(w);
        return w;
    }

    static void saveShot(QWidget* w, const char* name) {
        const QString folder = qEnvironmentVariable("TARNWELL_SHOTS");
        if (folder.isEmpty())
            return;
        QCoreApplication::sendPostedEvents(); // layouts and updates still queued
        w->grab().save(folder + "/" + name);
    }

private Q_SLOTS:
    void initTestCase() {
        EditorSetup::setErrorReporter([](const QString&) {});
        loadSettings();
    }

    void init() {
        settings().ShowNulls = true;
        m_file = std::make_unique<TempDatabase>();
        QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
        m_file->exec({"create table people (id integer not null primary key, name varchar(20), "
                      "city varchar(20), born date, notes blob sub_type 1)",
                      "insert into people values (1, 'Ann', '', '1990-01-02', 'x')",
                      "insert into people values (2, 'Bob', null, null, null)",
                      "insert into people values (3, '', 'Oslo', null, null)",
                      "create table many (n integer)",
                      "execute block as declare i integer = 0; begin while (i < 1234) do begin "
                      "insert into many values (:i); i = i + 1; end end"});
        m_connection = std::make_unique<ConnectedWorkspace>(*m_file);
    }

    void cleanup() {
        m_connection.reset();
        m_file.reset();
        settings().ShowNulls = true;
    }

    void nullsReadApartFromEmptyTexts() {
        TfrmSQLForm* w = openForm("select id, name, city, born, notes from people order by id");
        QCOMPARE(w->pgSQLStatement->currentIndex(), 1);
        ResultSetModel* model = w->mdlSQLStatement;
        PaintedCell cell;
        auto shown = [&](int row, int column) { return cell.option(model->index(row, column)); };

        // Row 2: NULL city and date are "<null>" in the disabled colour.
        for (int column : {2, 3}) {
            const QStyleOptionViewItem o = shown(1, column);
            QCOMPARE(o.text, QString("<null>"));
            QCOMPARE(o.palette.color(QPalette::Text),
                     w->grdSQLStatement->palette().color(QPalette::Disabled, QPalette::Text));
        }
        // Empty texts stay empty and in the normal colour.
        QCOMPARE(shown(0, 2).text, QString());
        QCOMPARE(shown(2, 1).text, QString());
        QVERIFY(shown(0, 2).palette.color(QPalette::Text) !=
                w->grdSQLStatement->palette().color(QPalette::Disabled, QPalette::Text));
        QCOMPARE(shown(0, 1).text, QString("Ann"));
        // A NULL blob keeps its own marker.
        QCOMPARE(shown(1, 4).text, QString("(memo)"));
        saveShot(w, "editfix-null-grid.png");

        // Off on the Display page: NULL reads as nothing again.
        settings().ShowNulls = false;
        QCOMPARE(shown(1, 2).text, QString());
        settings().ShowNulls = true;

        // Export keeps its rule: NULL writes nothing, an empty text its qualifiers.
        QTemporaryDir dir;
        const QString path = dir.filePath("people.csv");
        TExportType type;
        QString error;
        QCOMPARE(exportRows(model, type, {"ID", "NAME", "CITY"}, path, &error),
                 ExportResult::Written);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(),
                 QByteArray("ID,NAME,CITY\r\n1,\"Ann\",\"\"\r\n2,\"Bob\",\r\n3,\"\",\"Oslo\"\r\n"));
    }

    void statusShowsFetchedRowsAndTime() {
        TfrmSQLForm* w = openForm("select n from many order by n");
        const QRegularExpression time("^Time: \\d+\\.\\d{3} s$");
        QVERIFY2(time.match(w->lblTime->text()).hasMatch(), qPrintable(w->lblTime->text()));
        const int shownRows = w->mdlSQLStatement->rowCount();
        QVERIFY(shownRows > 0 && shownRows < 1234);
        QCOMPARE(w->lblFetched->text(), "Rows: " + QString::number(shownRows));

        // Ctrl+End fetches the rest and goes to the last row.
        w->grdSQLStatement->setFocus();
        w->grdSQLStatement->setCurrentIndex(w->mdlSQLStatement->index(0, 0));
        QTest::keyClick(w->grdSQLStatement, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(w->mdlSQLStatement->rowCount(), 1234);
        QCOMPARE(w->grdSQLStatement->currentIndex().row(), 1233);
        QCOMPARE(w->mdlSQLStatement->index(1233, 0).data().toString(), QString("1233"));
        QCOMPARE(w->lblFetched->text(), QString("Rows: 1234 (all)"));
        saveShot(w, "editfix-status-bar.png");

        // A result that fits at once is complete straight away; a statement
        // without rows clears the count but shows its time.
        w->edSQLStatement->setText("select id from people");
        executeAndWait(w);
        QCOMPARE(w->lblFetched->text(), QString("Rows: 3 (all)"));
        w->edSQLStatement->setText("update people set name = name");
        executeAndWait(w);
        QCOMPARE(w->lblFetched->text(), QString());
        QVERIFY(time.match(w->lblTime->text()).hasMatch());
    }

    void rowCountReachesAllAtAnExactChunk() {
        // The grid fetches 200 rows at a time: with exactly 200 the end is
        // only seen by the next, empty fetch.
        m_file->exec("delete from many where n >= 200");
        TfrmSQLForm* w = openForm("select n from many");
        QCOMPARE(w->mdlSQLStatement->rowCount(), 200);
        while (w->mdlSQLStatement->canFetchMore({}))
            w->mdlSQLStatement->fetchMore({});
        QCOMPARE(w->lblFetched->text(), QString("Rows: 200 (all)"));
    }
};

TARNWELL_TEST_MAIN(TestResultGrid)
#include "tst_resultgrid.moc"
