#pragma once

namespace tarnwell {

class DataViewPage;
class TfrmObjectEditor;
class TriggerTreePage;

// The pages the table and the view editor share, added to the editor's page
// control for the relation it edits.
TriggerTreePage* addTriggerViewPage(TfrmObjectEditor* editor);
DataViewPage* addDataViewPage(TfrmObjectEditor* editor);

} // namespace tarnwell
