/*
 * Connects the explorer to the shell by registering a factory for its window and handlers for the
 * New Object and Search Metadata commands. No window is made during registration.
 */
#include "explorer/ExplorerFeature.h"

#include "db/IBDatabase.h"
#include "explorer/TfrmDatabaseExplorer.h"
#include "explorer/TfrmNewObject.h"
#include "explorer/TfrmSearchMetaData.h"
#include "shell/Commands.h"

namespace tarnwell {

void installExplorerFeatures() {
    setWindowFactory(WindowKind::DatabaseExplorer, []() -> TarnwellWindow* {
        // The database is looked up when the window is made, not at registration, so the title
        // follows the workspace's database of that moment.
        auto* explorer = new TfrmDatabaseExplorer;
        // The caption is the database file name; the Window menu keeps
        // "Database Manager".
        if (IBDatabase* db = workspace().database)
            explorer->setWindowTitle(db->databaseName());
        return explorer;
    });
    setCommandHandler(Command::NewObject, [](QWidget* sender) { New2Click(sender); });
    setCommandHandler(Command::SearchMetadata,
                      [](QWidget* sender) { SearchMetadata1Click(sender); });
}

} // namespace tarnwell
