/*
 * Runs the properties dialog for one column from reading to applying. The values read from the
 * catalogue fill the dialog and stay in a local row as the baseline. On OK they are compared with
 * the dialog's values, and the differences become the statements the dialog applies.
 */
#include "editors/ColumnProperties.h"

#include "catalog/TableCatalogue.h"
#include "db/BusyCursor.h"
#include "db/IBDatabase.h"
#include "editors/TableDdl.h"
#include "editors/TfrmFieldParameters.h"
#include "sqledit/BusyDialog.h"

#include <QMessageBox>

namespace tarnwell {

namespace {

// Throws when the catalogue has no such column, so the caller's error box also covers a column
// dropped meanwhile.
RelationField readColumn(IBDatabase* db, const QString& table, const QString& column) {
    std::optional<RelationField> field = readRelationField(db->catalogue(), table, column);
    if (!field)
        throw std::runtime_error(QStringLiteral("Column \"%1\" of table \"%2\" was not found.")
                                     .arg(column, table)
                                     .toStdString());
    return std::move(*field);
}

} // namespace

bool editColumnProperties(QWidget* parent, IBDatabase* db, const QString& table,
                          const QString& column) {
    if (!db)
        return false;
    TfrmFieldParameters dialog(db, parent);
    RelationField row;
    try {
        BusyCursor busy;
        row = readColumn(db, table, column);
        dialog.setWindowTitle(QStringLiteral("Properties for ") + column);
        dialog.setColumn(column, row.description, row.defaultSource, row.notNull);
        dialog.selectDomain(row.domain);
        // Comes after the filling, so that no mark set by it counts as an edit by the user.
        dialog.clearChangeMarks();
    } catch (const std::exception& e) {
        QMessageBox::critical(parent, QStringLiteral("Error"), BusyDialog::messageOf(e));
        return false;
    }
    // Only what really differs from what was read: a mark set by an edit that
    // was taken back asks for nothing. A refusal keeps the dialog open with
    // the user's changes.
    dialog.applyOnOk([&dialog, &row, &table, &column] {
        // The references held here stay valid because exec() returns before the locals go.
        ColumnPropertyChanges changes;
        changes.description = dialog.descriptionText();
        // Typing "b" over "a" and then "a" again leaves the mark set but the texts equal, so this
        // is false.
        changes.descriptionChanged =
            dialog.descriptionChanged() && changes.description != row.description;
        changes.domain = dialog.domainName();
        changes.domainChanged = dialog.domainChanged() && changes.domain != row.domain;
        changes.notNull = dialog.relationNotNull();
        changes.nullFlagChanged = dialog.nullFlagChanged() && changes.notNull != row.notNull;
        return columnPropertyStatements(table, column, changes);
    });
    return dialog.exec() == QDialog::Accepted && dialog.applied();
}

} // namespace tarnwell
