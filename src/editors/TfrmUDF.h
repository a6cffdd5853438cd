#pragma once

#include "editors/ObjectEditor.h"
#include "editors/SimpleObjectDdl.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarnwell {

// The user defined function editor: an external function's declaration (name,
// entry point, module, return type and input parameters with their calling
// mechanisms). Compile declares a new function, or drops and declares an
// existing one again with its description in one statement, so a refused
// declaration keeps the old.
class TfrmUDF : public ObjectEditor {
    Q_OBJECT
public:
    // name empty: a new function ("new_udf").
    explicit TfrmUDF(const QString& name, QWidget* parent = nullptr);

    QLineEdit* edUDFName = nullptr;
    QLineEdit* edEntryPoint = nullptr;
    QLineEdit* edLibraryName = nullptr;
    QLineEdit* edRtnParam = nullptr;
    QComboBox* cmbRtnType = nullptr; // the result's mechanism (udfMechanismList)
    QTreeWidget* lvUDFParams = nullptr;

    // The input parameters as the list holds them.
    QList<UdfParameter> parameters() const;

    void AddInputParameter1Click();
    void RemoveInputParameter1Click();
    void ParameterProperties1Click();

protected:
    const std::vector<EditorStateRow>& menuStates() const override;
    unsigned kindFacts() const override;
    void readObject() override;
    std::optional<CompileRequest> compileRequest() override;
    std::unique_ptr<CompileObjectDialog>
    createCompileDialog(const CompileRequest& request) override;

private:
    void setParameterItem(QTreeWidgetItem* item, const QString& type, int mechanism);
    bool required(QLineEdit* field, const QString& message);
};

// Opens the editor that fits the function: TfrmUDF for an external function,
// FunctionSourceEditor for a PSQL one. Throws EIBError; null when not found.
ObjectEditor* openFunctionEditor(const QString& name);

} // namespace tarnwell
