#pragma once

#include "catalog/CatalogueConsumer.h"
#include "core/Workspace.h"

namespace tarnwell {

// Fills the name caches from the rows of a load: domain names as read, field,
// table, view, procedure, trigger, generator, exception, function, package and
// role names upper-cased; packaged routines stay out.
class NameCacheFiller : public CatalogueConsumer {
public:
    explicit NameCacheFiller(NameCaches& caches) : m_caches(caches) {}
    void stepStarted(const CatalogueStep&) override {}
    void rowRead(const CatalogueStep& step, const ListedObject& object, int rowNumber) override;
    void stepFinished(const CatalogueStep&) override {}

private:
    NameCaches& m_caches;
};

// The cache of a kind of object, null for kinds without one (functions ...).
QStringList* nameCacheOf(NameCaches& caches, ObjectKind kind);

} // namespace tarnwell
