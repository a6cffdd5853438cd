#pragma once

namespace tarnwell {

class DataViewPage;
class ObjectEditor;
class TriggerTreePage;

// The pages the table and the view editor share, added to the editor's page
// control for the relation it edits.
TriggerTreePage* addTriggerViewPage(ObjectEditor* editor);
DataViewPage* addDataViewPage(ObjectEditor* editor);

} // namespace tarnwell
