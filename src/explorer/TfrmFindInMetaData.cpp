#include "explorer/TfrmFindInMetaData.h"

#include "shell/Help.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarnwell {

TfrmFindInMetaData::TfrmFindInMetaData(QWidget* parent)
    : QDialog(parent), cbProcedures(new QCheckBox(QStringLiteral("Stored Procedures"), this)),
      cbTriggers(new QCheckBox(QStringLiteral("Triggers"), this)),
      cbOthers(new QCheckBox(QStringLiteral("Other sources"), this)),
      edSearchString(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Find in Metadata"));
    setObjectName(QStringLiteral("frmFindInMetaData"));
    edSearchString->setObjectName(QStringLiteral("edSearchString"));
    for (QCheckBox* box : {cbProcedures, cbTriggers, cbOthers})
        box->setChecked(true);
    cbOthers->setToolTip(QStringLiteral("Views, functions, packages, checks, computed columns and "
                                        "descriptions"));

    auto* where = new QGroupBox(QStringLiteral("Search in:"), this);
    auto* boxes = new QVBoxLayout(where);
    boxes->addWidget(cbProcedures);
    boxes->addWidget(cbTriggers);
    boxes->addWidget(cbOthers);

    auto* buttons = new QDialogButtonBox(this);
    const DialogButtons row = addOkCancelHelp(this, buttons, 59);
    connect(row.ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(where);
    layout->addWidget(new QLabel(QStringLiteral("Look for:"), this));
    layout->addWidget(edSearchString);
    layout->addWidget(buttons);
    edSearchString->setFocus();
}

SearchSources TfrmFindInMetaData::sources() const {
    return {cbProcedures->isChecked(), cbTriggers->isChecked(), cbOthers->isChecked()};
}

} // namespace tarnwell
