#pragma once

#include "catalog/SchemaModel.h"
#include "editors/ObjectEditor.h"

#include <optional>

namespace tarnwell {

class TfrmNewTrigger;

// One trigger: its header (read-only, rebuilt from the catalogue) above its
// body; Compile creates a new trigger from header and body and alters an
// existing one with the body; Properties... activates or deactivates it.
class TfrmTrigger : public ObjectEditor {
    Q_OBJECT
public:
    // An existing trigger by its catalogue name.
    explicit TfrmTrigger(const QString& name, QWidget* parent = nullptr);
    ~TfrmTrigger() override;

    // The New Trigger dialog, preset with the table and the firing
    // ("BEFORE INSERT" ...); on OK the editor of the new trigger, null when
    // the user cancelled.
    static TfrmTrigger* startNew(const QString& table = {}, const QString& firing = {},
                                 QWidget* parent = nullptr);

    TSyntaxMemoWithStuff* edTriggerHeader = nullptr;
    TSyntaxMemoWithStuff* edTrigger = nullptr;

    // Object > Properties...: the dialog for the trigger; activates or
    // deactivates it on the user's confirmation.
    void Properties1Click();

protected:
    const std::vector<EditorStateRow>& menuStates() const override;
    void readObject() override;
    std::optional<CompileRequest> compileRequest() override;
    std::unique_ptr<CompileObjectDialog>
    createCompileDialog(const CompileRequest& request) override;
    void compileEnded() override;
    int errorLineShift() const override { return m_bodyLineOffset; }

private:
    struct NewTrigger {
        QString name;
        QString header;
    };
    TfrmTrigger(const NewTrigger& created, QWidget* parent);
    void build();
    void setHeader(const QString& header);
    std::optional<Trigger> readTrigger() const;
    bool triggerExists() const;
    // Shows the trigger's facts in the dialog, read-only; false without a row.
    bool fillProperties(TfrmNewTrigger& dialog, const std::optional<Trigger>& row);

    QString m_lineBreak;      // the stored body's line break, kept by compiles
    int m_bodyLineOffset = 0; // lines of the last compiled text before the body
};

// Registers the editor with the explorer's openers.
void installTriggerEditor();

} // namespace tarnwell
