#pragma once

#include "sqledit/NodeTreeWindow.h"

namespace tarnwell {

// The Syntax Help tool window: SQL statement and function syntax read from
// sqlref.dta and fnref.dta in the data folder.
class TfrmSyntaxHelp : public NodeTreeWindow {
    Q_OBJECT
public:
    explicit TfrmSyntaxHelp(QWidget* parent = nullptr);

    int helpContext() const override { return 71; }

    QMenu* mnuPopup = nullptr;

private:
    void loadFile(const QString& fileName, const QString& rootTitle);
};

} // namespace tarnwell
