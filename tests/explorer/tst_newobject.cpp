// File > New...: the New Metadata Object dialog, its refusal without a
// choice, and the editor it opens through the editor openers.
#include "ModalDriver.h"
#include "TestEnvironment.h"
#include "core/EditorOpeners.h"
#include "explorer/ExplorerFeature.h"
#include "explorer/TfrmNewObject.h"
#include "shell/Commands.h"

#include <QListWidget>
#include <QPushButton>

using namespace tarnwell;
using tarnwell::test::ModalDriver;

namespace {

// Gives null for any other modal widget, such as the refusal's message box, so a step can tell
// whether the New dialog is in front before it touches the list.
TfrmNewObject* newObjectDialog(QWidget* w) {
    return qobject_cast<TfrmNewObject*>(w);
}

// Selects the entry with the caption as a click would.
void choose(QWidget* w, const QString& caption) {
    TfrmNewObject* dialog = newObjectDialog(w);
    if (!dialog)
        return;
    // A caption that is not in the list leaves the selection as it was; the mistake then shows up
    // in the test's later checks instead of as a crash on an empty result.
    const auto found = dialog->lvObjects->findItems(caption, Qt::MatchExactly);
    if (!found.isEmpty())
        dialog->lvObjects->setCurrentItem(found.first());
}

// Finds the button by object name, so it needs no dialog type, and it does nothing on a widget
// without a btnOK.
void pressOk(QWidget* w) {
    if (auto* ok = w->findChild<QPushButton*>(QStringLiteral("btnOK")))
        ok->click();
}

} // namespace

// The dialogs are modal, so a test queues its driver steps before it calls New2Click or the
// command; that call returns once the dialog is done. m_opened then holds the numeric kinds whose
// openers ran, as text.
class TestNewObject : public QObject {
    Q_OBJECT

    QStringList m_opened;

    void registerOpeners() {
        // Starts from an empty registry so that kinds outside the loop, Generator among them, have
        // no opener. The lambda copies kind because the loop variable is gone by the time it runs.
        clearEditorOpeners();
        // Table, view and the domain dialog have editors here; the rest not yet.
        for (ObjectKind kind : {ObjectKind::Table, ObjectKind::View, ObjectKind::Domain,
                                ObjectKind::Function, ObjectKind::PsqlFunction})
            setEditorOpener(
                kind, {nullptr, [this, kind] { m_opened << QString::number(int(kind)); }, nullptr});
    }

private Q_SLOTS:
    void init() {
        m_opened.clear();
        registerOpeners();
    }
    // The registered lambdas hold this, so they must go before the test object does.
    void cleanupTestCase() { clearEditorOpeners(); }

    void entries() {
        // Captions and kinds are paired by position: Domain is the sixth caption and 0 the sixth
        // kind, so reordering one list means reordering the other.
        QStringList captions;
        QList<int> kinds;
        for (const NewObjectEntry& e : newObjectEntries()) {
            captions << e.caption;
            kinds << int(e.kind);
        }
        QCOMPARE(captions,
                 QStringList({"Table", "View", "Stored Procedure", "Trigger", "Exception", "Domain",
                              "Generator", "UDF", "Function", "Package", "Role"}));
        QCOMPARE(kinds, QList<int>({1, 2, 3, 4, 6, 0, 5, 7, 11, 12, 13}));
        TfrmNewObject dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("New Metadata Object..."));
        QCOMPARE(dialog.lvObjects->count(), 11);
        // No entry is preselected, which the refusal test below depends on.
        QVERIFY(dialog.lvObjects->selectedItems().isEmpty());
    }

    // Enter with nothing chosen is refused and the dialog stays; choosing an
    // entry then opens that kind's editor.
    void enterWithoutChoiceStaysOpen_data() {
        QTest::addColumn<QString>("caption");
        // The expected text is the kind's number, so the UDF row (7) and the Function row (11)
        // prove that the two similar captions reach different openers.
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("UDF") << "UDF" << QStringList{"7"};
        QTest::newRow("Function") << "Function" << QStringList{"11"};
        QTest::newRow("Domain") << "Domain" << QStringList{"0"};
        QTest::newRow("Table") << "Table" << QStringList{"1"};
    }
    void enterWithoutChoiceStaysOpen() {
        QFETCH(QString, caption);
        QFETCH(QStringList, opened);
        bool stillOpen = false;
        ModalDriver driver;
        // The steps follow the modal nesting: Enter raises the message box, the box is answered,
        // and only then does the third step meet the dialog again.
        driver
            .then([](QWidget* w) {
                if (auto* d = newObjectDialog(w)) {
                    d->lvObjects->setFocus();
                    // The key goes to the list itself, so the test covers Enter pressed there and
                    // not a click on OK.
                    QTest::keyClick(d->lvObjects, Qt::Key_Return);
                }
            })
            .answer(QMessageBox::Ok)
            .then([&](QWidget* w) {
                stillOpen = newObjectDialog(w) && w->isVisible();
                choose(w, caption);
                pressOk(w);
            });
        New2Click(nullptr);
        QVERIFY2(driver.allAnswered(), qPrintable(driver.unexpected.join(", ")));
        QCOMPARE(driver.messages, QStringList{"You must first choose an object"});
        QVERIFY(stillOpen);
        QCOMPARE(m_opened, opened);
    }

    void cancelOpensNothing() {
        ModalDriver driver;
        driver.then([](QWidget* w) {
            // An entry is chosen first, so the empty m_opened shows that Cancel drops a real
            // choice.
            choose(w, "Table");
            if (auto* cancel = w->findChild<QPushButton*>(QStringLiteral("btnCancel")))
                cancel->click();
        });
        New2Click(nullptr);
        QVERIFY(driver.allAnswered());
        QVERIFY(m_opened.isEmpty());
    }

    void doubleClickChooses() {
        ModalDriver driver;
        driver.then([](QWidget* w) {
            TfrmNewObject* d = newObjectDialog(w);
            if (!d)
                return;
            QListWidget* list = d->lvObjects;
            // Row 1 is View, hence the "2" expected below. visualItemRect gives viewport
            // coordinates, so the mouse events must go to the viewport and not to the list widget.
            const QRect at = list->visualItemRect(list->item(1));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at.center());
        });
        New2Click(nullptr);
        QVERIFY(driver.allAnswered());
        QCOMPARE(m_opened, QStringList{"2"});
    }

    // A kind whose editor has not been registered opens nothing and says so.
    void kindWithoutEditorSaysSo() {
        ModalDriver driver;
        driver
            .then([](QWidget* w) {
                // Generator is listed in the dialog but has no opener from registerOpeners, so OK
                // leads to the message.
                choose(w, "Generator");
                pressOk(w);
            })
            .answer(QMessageBox::Ok);
        New2Click(nullptr);
        QVERIFY(driver.allAnswered());
        QCOMPARE(driver.messages, QStringList{"The Generator editor is not available yet."});
        QVERIFY(m_opened.isEmpty());
    }

    // The explorer subsystem makes File > New... (and so every window's
    // File > New... and the explorer's New on the root) run the dialog.
    void commandRunsTheDialog() {
        // An empty handler removes whatever was set before, so the check after the install proves
        // that the install set it.
        setCommandHandler(Command::NewObject, {});
        installExplorerFeatures();
        QVERIFY(hasCommandHandler(Command::NewObject));
        ModalDriver driver;
        driver.then([](QWidget* w) {
            choose(w, "View");
            pressOk(w);
        });
        QVERIFY(runCommandHandler(Command::NewObject, nullptr));
        QVERIFY(driver.allAnswered());
        // Exactly one title means the command brought up this dialog once and nothing else.
        QCOMPARE(driver.titles, QStringList{"New Metadata Object..."});
        QCOMPARE(m_opened, QStringList{"2"});
    }
};

TARNWELL_TEST_MAIN(TestNewObject)
#include "tst_newobject.moc"
