/*
 * Checks the life of a Job: work started on a thread of its own, reports brought back to the
 * thread that started it, and an end signalled once. A test starts the job, attaches its spies or
 * lambdas, and only then turns the event loop, so signals queued meanwhile are still seen. Atomics
 * and a promise hold the two threads at known points. The connection tests add an IBDatabase that
 * a running job occupies and must give back.
 */
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "db/CatalogueReader.h"
#include "db/ConnectionWorker.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "db/Job.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QThread>
#include <atomic>
#include <future>
#include <thread>

using namespace tarnwell;

class TestJob : public QObject {
    Q_OBJECT

    static void connectTo(IBDatabase& db, const test::TempDatabase& file) {
        db.setDatabaseName(file.filePath());
        db.setUsername(QStringLiteral("SYSDBA"));
        db.connect();
    }

    // Waits for the job's end as its owner would: through the event loop.
    static void waitForEnd(Job& job, QSignalSpy& finished) {
        // The spy may already hold the signal, and wait() returns only for a new one or at its
        // timeout, so the count is looked at first.
        while (finished.isEmpty())
            QVERIFY(finished.wait());
        QVERIFY(job.isFinished());
    }

private Q_SLOTS:
    // Every report arrives, in order, on the owner's thread and before the end.
    void progressArrivesInOrderBeforeTheEnd() {
        std::unique_ptr<Job> job(Job::start([](JobControl& control) {
            for (int i = 0; i <= 100; i += 25)
                control.report(QStringLiteral("step %1").arg(i), i);
        }));
        QStringList seen;
        bool endedFirst = false;
        // Connected after the job has started, yet the first report is expected: nothing is
        // delivered until waitForEnd() turns the event loop. With this as context the lambda runs
        // on this object's thread, so seen needs no lock.
        connect(job.get(), &Job::progress, this, [&](const QString& text, int percent) {
            QCOMPARE(QThread::currentThread(), thread());
            endedFirst = endedFirst || job->isFinished();
            seen << text + QLatin1Char('/') + QString::number(percent);
        });
        QSignalSpy finished(job.get(), &Job::finished);
        waitForEnd(*job, finished);
        QCOMPARE(finished.size(), 1);
        QVERIFY(!endedFirst);
        QCOMPARE(seen, QStringList(
                           {"step 0/0", "step 25/25", "step 50/50", "step 75/75", "step 100/100"}));
        QVERIFY(job->error().isEmpty());
    }

    void whatTheWorkThrowsIsTheError_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("server error") << 0 << "Dynamic SQL Error";
        QTest::newRow("standard exception") << 1 << "disk full";
        QTest::newRow("anything else") << 2 << "An unknown error occurred.";
    }
    void whatTheWorkThrowsIsTheError() {
        QFETCH(int, kind);
        QFETCH(QString, error);
        std::unique_ptr<Job> job(Job::start([kind](JobControl&) {
            if (kind == 0)
                throw EIBError(QStringLiteral("Dynamic SQL Error"));
            if (kind == 1)
                throw std::runtime_error("disk full");
            // An int is no std::exception, so only a catch-all handler can turn it into the error
            // text.
            throw 42;
        }));
        QSignalSpy finished(job.get(), &Job::finished);
        waitForEnd(*job, finished);
        QCOMPARE(job->error(), error);
    }

    // Cancel reaches work that polls for it; the job still ends normally.
    void cancelStopsTheWork() {
        std::atomic_bool started{false};
        std::unique_ptr<Job> job(Job::start([&](JobControl& control) {
            started = true;
            // Cancel is the loop's only way out, so an end at all proves that the request crossed
            // to the worker.
            while (!control.cancelled())
                std::this_thread::yield();
            control.report(QStringLiteral("stopped"));
        }));
        QSignalSpy progress(job.get(), &Job::progress);
        QSignalSpy finished(job.get(), &Job::finished);
        // Without this wait the cancel could come before the work had begun, and polling would not
        // be tested.
        while (!started)
            std::this_thread::yield();
        QVERIFY(!job->cancelRequested());
        job->cancel();
        QVERIFY(job->cancelRequested());
        waitForEnd(*job, finished);
        QCOMPARE(progress.size(), 1);
        QVERIFY(job->error().isEmpty());
    }

    // An owner that goes while its job runs stops the job and waits for it:
    // what the work still uses is not freed under it, and nothing is posted
    // to the gone job.
    void destroyingARunningJobStopsAndWaits() {
        // The flags live outside the block, since the work writes to them until the owner's
        // destruction has finished.
        std::atomic_bool started{false};
        std::atomic_bool endedBeforeReturn{false};
        int deliveries = 0;
        {
            auto owner = std::make_unique<QObject>();
            Job* job = Job::start(
                [&](JobControl& control) {
                    started = true;
                    while (!control.cancelFlag())
                        control.report(QStringLiteral("working"));
                    endedBeforeReturn = true;
                },
                owner.get());
            connect(job, &Job::progress, this, [&] { ++deliveries; });
            connect(job, &Job::finished, this, [&] { ++deliveries; });
            // No event loop turns in this block, so the reports pile up undelivered and the job is
            // destroyed with them waiting.
            while (!started)
                std::this_thread::yield();
        }
        QVERIFY(endedBeforeReturn);
        // Gives a leftover event its chance to run; without this the count of zero would prove
        // nothing.
        QCoreApplication::processEvents();
        QCOMPARE(deliveries, 0);
    }

    // A job on a connection holds it: the owner's thread is refused, the work's own
    // calls run, and the connection takes work again at the end.
    void aConnectionJobHoldsTheConnectionUntilItEnds() {
        test::TempDatabase file;
        QVERIFY2(file.isValid(), qPrintable(file.error()));
        IBDatabase db;
        connectTo(db, file);
        // The gate keeps the job unfinished until the refused calls below have been tried;
        // otherwise it could end first and they would succeed. A shared_future can be copied,
        // which lets the lambda holding it be copied too.
        std::promise<void> go;
        std::shared_future<void> gate = go.get_future().share();
        QString read;
        std::unique_ptr<Job> job(Job::startOnConnection(db, [&, gate](JobControl& control) {
            gate.wait();
            const QString value = db.catalogue().value(
                QStringLiteral("select 'read on the worker' from rdb$database"));
            // value is captured by copy because the delivered lambda can run after the work's
            // frame has gone.
            control.deliver([&read, value] { read = value; });
        }));
        QSignalSpy finished(job.get(), &Job::finished);
        QSignalSpy ended(&db, &IBDatabase::runEnded);
        QVERIFY(db.isRunning());
        QVERIFY_THROWS_EXCEPTION(
            EIBError, db.catalogue().value(QStringLiteral("select 1 from rdb$database")));
        QVERIFY_THROWS_EXCEPTION(EIBError, Job::startOnConnection(db, [](JobControl&) {}));
        go.set_value();
        waitForEnd(*job, finished);
        QCOMPARE(read, QStringLiteral("read on the worker"));
        QVERIFY(!db.isRunning());
        QCOMPARE(ended.size(), 1);
        QCOMPARE(db.catalogue().value(QStringLiteral("select 2 from rdb$database")),
                 QStringLiteral("2"));
    }

    // Disconnecting while a job runs stops it and waits for it; destroying a
    // running job hands the connection back.
    void aConnectionJobEndsBeforeItsConnectionGoes_data() {
        QTest::addColumn<bool>("disconnect");
        QTest::newRow("disconnect") << true;
        QTest::newRow("job destroyed") << false;
    }
    void aConnectionJobEndsBeforeItsConnectionGoes() {
        QFETCH(bool, disconnect);
        test::TempDatabase file;
        QVERIFY2(file.isValid(), qPrintable(file.error()));
        IBDatabase db;
        connectTo(db, file);
        std::atomic_int reads = 0;
        // Declared after db and reads, so it is destroyed before them on every way out, a failed
        // check included.
        std::unique_ptr<Job> job(Job::startOnConnection(db, [&](JobControl& control) {
            while (!control.cancelled()) {
                db.catalogue().value(QStringLiteral("select 1 from rdb$database"));
                ++reads;
            }
        }));
        // Once the work is under way, reading on the worker.
        while (reads == 0)
            std::this_thread::yield();
        // The work loops until cancelled, so each branch has to ask for that and wait: isRunning()
        // must be false straight after, with no event loop turned in between.
        if (disconnect) {
            db.disconnect();
            QVERIFY(!db.connected());
        } else {
            job.reset();
        }
        QVERIFY(!db.isRunning());
        // Only here is the connection still open; an answered query shows that it came back
        // usable.
        if (!disconnect)
            QCOMPARE(db.catalogue().value(QStringLiteral("select 3 from rdb$database")),
                     QStringLiteral("3"));
    }

    void aConnectionJobNeedsAConnection() {
        IBDatabase db;
        QVERIFY_THROWS_EXCEPTION(EIBError, Job::startOnConnection(db, [](JobControl&) {}));
        QVERIFY(!db.isRunning());
    }
};

TARNWELL_TEST_NO_WIDGETS_MAIN(TestJob)
#include "tst_job.moc"
