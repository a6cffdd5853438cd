#include "catalog/NameCacheFiller.h"

#include "catalog/CatalogueLoader.h"

namespace tarnwell {

QStringList* nameCacheOf(NameCaches& caches, ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Domain:
        return &caches.DomainNames;
    case ObjectKind::Table:
        return &caches.TableNames;
    case ObjectKind::View:
        return &caches.ViewNames;
    case ObjectKind::Procedure:
        return &caches.ProcedureNames;
    case ObjectKind::Trigger:
        return &caches.TriggerNames;
    case ObjectKind::Generator:
        return &caches.GeneratorNames;
    case ObjectKind::Exception:
        return &caches.ExceptionNames;
    case ObjectKind::TableColumn:
        return &caches.FieldNames;
    case ObjectKind::PsqlFunction:
        return &caches.FunctionNames;
    case ObjectKind::Package:
        return &caches.PackageNames;
    case ObjectKind::Role:
        return &caches.RoleNames;
    default:
        return nullptr;
    }
}

void NameCacheFiller::rowRead(const CatalogueStep&, const ListedObject& object, int) {
    // A packaged routine is called through its package, not by its name alone.
    if (!object.owner.isEmpty() && object.kind != ObjectKind::Index)
        return;
    QStringList* cache = nameCacheOf(m_caches, object.kind);
    if (!cache)
        return;
    // Domain names stay as read; the other caches serve completion, which
    // compares upper-cased words.
    cache->append(object.kind == ObjectKind::Domain ? object.name : object.name.toUpper());
}

} // namespace tarnwell
