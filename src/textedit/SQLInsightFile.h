#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tarnwell {

// One code template of "sqlinsight.dat".
struct TSQLInsightListItem {
    QString MatchItem;      // the shortcut typed before Ctrl+J
    QString Description;    // shown in the template pop-up and the options page
    QStringList InsertText; // body lines; the first "^" marks where the caret goes
};

using TSQLInsightList = QList<TSQLInsightListItem>;

// Reads a template file into list (cleared first). Lines are lower-cased
// before they are looked at; a block counts only when "<====", "item=",
// "desc=" and "====>" come in that order, and an unclosed block is dropped.
// Returns false with a message in *error when the file cannot be read.
bool loadSQLInsight(const QString& fileName, TSQLInsightList& list, QString* error = nullptr);

// Parses the text of a template file (CR LF, LF or CR line ends).
TSQLInsightList parseSQLInsight(const QByteArray& content);

// Writes every template as "<====index", "item=", "desc=", body, "====>"
// with CR LF line ends. Returns false with a message in *error on failure.
bool saveSQLInsight(const QString& fileName, const TSQLInsightList& list, QString* error = nullptr);

QByteArray formatSQLInsight(const TSQLInsightList& list);

} // namespace tarnwell
