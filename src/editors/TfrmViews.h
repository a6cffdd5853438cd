#pragma once

#include "editors/ObjectEditor.h"

namespace tarnwell {

class DataViewPage;
class TableColumnsPage;
class TriggerTreePage;

// One view: its definition rebuilt from the catalogue, its columns,
// dependants, triggers, rows and description. A new view is written and
// compiled here; Object > Edit Definition lets an existing one be changed
// (compiled as "alter view").
class TfrmViews : public ObjectEditor {
    Q_OBJECT
public:
    // name empty: a new view ("new_view") until it is compiled.
    explicit TfrmViews(const QString& name, QWidget* parent = nullptr);
    ~TfrmViews() override;

    static constexpr const char* kDefaultName = "new_view";

    TSyntaxMemoWithStuff* edSQLStatement = nullptr;
    TableColumnsPage* tsTableView = nullptr;
    TriggerTreePage* tsTriggerView = nullptr;
    DataViewPage* tsData = nullptr;
    bool EditingDefinition = false; // the SQL of an existing view is open for changes

    // Object > Edit Definition: the SQL text becomes editable.
    void EditDefinition1Click();
    // Object > New > Trigger...: a new trigger, no table preset.
    void NewTrigger1Click();
    // Object > Drop > Trigger: the trigger selected on Trigger View.
    void DropTrigger1Click();
    // Rebuilds the SQL text from the catalogue.
    void loadDefinition();

    void compiled(const CompileRequest& request) override;

protected:
    const std::vector<EditorStateRow>& menuStates() const override;
    unsigned kindFacts() const override;
    void updateKindStates() override;
    void readObject() override;
    std::optional<CompileRequest> compileRequest() override;
    std::unique_ptr<CompileObjectDialog>
    createCompileDialog(const CompileRequest& request) override;
    void compileEnded() override;
    bool asksBeforeClose() const override { return false; }
    bool pageItemOffWhileNew(int index) const override { return index != 0; }
    QString newObjectPageWarning() const override;

private:
    void addObjectItems();
    void pageShown(int index);
    void loadPage(int index);
    void attachTriggerPopup();

    QAction* m_dropTrigger = nullptr;

    bool m_compiled = false; // the last compile succeeded
};

// Registers the editor with the explorer's openers.
void installViewEditor();

} // namespace tarnwell
