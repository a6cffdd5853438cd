#pragma once

// A minimal editor kind on the frame and a recording script target, shared by
// the object editor tests.
#include "ConnectedWorkspace.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "db/CatalogueEvents.h"
#include "db/CatalogueReader.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/ScriptRecorder.h"
#include "editors/CompileObjectDialog.h"
#include "editors/ObjectEditor.h"
#include "editors/TextDataSet.h"
#include "editors/TfrmStoredProcParameters.h"
#include "shell/TarnwellWindow.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

namespace tarnwell::test {

// A fresh database with a schema, open as the program's connection while the
// object lives.
struct SchemaDatabase {
    TempDatabase file;
    std::unique_ptr<ConnectedWorkspace> connection;
    explicit SchemaDatabase(const QStringList& schema) {
        if (!file.isValid())
            return;
        file.exec(schema);
        connection = std::make_unique<ConnectedWorkspace>(file);
    }
};

// A stored procedure editor reduced to the frame: its source, documentation
// and dependencies pages; Compile runs the source as it stands.
class TestEditor : public ObjectEditor {
public:
    explicit TestEditor(const QString& name, ObjectKind kind = ObjectKind::Procedure)
        : ObjectEditor(kind, name, nullptr, QStringLiteral("new_procedure")) {
        addSourcePage(QStringLiteral("Edit View"));
        addDocumentationPage();
        addDependenciesPage();
        finishOpening();
    }

    QString compiledName; // the name a compile gives the object
    QString abortCheck;   // when set, the kind's check refuses with it
    int readObjectCalls = 0;

protected:
    void readObject() override {
        ++readObjectCalls;
        if (objectKind() != ObjectKind::Procedure)
            return;
        edSource->setText(database()->catalogue().value(
            QStringLiteral("select rdb$procedure_source from rdb$procedures "
                           "where rdb$package_name is null and rdb$procedure_name = ?"),
            {ObjectName}));
        edSource->setModified(false);
    }
    std::optional<CompileRequest> compileRequest() override {
        std::optional<CompileRequest> request = ObjectEditor::compileRequest();
        if (request && !compiledName.isEmpty())
            request->objectName = compiledName;
        return request;
    }
    std::unique_ptr<CompileObjectDialog>
    createCompileDialog(const CompileRequest& request) override;
};

class TestCompile : public CompileObjectDialog {
public:
    TestCompile(TestEditor* owner, const CompileRequest& request, QString abort)
        : CompileObjectDialog(owner, StatusArea::Line, request), m_abort(std::move(abort)) {}

protected:
    bool checks(CompileRequest&) override {
        if (!m_abort.isEmpty())
            throw ECompileAborted(m_abort);
        return true;
    }

private:
    QString m_abort;
};

inline std::unique_ptr<CompileObjectDialog>
TestEditor::createCompileDialog(const CompileRequest& request) {
    return std::make_unique<TestCompile>(this, request, abortCheck);
}

// A script window as the recorder sees it, recording into a file of its own.
class RecordingScript : public ScriptTarget {
public:
    RecordingScript() : m_file(m_dir.filePath(QStringLiteral("rec.sql"))) {
        QFile f(m_file);
        f.open(QIODevice::WriteOnly);
    }
    QString scriptFileName() const override { return m_file; }
    bool isRecording() const override { return true; }
    void reloadScript() override {}
    void startRecording() override {}
    void stopRecording() override {}
    QString text() const {
        QFile f(m_file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QTemporaryDir m_dir;
    QString m_file;
};

// A ModalDriver step that presses OK of a busy dialog (execute, compile,
// drop) that has finished its work; one that has not is closed with -1.
inline ModalDriver::Step pressOkWhenDone() {
    return [](QWidget* w) {
        auto* dialog = qobject_cast<BusyDialog*>(w);
        if (dialog && dialog->finished())
            dialog->btnOK->click();
        else if (auto* d = qobject_cast<QDialog*>(w))
            d->done(-1);
    };
}

// A ModalDriver step that keeps a busy dialog's status, then presses OK.
inline ModalDriver::Step keepStatus(QString* status) {
    return [status](QWidget* d) {
        if (auto* b = qobject_cast<BusyDialog*>(d))
            *status = b->statusText();
        pressOkWhenDone()(d);
    };
}

// Compiles what an editor holds, answering the message boxes it shows first with
// answers in turn; the compile dialog's status, or "unanswered: " and the titles
// of the boxes no answer was left for. messages gets the boxes' texts.
inline QString compileAnswering(ObjectEditor& editor,
                                const QList<QMessageBox::StandardButton>& answers = {},
                                QStringList* messages = nullptr) {
    QString status;
    ModalDriver driver;
    for (QMessageBox::StandardButton a : answers)
        driver.answer(a);
    driver.then(keepStatus(&status));
    editor.Compile1Click();
    if (messages)
        *messages = driver.messages;
    return driver.allAnswered() ? status
                                : QStringLiteral("unanswered: ") + driver.unexpected.join(',');
}

// A routine parameter dialog step: types the values, then presses OK (or Cancel).
inline ModalDriver::Step enterValues(const QStringList& values, bool ok = true) {
    return [values, ok](QWidget* w) {
        auto* dialog = qobject_cast<TfrmStoredProcParameters*>(w);
        if (!dialog)
            return;
        auto* set = qobject_cast<TTextDataSet*>(dialog->grdParameters->model());
        for (int r = 0; r < values.size() && set && r < set->recordCount(); ++r)
            set->setFieldText(r, QStringLiteral("param_value"), values[r]);
        (ok ? dialog->btnOK : dialog->btnCancel)->click();
    };
}

// Takes the connection's catalogue events as the explorer does (created as
// action 0, dropped as 1): records the names and "kind:action:name".
class NoticeTaker : public QObject {
public:
    NoticeTaker() {
        CatalogueEvents& events = workspace().database->catalogueEvents();
        connect(&events, &CatalogueEvents::objectCreated, this,
                [this](ObjectKind kind, const QString& name) { take(name, kind, 0); });
        connect(&events, &CatalogueEvents::objectDropped, this,
                [this](ObjectKind kind, const QString& name) { take(name, kind, 1); });
    }
    QStringList notices;
    QStringList details;

private:
    void take(const QString& name, ObjectKind kind, int action) {
        notices << name;
        details << QString::number(int(kind)) + QLatin1Char(':') + QString::number(action) +
                       QLatin1Char(':') + name;
    }
};

// Every row of a select, its cells joined by "|" ("<null>" for null).
inline QStringList queryRows(IBDatabase* db, const QString& sql) {
    IBDataSet q(db);
    q.setSQL(sql);
    q.open();
    QStringList rows;
    for (; !q.eof(); q.next()) {
        QStringList cells;
        for (int c = 0; c < q.fieldCount(); ++c)
            cells << (q.field(c).isNull() ? QStringLiteral("<null>") : q.field(c).asString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace tarnwell::test
