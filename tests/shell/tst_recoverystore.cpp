// Crash recovery: what a run keeps of its windows' texts, what the next start
// finds after an abnormal end (the files left behind), and what a clean end leaves.
#include "TestEnvironment.h"
#include "core/RecoveryStore.h"
#include "shell/RecoveredTextsDialog.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>
#include <vector>

using namespace tarnwell;

namespace {

// Only the *.text files count, not session.lock beside them. Sorting by name makes first() the
// same file from call to call.
QStringList textFiles(const RecoveryStore& store) {
    return QDir(store.sessionFolder()).entryList({"*.text"}, QDir::Files, QDir::Name);
}

// Joining title and text lets one comparison cover the number, order and content of the texts.
QStringList titles(const QList<RecoveredText>& texts) {
    QStringList out;
    for (const RecoveredText& t : texts)
        out << t.title + "=" + t.text;
    return out;
}

// A process id that no process has any more.
qint64 deadPid() {
    QProcess p;
    p.start("true", {});
    p.waitForFinished();
    return p.processId() ? p.processId() : 999999;
}

} // namespace

// Two stores opened on one root folder play two runs of the program within this process.
// Destroying a store without finishCleanly() plays a crash.
class TestRecoveryStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void savesOnlyChangedTexts() {
        QTemporaryDir root;
        RecoveryStore store;
        QVERIFY(store.open(root.path()));
        QString sql = "select * from t";
        QString proc = "create procedure p as begin end";
        // The store keeps the functions, not the text, and calls them at each save. Capturing sql
        // by reference lets a later change to it be noticed. The returned id is what remove()
        // takes.
        const int a = store.add([] { return QString("SQL Statement"); }, [&] { return sql; });
        store.add([] { return QString("Procedure : P"); }, [&] { return proc; });
        QCOMPARE(store.saveChanged(), 2);
        QCOMPARE(textFiles(store).size(), 2);
        // Returns the number of texts written, so a second save with nothing changed gives 0.
        QCOMPARE(store.saveChanged(), 0);
        sql += " where id = 1";
        QCOMPARE(store.saveChanged(), 1);
        // The file holds the title on its first line and the text after it.
        QCOMPARE(test::fileBytes(QDir(store.sessionFolder()).filePath(textFiles(store).first())),
                 QByteArray("SQL Statement\nselect * from t where id = 1"));
        // An emptied text has nothing to recover; a closed window's text goes.
        proc.clear();
        // Nothing is written, hence 0, but the file of the emptied text is removed and the count
        // drops from 2 to 1.
        QCOMPARE(store.saveChanged(), 0);
        QCOMPARE(textFiles(store).size(), 1);
        store.remove(a);
        QVERIFY(textFiles(store).isEmpty());
        store.finishCleanly();
    }

    // The files a run leaves when it ends abnormally are offered at the next start,
    // and only those: a run still going keeps its own.
    void abnormalEndOfferedAtNextStart() {
        QTemporaryDir root;
        QString text = "update t set x = 1\nwhere id = 2";
        {
            RecoveryStore crashed;
            QVERIFY(crashed.open(root.path()));
            crashed.add([] { return QString("SQL Statement"); }, [&] { return text; });
            QCOMPARE(crashed.saveChanged(), 1);
            // Gone without finishCleanly(): its files stay.
        }
        // Stays open while the next store looks round, so its folder is in use and must be neither
        // offered nor discarded.
        RecoveryStore running;
        QVERIFY(running.open(root.path()));
        running.add([] { return QString("Script Editor - [a.sql]"); },
                    [] { return QString("still typing"); });
        running.saveChanged();

        RecoveryStore next;
        QVERIFY(next.open(root.path()));
        // The text has a line break of its own: only the first line of the file is the title, the
        // rest comes back whole.
        QCOMPARE(titles(next.abandonedTexts()),
                 QStringList{"SQL Statement=update t set x = 1\nwhere id = 2"});
        next.discardAbandoned();
        QVERIFY(next.abandonedTexts().isEmpty());
        QCOMPARE(textFiles(running).size(), 1);
        running.finishCleanly();
        next.finishCleanly();
        // A clean end removes the session folders as well as the files in them, so the root is
        // empty again.
        QVERIFY(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    // Stores opened within the same millisecond each get a folder of their own.
    void storesOpenedAtOnceKeepApart() {
        QTemporaryDir root;
        // Keeps all twenty stores alive together, so none can take over the folder of one that has
        // already ended.
        std::vector<std::unique_ptr<RecoveryStore>> stores;
        for (int i = 0; i < 20; ++i) {
            stores.push_back(std::make_unique<RecoveryStore>());
            QVERIFY2(stores.back()->open(root.path()), qPrintable(QString::number(i)));
        }
        // The other nineteen are still running, so none of them counts as abandoned.
        QCOMPARE(stores.front()->abandonedTexts().size(), 0);
        for (auto& store : stores)
            store->finishCleanly();
    }

    // A crash leaves the lock file behind with the dead process's id.
    void lockOfDeadProcessIsAbandoned() {
        QTemporaryDir root;
        QString session;
        QByteArray lockText;
        {
            RecoveryStore crashed;
            QVERIFY(crashed.open(root.path()));
            crashed.add([] { return QString("Table : T"); }, [] { return QString("x"); });
            crashed.saveChanged();
            session = crashed.sessionFolder();
            // Read while the store is alive, because a store destroyed in the normal way releases
            // its lock. It is written back below to look like the remains of a crash.
            lockText = test::fileBytes(QDir(session).filePath("session.lock"));
        }
        QVERIFY(!lockText.isEmpty());
        // The lock text names this process, which is alive, so the id has to be changed for the
        // lock to count as left behind. The line break keeps the id from matching the start of a
        // longer number.
        lockText.replace(QByteArray::number(QCoreApplication::applicationPid()) + "\n",
                         QByteArray::number(deadPid()) + "\n");
        test::writeFileBytes(QDir(session).filePath("session.lock"), lockText);

        RecoveryStore next;
        QVERIFY(next.open(root.path()));
        QCOMPARE(titles(next.abandonedTexts()), QStringList{"Table : T=x"});
        next.finishCleanly();
    }

    void cleanEndLeavesNothing() {
        QTemporaryDir root;
        {
            RecoveryStore run;
            QVERIFY(run.open(root.path()));
            run.add([] { return QString("SQL Statement"); }, [] { return QString("select 1"); });
            run.saveChanged();
            run.finishCleanly();
            // The text is still registered, but after finishCleanly() a save must not bring its
            // file back.
            QCOMPARE(run.saveChanged(), 0);
        }
        RecoveryStore next;
        QVERIFY(next.open(root.path()));
        QVERIFY(next.abandonedTexts().isEmpty());
        next.finishCleanly();
    }

    void unwritableFolderKeepsNothing() {
        RecoveryStore store;
        // No folder can be created under /proc, whatever rights the test runs with.
        QVERIFY(!store.open("/proc/no-such-folder"));
        // A store that failed to open still accepts texts; saving them just writes nothing and
        // returns 0.
        store.add([] { return QString("SQL Statement"); }, [] { return QString("select 1"); });
        QCOMPARE(store.saveChanged(), 0);
    }

    void offerShowsEachText() {
        const QList<RecoveredText> texts = {
            {"SQL Statement", "select 1", QDateTime::currentDateTime()},
            {"Procedure : P", "create procedure p as begin end", QDateTime::currentDateTime()}};
        RecoveredTextsDialog offer(texts);
        offer.show();
        QCOMPARE(offer.windowTitle(), QString("Recovered Texts"));
        QCOMPARE(offer.lstTexts->count(), 2);
        // Only the start is compared, because what follows the bracket depends on the current
        // time.
        QVERIFY(offer.lstTexts->item(1)->text().startsWith("Procedure : P  ("));
        QCOMPARE(offer.edText->toPlainText(), QString("select 1"));
        // The text shown follows the selected row; the first row is selected when the dialog
        // opens.
        offer.lstTexts->setCurrentRow(1);
        QCOMPARE(offer.edText->toPlainText(), QString("create procedure p as begin end"));
        offer.btnDiscard->click();
        // Discarding is an answer to the offer, so it ends the dialog as accepted, not as
        // cancelled.
        QCOMPARE(offer.result(), int(QDialog::Accepted));
    }
};

TARNWELL_TEST_MAIN(TestRecoveryStore)
#include "tst_recoverystore.moc"
