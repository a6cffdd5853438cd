#pragma once

#include "catalog/RoutineCatalogue.h"
#include "editors/ObjectEditor.h"
#include "editors/ProcedureParameters.h"
#include "editors/ProcedureText.h"

#include <functional>

#include <QStringList>

class QTableView;

namespace tarnwell {

class IBDataSet;
class ResultSetModel;
class TTextDataSet;

// One stored procedure (or, for PsqlFunctionEditor, one PSQL function) as the text
// of its create statement: compile, run with input values, its output rows
// (a function's returned value), dependencies and documentation.
class TfrmStoredProcedure : public ObjectEditor {
    Q_OBJECT
public:
    // name empty: a new procedure from the template.
    explicit TfrmStoredProcedure(const QString& name, QWidget* parent = nullptr);
    ~TfrmStoredProcedure() override;

    RoutineKind routineKind() const { return m_routine; }

    QStringList RememberedParams; // rememberedEntry() per input of the last accepted entry
    bool AllowParamRows = false;  // the parameter record set takes rows only while set

    TSyntaxMemoWithStuff* edStoredProc = nullptr;
    QWidget* tsExecute = nullptr;
    QTableView* grdResults = nullptr;
    ResultSetModel* dsResults = nullptr;
    IBDataSet* qryResults = nullptr;
    TTextDataSet* txtParameters = nullptr;

    void LoadProcedureText(const QString& name);
    bool HasInputParams() const;
    bool HasOutputParams() const;
    // Collects and checks the input values (the dialog when a value is not
    // remembered, or always with forceDialog); call receives the arguments
    // and what they bind. False when the user cancelled or a value does not
    // suit.
    bool GetProcedureParams(bool forceDialog, RoutineArguments* call = nullptr);

    void Execute1Click();
    void Parameters1Click();
    // Puts the caret on a place of the stored source (line from 0, column from 1).
    void showSourcePosition(int line, int column);

protected:
    TfrmStoredProcedure(RoutineKind routine, const QString& name, QWidget* parent);
    const std::vector<EditorStateRow>& menuStates() const override;
    unsigned kindFacts() const override;
    void readObject() override;
    std::optional<CompileRequest> compileRequest() override;
    std::unique_ptr<CompileObjectDialog>
    createCompileDialog(const CompileRequest& request) override;
    void compileEnded() override;
    QString newObjectPageWarning() const override;
    bool pageItemOffWhileNew(int index) const override { return index == m_resultsPage; }

private:
    void buildResultsPage();
    void addObjectItems();
    void pageShown(int index);
    void closeResults();
    void saveShownRows();
    bool procedureExists();
    bool countParams(ParameterDirection direction) const;
    // The routine as the extractor reads it: its create text without the
    // source, its source and its inputs; nullopt when it is not there.
    struct RoutineParts {
        QString head;
        QString source;
        std::vector<Parameter> inputs;
    };
    std::optional<RoutineParts> readRoutine(QString* defaultCharSet);

    RoutineKind m_routine;
    int m_resultsPage = -1;
    int m_sourceLineOffset = 0; // editor lines before the stored source
    QString m_lineBreak;        // the stored source's line break, kept by compiles
};

// Registers the editor with the explorer's openers.
void installStoredProcedureEditor();
// Registers a routine editor (made by make for a name, "" for a new one) as
// the opener of kind.
void installRoutineEditor(ObjectKind kind,
                          const std::function<TfrmStoredProcedure*(const QString&)>& make);

} // namespace tarnwell
