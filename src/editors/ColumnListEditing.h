#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;
class QWidget;

namespace tarnwell {

// The add / delete behaviour shared by the column lists of the constraint and
// index dialogs.

// Appends the choice's column to the list unless the list holds it already
// (compared ignoring case).
void addChosenColumn(QComboBox* choice, QListWidget* list);
// With a row selected, asks question (a text with %1 for the row's caption in
// double quotes) with Yes/No and removes the row on Yes.
void removeSelectedColumn(QWidget* parent, QListWidget* list, const QString& question);
// The rows' captions in list order.
QStringList listedColumns(const QListWidget* list);

} // namespace tarnwell
