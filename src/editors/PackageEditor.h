#pragma once

#include "editors/ObjectEditor.h"

namespace tarnwell {

class PrivilegesPage;

// One package as two texts: its header ("create or alter package") and its
// body ("recreate package body"), compiled together, each page listing the
// errors of its own statement; documentation, dependencies and privileges.
class PackageEditor : public ObjectEditor {
    Q_OBJECT
public:
    // name empty: a new package from the template.
    explicit PackageEditor(const QString& name, QWidget* parent = nullptr);

    static constexpr const char* kDefaultName = "new_package";

    TSyntaxMemoWithStuff* edHeader = nullptr;
    TSyntaxMemoWithStuff* edBody = nullptr;
    PrivilegesPage* tsPrivileges = nullptr;

    void LoadPackageText(const QString& name);

protected:
    const std::vector<EditorStateRow>& menuStates() const override;
    void readObject() override;
    std::optional<CompileRequest> compileRequest() override;
    std::unique_ptr<CompileObjectDialog>
    createCompileDialog(const CompileRequest& request) override;
    void compileEnded() override;
    bool pageOpenWhileNew(int index) const override { return index == m_bodyPage; }
    bool pageItemOffWhileNew(int index) const override { return index > m_bodyPage; }
    QString newObjectPageWarning() const override;
    ReportSection printSection() const override { return ReportSection::Code; }
    bool printingAvailable() const override { return false; }

private:
    bool packageExists(const QString& name);

    int m_bodyPage = 1;
    QString m_headerBreak; // the stored sources' line breaks, kept by compiles
    QString m_bodyBreak;
};

// Registers the editor with the explorer's openers.
void installPackageEditor();

} // namespace tarnwell
