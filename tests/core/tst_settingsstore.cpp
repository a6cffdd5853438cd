/*
 * Runs the settings store through its life cycle on a real file. Tests put values in through
 * openSettingsRoot(), call loadSettings(), and then compare the stored keys with the in-memory
 * record that settings() returns. Handles are mostly opened in an inner scope, so that pending
 * changes reach the file before the next step reads it. The later tests damage the file or lock
 * its folder and collect the messages passed to the problem reporter, and the last one records
 * when load hooks run.
 */
#include "FaultFixtures.h"
#include "TestEnvironment.h"
#include "core/SettingsStore.h"

#include <QFile>
#include <QGuiApplication>
#include <QSettings>

using namespace tarnwell;

class TestSettingsStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() before every test function and every data row, so a value stored by one
    // case cannot decide the result of the next.
    void init() { test::clearSettings(); }

    void firstStartWritesDefaults() {
        loadSettings();
        auto s = openSettingsRoot();
        s->beginGroup("Settings");
        const QStringList written = s->childKeys();
        // childKeys() lists only the keys directly in the group, so the switches under ZORUzedur
        // are not part of the 15 and are counted separately below. A new general default changes
        // this number.
        QCOMPARE(written.size(), 15);
        // CurrentTip belongs to the same group but gets no default; a first start must leave it
        // absent.
        QVERIFY(!written.contains("CurrentTip"));
        // Compared as text because an INI file gives numbers back as strings; 10 and "10" have to
        // count as equal.
        for (const SettingDefault& d : generalSettingDefaults())
            QCOMPARE(s->value(d.name).toString(), d.value.toString());
        s->endGroup();
        s->beginGroup("Settings/ZORUzedur");
        // One switch that starts at 1 plus the six in the loop below that start at 0.
        QCOMPARE(s->childKeys().size(), 7);
        QCOMPARE(s->value("SQL Keywords").toInt(), 1);
        for (const char* off : {"Table Names", "Field Names", "SP Names", "Trigger Names",
                                "Exception Names", "Generator Names"})
            QCOMPARE(s->value(off).toInt(), 0);
        s->endGroup();

        // The same defaults once more, now as typed members: a stored 1 or 0 has become a bool,
        // and the colours and sizes are plain integers.
        const Settings& v = settings();
        QVERIFY(v.ShowTips && v.Tutorial && v.ShowQueryPlan && v.AutoIndent && v.InsertMode);
        QCOMPARE(v.EditorFontName, QString("Courier New"));
        QCOMPARE(v.EditorFontSize, 10);
        QCOMPARE(v.ErrorLineBGColor, 255);
        QCOMPARE(v.DefBackColor, 16777215);
        QCOMPARE(v.ListDelay, 1000);
        QVERIFY(v.ZoruSQLKeywords && !v.ZoruTableNames && !v.ZoruGeneratorNames);
    }

    void storedValuesAreKept() {
        {
            // The handle lives only in this block. Letting it go before loadSettings() makes the
            // load start from values already stored, not from an empty profile.
            auto s = openSettingsRoot();
            s->setValue("Settings/Editor Font Name", "DejaVu Sans Mono");
            s->setValue("Settings/Editor Font Size", 14);
            s->setValue("Settings/ShowTips", 0);
            s->setValue("Settings/ZORUzedur/Table Names", 1);
        }
        loadSettings();
        auto s = openSettingsRoot();
        QCOMPARE(s->value("Settings/Editor Font Name").toString(), QString("DejaVu Sans Mono"));
        QCOMPARE(s->value("Settings/Editor Font Size").toInt(), 14);
        // Checking the store alone would not show that the load also carried the value into the
        // record in memory.
        QCOMPARE(settings().EditorFontSize, 14);
        QVERIFY(!settings().ShowTips);
        QVERIFY(settings().ZoruTableNames);
    }

    void removedValueRestoredAlone() {
        // The first load fills in every default, so after the removal below exactly one of them is
        // missing.
        loadSettings();
        {
            auto s = openSettingsRoot();
            // A neighbouring value that must survive: the second load may add what is missing but
            // must not rewrite the whole group.
            s->setValue("Settings/DefForeColor", 128);
            s->remove("Settings/Editor Font Size");
        }
        loadSettings();
        auto s = openSettingsRoot();
        QCOMPARE(s->value("Settings/Editor Font Size").toInt(), 10);
        QCOMPARE(s->value("Settings/DefForeColor").toInt(), 128);
    }

    // Each row stores a value that cannot be read as the key's type, and names the default, as
    // text, that has to take its place.
    void wrongTypeReplacedByDefault_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text for integer") << "Settings/Editor Font Size" << QVariant("big") << "10";
        // "yes" is not accepted as a spelling of true. The key ends up as 1 because that is its
        // default, not because the text was interpreted.
        QTest::newRow("text for boolean") << "Settings/ShowQueryPlan" << QVariant("yes") << "1";
        // A list of two strings has no single text form in QVariant, so it counts as a wrong type
        // even for a text setting.
        QTest::newRow("list for text")
            << "Settings/Editor Font Name" << QVariant(QStringList{"a", "b"}) << "Courier New";
        QTest::newRow("text for switch") << "Settings/ZORUzedur/SP Names" << QVariant("x") << "0";
    }

    void wrongTypeReplacedByDefault() {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QString, expected);
        {
            auto s = openSettingsRoot();
            // A valid value beside the bad one; replacing the bad key must not reset the others.
            s->setValue("Settings/DefForeColor", 4242);
            s->setValue(key, stored);
        }
        loadSettings();
        auto s = openSettingsRoot();
        QCOMPARE(s->value(key).toString(), expected);
        QCOMPARE(s->value("Settings/DefForeColor").toInt(), 4242);
        QCOMPARE(settings().DefForeColor, 4242);
    }

    void corruptFileNeverCrashes() {
        {
            // Both values have to be in the file before the raw bytes are appended, hence the
            // block that ends the handle's life first.
            auto s = openSettingsRoot();
            s->setValue("Settings/DefBackColor", 12345);
            s->setValue("Projects/Mine/DatabaseName", "/data/mine.fdb");
        }
        QFile f(settingsLocation());
        // Append keeps the good entries in front of the junk, which is what the last two
        // comparisons rely on.
        QVERIFY(f.open(QIODevice::Append));
        // Embedded NULs included, the array's own terminator not.
        static const char junk[] = "\n[Settings\n\x01\x02\xff\xfe=\n=junk\n[[[\n\0\0garbage";
        f.write(junk, sizeof junk - 1);
        f.close();
        loadSettings();
        // The font size was never stored here, so 10 shows that the load ran to its end and filled
        // in defaults despite the junk.
        QCOMPARE(settings().EditorFontSize, 10);
        auto s = openSettingsRoot();
        QCOMPARE(s->value("Projects/Mine/DatabaseName").toString(), QString("/data/mine.fdb"));
        QCOMPARE(s->value("Settings/DefBackColor").toInt(), 12345);
    }

    // A settings file that does not parse is said once, naming the file.
    void damagedFileReportedOnce() {
        openSettingsRoot()->sync();
        const QString file = settingsLocation();
        {
            // Binary junk, NUL bytes included, after a good line.
            static const char junk[] = "\x00\x01\x02 not a setting at all \xff\xfe\n[Projects\n";
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // WriteOnly has truncated the file, so it holds just this good entry and the junk. The
            // junk's length is passed explicitly because its first byte is NUL; built from the
            // pointer alone, the array would be empty.
            f.write(QByteArray("[Projects]\nShop\\Database Filename=/data/shop.fdb\n") +
                    QByteArray(junk, sizeof(junk) - 1));
        }
        QStringList reports;
        setSettingsProblemReporter([&reports](const QString& text) { reports << text; });
        // Each line opens the store and drops it at once. The second opening meets the same
        // damaged file and must stay silent.
        openSettingsRoot().reset();
        openSettingsRoot().reset();
        // Taken out before the comparison: a failing QCOMPARE returns immediately, and the lambda
        // refers to the local list.
        setSettingsProblemReporter(nullptr);
        QCOMPARE(reports, QStringList{settingsDamagedText(file)});
        // Leaves no unreadable file behind for the tests that follow.
        QFile::remove(file);
    }

    // A read-only settings folder: the first save that fails is reported once with
    // the system's reason; the values in force still read (defaults where missing).
    void readOnlyFolderReportedOnce() {
        loadSettings();
        {
            auto s = openSettingsRoot();
            // Removing one value gives the load under the read-only folder something it has to
            // write; with a complete file it would have no reason to save.
            s->remove("Settings/ListDelay");
            s->setValue("Settings/Editor Font Size", 14);
        }
        const QString file = settingsLocation();
        // Taken while the folder is still writable, to prove later that failed saves left the file
        // alone byte for byte.
        const QByteArray before = test::fileBytes(file);
        QStringList reports;
        setSettingsProblemReporter([&reports](const QString& text) { reports << text; });
        {
            test::ReadOnlyFolder readOnly(test::settingsDir());
            if (!readOnly.isReadOnly())
                QSKIP("cannot make a folder read-only here");
            loadSettings(); // writes the missing ListDelay: fails
            // 14 comes from the file, while 1000 is the default for the value that could not be
            // written back.
            QCOMPARE(settings().EditorFontSize, 14);
            QCOMPARE(settings().ListDelay, 1000);
            {
                // A second change that cannot be saved. It must not produce another report, and
                // its value is looked for again once the folder is writable.
                auto s = openSettingsRoot();
                s->setValue("Projects/Shop/Database Filename", "/data/shop.fdb");
            }
            auto unchanged = openSettingsRoot(); // nothing to save: nothing to say
            unchanged.reset();
            QCOMPARE(test::fileBytes(file), before);
        }
        // Writable again: the changes kept in memory are saved after all.
        openSettingsRoot()->sync();
        QCOMPARE(openSettingsRoot()->value("Projects/Shop/Database Filename").toString(),
                 QString("/data/shop.fdb"));
        setSettingsProblemReporter(nullptr);
        QCOMPARE(reports.size(), 1);
        QVERIFY2(
            reports.first().startsWith(QString("Settings cannot be saved: \"%1\": ").arg(file)),
            qPrintable(reports.first()));
        // The system's wording depends on how the folder was made read-only: a read-only mount
        // gives the first text, missing permissions the second.
        QVERIFY2(reports.first().contains("Read-only file system") ||
                     reports.first().contains("Permission denied"),
                 qPrintable(reports.first()));
        QVERIFY2(reports.first().endsWith("New projects and changed options will be lost when "
                                          "Tarnwell ends."),
                 qPrintable(reports.first()));
    }

    void hooksRunAroundTheSteps() {
        QStringList order;
        // Registered first but expected last: the step decides when a hook runs, not the order of
        // registration. The returned number is what removes the hook again.
        const int a = addLoadSettingsHook(LoadSettingsStep::ReapplyToEditors, [&] {
            order << QString("reapply:%1").arg(settings().EditorFontSize);
        });
        const int b = addLoadSettingsHook(LoadSettingsStep::LoadStyles, [&] {
            order << "styles";
            // Styles load before defaults are written: a clean profile has none yet.
            order << QString::number(openSettingsRoot()->childGroups().size());
        });
        loadSettings();
        removeLoadSettingsHook(a);
        removeLoadSettingsHook(b);
        // With both hooks removed, this load must add nothing, so the list still holds the three
        // entries of the first one.
        loadSettings();
        QCOMPARE(order, (QStringList{"styles", "0", "reapply:10"}));
    }
};

TARNWELL_TEST_NO_WIDGETS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
