/*
 * Builds, once, the table that maps each listed command to three enabled flags, one per strip
 * state, and to the control they govern. Three named patterns cover most rows, and two rows spell
 * out their own flags.
 */
#include "shell/StripStates.h"

namespace tarnwell {

const std::vector<StateRow>& stateTable() {
    using C = Command;
    using T = StateTarget;
    constexpr std::array<bool, 3> always{true, true, true};
    constexpr std::array<bool, 3> open{false, true, true};
    constexpr std::array<bool, 3> connected{false, false, true};
    // A command may need two rows when its controls differ: with a project open but not connected,
    // the SqlTrace button is off while its menu item is on. Connect is on in that middle state
    // alone, and CreateDatabase goes off once connected.
    static const std::vector<StateRow> rows = {
        {C::NewProject, T::Both, always},
        {C::OpenProject, T::Both, always},
        {C::CloseProject, T::Both, open},
        {C::NewObject, T::Item, connected},
        {C::CreateDatabase, T::Item, {true, true, false}},
        {C::RunScriptFile, T::Item, connected},
        {C::Connect, T::Both, {false, true, false}},
        {C::Disconnect, T::Both, connected},
        {C::DatabaseManager, T::Both, connected},
        {C::ProjectOptions, T::Item, open},
        {C::NextWindow, T::Item, connected},
        {C::SqlEditor, T::Both, connected},
        {C::MetadataExtract, T::Item, connected},
        {C::SearchMetadata, T::Both, connected},
        {C::SyntaxHelp, T::Item, connected},
        {C::CodeSnippets, T::Both, connected},
        {C::RecordNewScript, T::Button, connected},
        {C::AppendToScript, T::Button, connected},
        {C::SqlTrace, T::Button, connected},
        {C::SqlTrace, T::Item, always},
        {C::Options, T::Item, always},
        {C::PrintSetup, T::Item, always},
        {C::Exit, T::Item, always},
        {C::WindowList, T::Item, always},
        {C::HelpTopics, T::Item, always},
        {C::About, T::Item, always},
    };
    return rows;
}

} // namespace tarnwell
