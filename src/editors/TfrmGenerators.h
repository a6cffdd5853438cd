#pragma once

#include "editors/ObjectEditor.h"
#include "editors/SimpleObjectDdl.h"

class QLineEdit;

namespace tarnwell {

// The generator editor: a sequence with its current value; Compile creates a
// new one, Reset Value sets the value of an existing one.
class TfrmGenerators : public ObjectEditor {
    Q_OBJECT
public:
    // name empty: a new generator ("new_generator").
    explicit TfrmGenerators(const QString& name, QWidget* parent = nullptr);

    QLineEdit* edGeneratorName = nullptr;
    QLineEdit* udGenerator = nullptr; // whole numbers, 64-bit
    QAction* mnuResetValue = nullptr;

    // The value the control holds, or why it is no 64-bit whole number.
    GeneratorValue value() const;
    void ResetValue1Click();

protected:
    const std::vector<EditorStateRow>& menuStates() const override;
    unsigned kindFacts() const override;
    void readObject() override;
    std::optional<CompileRequest> compileRequest() override;
    std::unique_ptr<CompileObjectDialog>
    createCompileDialog(const CompileRequest& request) override;
    void compileEnded() override;
};

} // namespace tarnwell
