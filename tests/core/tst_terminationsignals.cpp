// A termination signal ends the program with the windows' texts kept for the
// next start, also once the embedded engine (which takes these signals for
// itself) has been loaded.
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "core/RecoveryStore.h"
#include "core/TerminationSignals.h"

#include <QDir>
#include <QTemporaryDir>
#include <csignal>

using namespace tarnwell;

class TestTerminationSignals : public QObject {
    Q_OBJECT
    QTemporaryDir m_root;
    std::unique_ptr<test::TempDatabase> m_file;
    int m_status = 0;

private Q_SLOTS:
    void initTestCase() {
        installTerminationSignals([this](int status) { m_status = status; });
        QVERIFY(recoveryStore().open(m_root.path()));
        // The engine installs its own handlers when it first attaches.
        m_file = std::make_unique<test::TempDatabase>();
        QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
        QCOMPARE(m_file->queryValue("select 1 from rdb$database"), QString("1"));
    }

    void signalKeepsTheTextsAndEnds_data() {
        QTest::addColumn<int>("signo");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void signalKeepsTheTextsAndEnds() {
        QFETCH(int, signo);
        m_status = 0;
        const QString text = QStringLiteral("select %1 from rdb$database").arg(signo);
        const int id = recoveryStore().add([] { return QStringLiteral("SQL Statement"); },
                                           [&] { return text; });
        ::raise(signo);
        QTRY_COMPARE(m_status, 128 + signo);
        const QStringList files =
            QDir(recoveryStore().sessionFolder()).entryList({"*.text"}, QDir::Files);
        QCOMPARE(files.size(), 1);
        QCOMPARE(test::fileBytes(QDir(recoveryStore().sessionFolder()).filePath(files.first())),
                 ("SQL Statement\n" + text).toUtf8());
        recoveryStore().remove(id);
        recoveryStore().saveChanged();
    }
};

TARNWELL_TEST_NO_WIDGETS_MAIN(TestTerminationSignals)
#include "tst_terminationsignals.moc"
