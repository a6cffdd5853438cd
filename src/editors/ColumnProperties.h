#pragma once

#include <QString>

class QWidget;

namespace tarnwell {

class IBDatabase;

// The column properties flow of the table editor: reads the column, shows the
// field properties dialog ("Properties for " + column) and, on OK, applies the
// user's changes (description, domain, relation-level NOT NULL) through DDL in
// one transaction by the execute dialog, recorded like any executed statement.
// A refusal applies none of them and leaves the dialog open as the user left
// it, with the server's message. Returns true when changes were applied.
// Errors reading the column are shown in an error box (false).
bool editColumnProperties(QWidget* parent, IBDatabase* db, const QString& table,
                          const QString& column);

} // namespace tarnwell
