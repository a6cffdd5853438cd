// Text files in any encoding a user brings: read without losing a character,
// written back in the encoding they came in.
#include "TestEnvironment.h"
#include "core/TextFile.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace tarnwell;

namespace {

// Picked for their differing byte lengths: ü and é take two bytes in UTF-8 and € takes three,
// while each is one byte in windows-1252. The CRLF at the end shows that line ends are not
// converted.
const QString kText = QString::fromUtf8("select 'Müller € café' from rdb$database;\r\n");
// The same text in WIN1252: ü FC, € 80, é E9.
const QByteArray kWin1252("select 'M\xFCller \x80 caf\xE9' from rdb$database;\r\n");

} // namespace

class TestTextFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void detectsAndDecodes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<bool>("bom");
        QTest::newRow("UTF-8") << kText.toUtf8() << true << false;
        QTest::newRow("UTF-8 with BOM")
            << QByteArray("\xEF\xBB\xBF") + kText.toUtf8() << true << true;
        // FC followed by a plain letter is not valid UTF-8, so detection has to fall back to the
        // 8-bit encoding.
        QTest::newRow("WIN1252") << kWin1252 << false << false;
        // utf16() yields the machine's own byte order, which matches the FF FE mark on a
        // little-endian machine; each QChar is two bytes.
        QTest::newRow("UTF-16 with BOM")
            << QByteArray("\xFF\xFE") +
                   QByteArray(reinterpret_cast<const char*>(kText.utf16()), kText.size() * 2)
            << false << true;
    }

    void detectsAndDecodes() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        QFETCH(bool, bom);
        const TextEncoding encoding = detectTextEncoding(bytes);
        QCOMPARE(encoding.isUtf8(), utf8);
        QCOMPARE(encoding.byteOrderMark, bom);
        // The result equals kText in the rows with a mark too, so the mark is dropped from the
        // text and remembered only in the encoding.
        const QString text = decodeText(bytes, encoding);
        QCOMPARE(text, kText);
        // U+FFFD is what a decoder puts in place of bytes it cannot read.
        QVERIFY(!text.contains(QChar(0xFFFD)));
        // Written back, the file is byte for byte what it was.
        QCOMPARE(encodeText(text, encoding).value_or("not encoded"), bytes);
    }

    void eightBitFallbackHoldsTheEuro() {
        const TextEncoding fallback = eightBitEncoding();
        QVERIFY(!fallback.isUtf8());
        QCOMPARE(detectTextEncoding(kWin1252), fallback);
        QCOMPARE(fallback.name, QString("windows-1252")); // the test machine's UTF-8 locale
    }

    void characterTheEncodingLacksIsRefused() {
        const TextEncoding win1252{QStringLiteral("windows-1252"), false};
        // The result is empty instead of holding question marks in place of the missing
        // characters.
        QVERIFY(!encodeText(QString::fromUtf8("日本"), win1252));
        QTemporaryDir dir;
        const QString path = dir.filePath("kept.sql");
        test::writeFileBytes(path, kWin1252);
        QString error;
        // Encoding has to succeed before the target is touched; otherwise a refused save would
        // cost the user the old contents.
        QVERIFY(!writeTextFile(path, QString::fromUtf8("日本"), win1252, &error));
        QVERIFY2(error.contains("windows-1252"), qPrintable(error));
        QCOMPARE(test::fileBytes(path), kWin1252); // the old file is untouched
    }

    void readAndWriteFiles() {
        QTemporaryDir dir;
        const QString path = dir.filePath("win.sql");
        test::writeFileBytes(path, kWin1252);
        TextFileContents contents;
        QString error;
        QVERIFY2(readTextFile(path, &contents, &error), qPrintable(error));
        QCOMPARE(contents.text, kText);
        const QString edited = contents.text + QString::fromUtf8("-- Größe\r\n");
        QVERIFY2(writeTextFile(path, edited, contents.encoding, &error), qPrintable(error));
        // The literal is split before the e because a hex escape takes every hex digit that
        // follows: "\xDFe" would be read as one oversized character.
        QCOMPARE(test::fileBytes(path), kWin1252 + QByteArray("-- Gr\xF6\xDF"
                                                              "e\r\n"));
        // A default TextEncoding means UTF-8 without a mark, so saving with it converts the file.
        QVERIFY2(writeTextFile(path, edited, TextEncoding{}, &error), qPrintable(error));
        QCOMPARE(test::fileBytes(path), edited.toUtf8());

        QVERIFY(!readTextFile(dir.filePath("missing.sql"), &contents, &error));
        QVERIFY(!error.isEmpty());
        // A missing folder is not created on the way; the write fails.
        QVERIFY(!writeTextFile(dir.filePath("no/such/dir/x.sql"), kText, {}, &error));
    }
};

TARNWELL_TEST_NO_WIDGETS_MAIN(TestTextFile)
#include "tst_textfile.moc"
