#pragma once

namespace tarnwell {

// The pages of the table editor, in order.
enum class TablePage {
    TableView,
    Constraints,
    Indices,
    Dependencies,
    Triggers,
    Data,
    Documentation,
    Privileges
};

// The table editor's items whose enabling follows the page and its selection.
enum class TableCommand {
    OpenFromFile,
    SaveToFile,
    DropMenu, // Object > Drop itself
    DropTable,
    DropField,
    DropTrigger,
    DropConstraint,
    DropIndex,
    NewMenu, // Object > New itself
    NewField,
    NewTrigger,
    NewConstraint,
    NewIndex,
    Properties,
    SaveDocumentation,
    PopupNew,
    PopupProperties,
    PopupDrop,
};

struct TableFacts {
    bool rowSelected = false;     // a row of the page's list
    bool triggerSelected = false; // a trigger node of the tree
    bool documentation = false;   // the documentation holds text
};

// Whether the item is enabled on the page. Constraint properties have no
// dialog, so Properties stays off on the Constraints View.
bool tableCommandEnabled(TableCommand command, TablePage page, const TableFacts& facts);

} // namespace tarnwell
