// The Firebird 3 keyword list against the engine itself: every word not
// reserved is a plain identifier there and stays unquoted in generated SQL;
// every reserved word is refused bare and is quoted.
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "core/KeywordList.h"
#include "core/SqlQuoting.h"

#include <QGuiApplication>
#include <QSet>
#include <stdexcept>

using namespace tarnwell;
using tarnwell::test::TempDatabase;

class TestKeywordList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wordsTheHighlighterWasMissing() {
        const QStringList words = firebirdKeywords();
        for (const char* w : {"BIGINT", "BOOLEAN", "TIME", "TIMESTAMP", "RECREATE", "INACTIVE",
                              "FUNCTION", "PACKAGE", "BODY", "RETURN"})
            QVERIFY2(words.contains(QLatin1String(w)), w);
        QCOMPARE(QSet<QString>(words.begin(), words.end()).size(), words.size());
        QStringList sorted = words;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(words, sorted);
    }

    void quotingFollowsTheEngine() {
        TempDatabase db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QStringList plain;
        for (const QString& word : firebirdKeywords()) {
            const bool reserved = isFirebirdReservedWord(word);
            QCOMPARE(IsReservedWord(word.toLower()), reserved);
            if (reserved) {
                QCOMPARE(QuoteIdentifier(word), QLatin1Char('"') + word + QLatin1Char('"'));
                bool refused = false;
                try {
                    db.exec(QStringLiteral("create table kw_reserved (%1 integer)").arg(word));
                } catch (const std::runtime_error&) {
                    refused = true;
                }
                QVERIFY2(refused, qPrintable(word + " is taken as a bare column name"));
            } else {
                QCOMPARE(QuoteIdentifier(word), word);
                plain << word + QStringLiteral(" integer");
            }
        }
        // One table with a column named by every other keyword: the engine
        // takes each bare.
        try {
            db.exec(QStringLiteral("create table kw_plain (") + plain.join(QStringLiteral(", ")) +
                    QLatin1Char(')'));
        } catch (const std::runtime_error& e) {
            QFAIL(e.what());
        }
    }
};

TARNWELL_TEST_NO_WIDGETS_MAIN(TestKeywordList)
#include "tst_keywordlist.moc"
