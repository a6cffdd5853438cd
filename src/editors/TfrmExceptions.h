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

// Compiles an exception: asks before a new name (and before the default one)
// is created, then creates or alters by whether the exception exists.
class TfrmCompileException : public CompileObjectDialog {
    Q_OBJECT
public:
    TfrmCompileException(ObjectEditor* owner, const CompileRequest& request, QString message);

protected:
    bool checks(CompileRequest& request) override;

private:
    QString m_message;
};

} // namespace tarnwell
