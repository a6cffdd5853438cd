#pragma once

#include "editors/ObjectEditor.h"

namespace tarnwell {

// A PSQL function (the catalogue keeps them beside the external ones), shown
// read-only as its create text until it has an editor of its own.
class FunctionSourceEditor : public ObjectEditor {
    Q_OBJECT
public:
    FunctionSourceEditor(const QString& name, const QString& createText, QWidget* parent = nullptr);

protected:
    const std::vector<EditorStateRow>& menuStates() const override;
    std::optional<CompileRequest> compileRequest() override { return std::nullopt; }
};

} // namespace tarnwell
