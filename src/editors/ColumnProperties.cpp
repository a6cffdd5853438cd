#include "editors/ColumnProperties.h"

#include "editors/TableDdl.h"
#include "editors/TfrmFieldParameters.h"
#include "projects/BusyCursor.h"
#include "projects/CatalogueReader.h"
#include "projects/IBDatabase.h"
#include "sqledit/TfrmBusyDialog.h"
#include "sqledit/TfrmCompileSQL.h"

#include <QMessageBox>

namespace tarnwell {

namespace {

struct ColumnRow {
    QString fieldSource;
    QString description;
    QString defaultSource;
    bool notNull = false;
};

ColumnRow readColumn(IBDatabase* db, const QString& table, const QString& column) {
    const std::vector<CatalogueRow> rows = db->catalogue().rows(
        QStringLiteral("select rdb$field_source, rdb$description, rdb$default_source, "
                       "rdb$null_flag from rdb$relation_fields where rdb$field_name = ? and "
                       "rdb$relation_name = ?"),
        {column, table});
    if (rows.empty())
        throw std::runtime_error(QStringLiteral("Column \"%1\" of table \"%2\" was not found.")
                                     .arg(column, table)
                                     .toStdString());
    const CatalogueRow& r = rows.front();
    return {r.text(0), r.text(1), r.text(2), !r.isNull(3)};
}

} // namespace

bool editColumnProperties(QWidget* parent, IBDatabase* db, const QString& table,
                          const QString& column) {
    if (!db)
        return false;
    TfrmFieldParameters dialog(db, parent);
    ColumnRow row;
    try {
        BusyCursor busy;
        row = readColumn(db, table, column);
        dialog.setWindowTitle(QStringLiteral("Properties for ") + column);
        dialog.setColumn(column, row.description, row.defaultSource, row.notNull);
        dialog.selectDomain(row.fieldSource);
        dialog.clearChangeMarks();
    } catch (const std::exception& e) {
        QMessageBox::critical(parent, QStringLiteral("Error"), TfrmBusyDialog::messageOf(e));
        return false;
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;

    // Only what really differs from what was read: a mark set by an edit that
    // was taken back asks for nothing.
    ColumnPropertyChanges changes;
    changes.description = dialog.descriptionText();
    changes.descriptionChanged =
        dialog.descriptionChanged() && changes.description != row.description;
    changes.domain = dialog.domainName();
    changes.domainChanged = dialog.domainChanged() && changes.domain != row.fieldSource;
    changes.notNull = dialog.relationNotNull();
    changes.nullFlagChanged = dialog.nullFlagChanged() && changes.notNull != row.notNull;
    const QStringList statements = columnPropertyStatements(table, column, changes);
    if (statements.isEmpty())
        return false;
    TfrmCompileSQL compile(parent, statements, db);
    return compile.exec() == QDialog::Accepted;
}

} // namespace tarnwell
