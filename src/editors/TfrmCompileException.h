#pragma once

#include "editors/CompileObjectDialog.h"

namespace tarnwell {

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
