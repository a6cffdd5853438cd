/*
 * Packs a drag into MIME data and reads it back. Both directions must use the same five JSON keys,
 * because a missing key is not an error on reading but yields a default value.
 */
#include "core/ExplorerDrag.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

namespace tarnwell {

QMimeData* encodeExplorerDrag(const ExplorerDrag& drag) {
    QJsonObject object;
    object.insert(QStringLiteral("relation"), drag.relation);
    object.insert(QStringLiteral("isProcedure"), drag.isProcedure);
    object.insert(QStringLiteral("isColumns"), drag.isColumns);
    object.insert(QStringLiteral("image"), drag.image);
    object.insert(QStringLiteral("names"), QJsonArray::fromStringList(drag.names));
    // The object has no parent, so it leaks unless the caller deletes it or hands it to a QDrag,
    // which takes ownership.
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kExplorerDragMime),
                  QJsonDocument(object).toJson(QJsonDocument::Compact));
    data->setText(drag.names.join(QStringLiteral(", ")));
    return data;
}

std::optional<ExplorerDrag> decodeExplorerDrag(const QMimeData* data) {
    const QString mime = QString::fromLatin1(kExplorerDragMime);
    if (!data || !data->hasFormat(mime))
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(data->data(mime));
    // Text that fails to parse gives a null document, so broken JSON and a top-level array both
    // end here.
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject object = doc.object();
    ExplorerDrag drag;
    drag.relation = object.value(QStringLiteral("relation")).toString();
    drag.isProcedure = object.value(QStringLiteral("isProcedure")).toBool();
    drag.isColumns = object.value(QStringLiteral("isColumns")).toBool();
    // The -1 matches the default in ExplorerDrag; a plain toInt() would turn a missing image into
    // 0.
    drag.image = object.value(QStringLiteral("image")).toInt(-1);
    for (const QJsonValue& v : object.value(QStringLiteral("names")).toArray())
        drag.names.append(v.toString());
    return drag;
}

} // namespace tarnwell
