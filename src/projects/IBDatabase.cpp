/*
 * Holds the state behind one database object: whether a connection is held, the page size, and a
 * catalogue reader built on demand. Calls such as connection() and serverVersion() throw EIBError,
 * so callers must be ready to catch it.
 */
#include "IBDatabase.h"

#include "CatalogueReader.h"
#include "IBDataSet.h"
#include "IBError.h"
#include "IBMonitor.h"
#include "shell/FieldTypes.h"

namespace tarnwell {

namespace detail {
struct Connection {};
} // namespace detail

IBDatabase::IBDatabase(QObject* parent) : QObject(parent), m_monitor(new IBMonitor(this)) {}
IBDatabase::~IBDatabase() = default;
bool IBDatabase::connected() const {
    return bool(m_conn);
}
void IBDatabase::setConnected(bool) {
    throw EIBError("not implemented");
}
void IBDatabase::createDatabase() {
    throw EIBError("not implemented");
}
QString IBDatabase::serverVersion() const {
    throw EIBError("not implemented");
}
QString IBDatabase::firebirdVersion() const {
    throw EIBError("not implemented");
}
int IBDatabase::dialect() const {
    return 3;
}
int IBDatabase::pageSize() const {
    return m_pageSize;
}
CatalogueReader& IBDatabase::catalogue() {
    // Built on the first call and kept in m_catalogue, so later calls return the same reader.
    if (!m_catalogue)
        m_catalogue = std::make_unique<CatalogueReader>(this);
    return *m_catalogue;
}
detail::Connection& IBDatabase::connection() const {
    throw EIBError("not connected");
}
void IBDatabase::raise(const EIBError& error) {
    throw error;
}
void IBDatabase::closeAll(bool) {}
void IBDatabase::attach(bool) {}

// Asks through the version text; an EIBError from serverVersion() passes on to the caller.
bool ServerVersionAtLeast5(const IBDatabase& db) {
    return ServerVersionAtLeast5(db.serverVersion());
}

} // namespace tarnwell
