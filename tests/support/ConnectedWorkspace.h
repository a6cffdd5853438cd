#pragma once

#include <memory>

namespace tarnwell {
class IBDatabase;
}

namespace tarnwell::test {

class TempDatabase;

// The program's shared connection (workspace().database) open as SYSDBA on a
// temporary database for the life of the object. Going, it deletes the
// windows left open first (they hold datasets of the connection), then
// clears the workspace and closes the connection.
class ConnectedWorkspace {
public:
    explicit ConnectedWorkspace(const TempDatabase& file);
    ~ConnectedWorkspace();
    ConnectedWorkspace(const ConnectedWorkspace&) = delete;
    ConnectedWorkspace& operator=(const ConnectedWorkspace&) = delete;

    IBDatabase* database() const { return m_db.get(); }

private:
    std::unique_ptr<IBDatabase> m_db;
};

} // namespace tarnwell::test
