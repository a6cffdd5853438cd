#pragma once

#include "sqledit/BusyDialog.h"

#include <QPointer>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace tarnwell {

class ObjectEditor;

// A statement a compile runs after its first, from another source page.
struct CompileStep {
    QString statement;
    QStringList recordAs = {}; // recorded instead of statement when not empty
    int sourcePage = 0;        // the source page an error of it is listed under
};

// What one compile runs and what follows from it.
struct CompileRequest {
    QString statement;         // executed, and recorded on success
    QString objectName;        // the name the object has once compiled
    bool creates = false;      // a create (the explorer is told), not an alter
    QStringList recordAs = {}; // recorded instead of statement when not empty
    // Run in order after statement in the same transaction: a failure of any
    // step leaves none of them applied.
    std::vector<CompileStep> then = {};
};

// A kind's check that refuses to compile: the dialog shows "Compile Aborted"
// with the message.
class ECompileAborted : public std::runtime_error {
public:
    explicit ECompileAborted(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// "Compiling...": compiles one object of its owner editor when it comes up.
// Kinds derive for their own checks and prompts (checks()) and what a success
// changes beyond the frame's part (succeeded()); the status shows as a line
// (source editors, whose error list takes the message) or in a box (with the
// message).
class CompileObjectDialog : public BusyDialog {
    Q_OBJECT
public:
    CompileObjectDialog(ObjectEditor* owner, StatusArea area, CompileRequest request);

    const CompileRequest& request() const { return m_request; }

protected:
    // The kind's checks and prompts before the statement runs; may change the
    // request. Return false to end the work with the status the check set
    // (finish() called); throw (ECompileAborted or any error) to abort it.
    virtual bool checks(CompileRequest& request);
    // After a success, once the owner took the compiled name.
    virtual void succeeded(const CompileRequest& request);

    ObjectEditor* owner() const { return m_owner; }

    void run() override;

private:
    QPointer<ObjectEditor> m_owner;
    CompileRequest m_request;
};

} // namespace tarnwell
