// The data folder is checked at start: a folder that cannot serve is named with
// the reason, not found out later by a template or snippet gone missing.
#include "FaultFixtures.h"
#include "TestEnvironment.h"
#include "core/DataPaths.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace tarnwell;

class TestDataPaths : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void folderProblems() {
        QTemporaryDir dir;
        QCOMPARE(dataFolderProblem(dir.path()), QString());

        const QString missing = dir.filePath("missing");
        QVERIFY2(dataFolderProblem(missing).startsWith(
                     QString("The data folder \"%1\" does not exist: ").arg(missing)),
                 qPrintable(dataFolderProblem(missing)));

        const QString file = dir.filePath("file");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(dataFolderProblem(file).contains("\" is not a folder: "));

        const QString data = dir.filePath("data");
        QVERIFY(QDir().mkpath(data));
        test::ReadOnlyFolder readOnly(data);
        if (!readOnly.isReadOnly())
            QSKIP("cannot make a folder read-only here");
        QVERIFY(dataFolderProblem(data).contains("\" cannot be written: "));
    }
};

TARNWELL_TEST_NO_WIDGETS_MAIN(TestDataPaths)
#include "tst_datapaths.moc"
