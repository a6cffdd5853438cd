#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QMimeData;

namespace tarnwell {

// MIME type of names dragged from the SQL Assistant (relation or column list).
inline constexpr char kExplorerDragMime[] = "application/x-tarnwell-explorer-names";

// What a drag from the SQL Assistant carries, so a drop target can build its
// text (with or without relation prefixes) without asking the explorer.
struct ExplorerDrag {
    QString relation;         // the relation dragged, or the owner of the dragged columns
    bool isProcedure = false; // the relation is a stored procedure
    bool isColumns = false;   // names are columns/parameters of relation
    int image = -1;           // image of the items: 2 table, 5 view, 3 procedure, 6 column
    QStringList names;        // the dragged names, as the catalogue stores them

    bool operator==(const ExplorerDrag&) const = default;
};

// Packs the drag as kExplorerDragMime (JSON) plus plain text (names joined by
// ", ") for targets that take only text. The caller owns the result.
QMimeData* encodeExplorerDrag(const ExplorerDrag& drag);
// Reads a drag back; none when the data carries no explorer names.
std::optional<ExplorerDrag> decodeExplorerDrag(const QMimeData* data);

} // namespace tarnwell
