/*
 * Decides from the page and the selection facts alone whether a menu item is enabled. It keeps no
 * state, so the caller has to ask again after a change of page, selection or documentation text.
 */
#include "editors/TableMenuStates.h"

namespace tarnwell {

bool tableCommandEnabled(TableCommand command, TablePage page, const TableFacts& facts) {
    using C = TableCommand;
    using P = TablePage;
    const bool lists = page == P::TableView || page == P::Constraints || page == P::Indices;
    const bool withNew = lists || page == P::Triggers;
    const bool row = facts.rowSelected;
    switch (command) {
    case C::OpenFromFile:
        return page == P::Documentation;
    case C::SaveToFile:
        return page == P::Documentation || page == P::Data;
    // The menu opens on a list page even without a selected row, because DropTable needs none;
    // PopupDrop below does ask for a row.
    case C::DropMenu:
        return lists || (page == P::Triggers && facts.triggerSelected);
    case C::DropTable:
        return lists;
    case C::DropField:
        return page == P::TableView && row;
    case C::DropTrigger:
        return page == P::Triggers && facts.triggerSelected;
    case C::DropConstraint:
        return page == P::Constraints && row;
    case C::DropIndex:
        return page == P::Indices && row;
    case C::NewMenu:
        return withNew;
    case C::NewField:
        return page == P::TableView;
    case C::NewTrigger:
        return page == P::Triggers;
    case C::NewConstraint:
        return page == P::Constraints;
    case C::NewIndex:
        return page == P::Indices;
    case C::Properties:
    case C::PopupProperties:
        return (page == P::TableView || page == P::Indices) && row;
    case C::SaveDocumentation:
        return page == P::Documentation && facts.documentation;
    case C::PopupNew:
        return withNew;
    case C::PopupDrop:
        return (lists && row) || (page == P::Triggers && facts.triggerSelected);
    }
    // Every enumerator returns above, so only a value outside the enum gets here. Without a
    // default label, compilers can warn when a new command has no case.
    return false;
}

} // namespace tarnwell
