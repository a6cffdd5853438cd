#pragma once

#include "core/Workspace.h"

#include <QObject>
#include <QString>

namespace tarnwell {

// Created, altered and dropped catalogue objects, as the program's own DDL
// changed them. One per connection: whatever shows catalogue objects (the
// explorer, trigger lists, editors) listens here instead of being called by
// the window that ran the statement.
class CatalogueEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void created(ObjectKind kind, const QString& name) { Q_EMIT objectCreated(kind, name); }
    void altered(ObjectKind kind, const QString& name) { Q_EMIT objectAltered(kind, name); }
    void dropped(ObjectKind kind, const QString& name) { Q_EMIT objectDropped(kind, name); }

Q_SIGNALS:
    void objectCreated(tarnwell::ObjectKind kind, const QString& name);
    void objectAltered(tarnwell::ObjectKind kind, const QString& name);
    void objectDropped(tarnwell::ObjectKind kind, const QString& name);
};

} // namespace tarnwell
