#pragma once

#include <QString>
#include <QTest>

namespace tarnwell::test {

// Points the settings store at a fresh temporary folder and makes widgets
// headless. Runs before the QApplication exists; the folder lives until exit.
void prepareEnvironment();

// The temporary settings folder of this test executable.
QString settingsDir();

// Removes every stored setting (a clean profile for the next test function).
void clearSettings();

// A file's bytes ("unreadable" when it cannot be read), and writing them.
QByteArray fileBytes(const QString& path);
void writeFileBytes(const QString& path, const QByteArray& bytes);

// A loopback Firebird server started by scripts/fbserver.sh.
struct TestServer {
    static QString host();           // "127.0.0.1"
    static QString sysdbaPassword(); // read from the server's password file
    static QString databaseDir();    // a folder the server may write into
    // Fails the calling test with a clear message when no server is reachable.
    static bool requireRunning();
};

} // namespace tarnwell::test

// Ends the Firebird client and the embedded engine before the process exits:
// left to the exit handlers, the engine's own threads may still run while its
// libraries are torn down.
namespace tarnwell::test {
void shutdownFirebird();
} // namespace tarnwell::test

// QTEST_MAIN with the test environment prepared first; AppClass is QApplication
// for tests of windows, QGuiApplication for the layers below them.
#define TARNWELL_TEST_MAIN_WITH(AppClass, TestObject)                                              \
    int main(int argc, char* argv[]) {                                                             \
        tarnwell::test::prepareEnvironment();                                                      \
        AppClass app(argc, argv);                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        int result = 0;                                                                            \
        {                                                                                          \
            TestObject tc;                                                                         \
            QTEST_SET_MAIN_SOURCE_PATH                                                             \
            result = QTest::qExec(&tc, argc, argv);                                                \
        }                                                                                          \
        tarnwell::test::shutdownFirebird();                                                        \
        return result;                                                                             \
    }
#define TARNWELL_TEST_MAIN(TestObject) TARNWELL_TEST_MAIN_WITH(QApplication, TestObject)
#define TARNWELL_TEST_NO_WIDGETS_MAIN(TestObject)                                                  \
    TARNWELL_TEST_MAIN_WITH(QGuiApplication, TestObject)
