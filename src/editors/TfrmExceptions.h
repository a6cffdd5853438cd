#pragma once

#include "editors/ObjectEditor.h"

class QLineEdit;

namespace tarnwell {

// The exception editor: a name and its message; Compile creates the exception,
// or alters it when it exists.
class TfrmExceptions : public ObjectEditor {
    Q_OBJECT
public:
    // name empty: a new exception ("new_exception").
    explicit TfrmExceptions(const QString& name, QWidget* parent = nullptr);

    static constexpr const char* kDefaultName = "new_exception";

    QLineEdit* edExceptionName = nullptr;
    QLineEdit* edExceptionText = nullptr;

    void compiled(const CompileRequest& request) override;

protected:
    const std::vector<EditorStateRow>& menuStates() const override;
    void readObject() override;
    std::optional<CompileRequest> compileRequest() override;
    std::unique_ptr<CompileObjectDialog>
    createCompileDialog(const CompileRequest& request) override;
};

} // namespace tarnwell
