#pragma once

#include "catalog/MetadataSearch.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace tarnwell {

// Tools > Search Metadata...: what to look for and where.
class TfrmFindInMetaData : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFindInMetaData(QWidget* parent = nullptr);

    SearchSources sources() const;

    QCheckBox* cbProcedures;
    QCheckBox* cbTriggers;
    QCheckBox* cbOthers;
    QLineEdit* edSearchString;
};

} // namespace tarnwell
