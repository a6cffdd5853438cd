#pragma once

#include <array>
#include <vector>

namespace tarnwell {

// What the active page of an object editor is.
enum class EditorPage {
    Source,        // the definition page with a source editor
    Definition,    // the definition page without an editor (fields, lists)
    Documentation, // the documentation editor
    Other,         // dependencies, results: no editor
};
inline constexpr int kEditorPageCount = 4;

// The menu items of an object editor whose enabling depends on the page.
// Kind1 ... Kind4 are the kind's own items (Parameters..., Execute..., ...).
// The Edit menu's editing items follow the editor of the active page
// (EditorMenus) and are not listed here.
enum class EditorCommand {
    OpenFromFile,
    SaveToFile,
    Print,
    PrintPreview,
    Connect,
    CaptureSnippet,
    SetBookmark,
    GotoBookmark,
    Compile,
    Drop,
    SaveDocumentation,
    DocumentationView,
    Kind1,
    Kind2,
    Kind3,
    Kind4,
};

// What an item needs to be enabled on a page: all of the facts named (none:
// always enabled), or Off.
namespace Need {
enum : unsigned {
    Always = 0,
    Text = 1u << 0,         // the active page's editor holds text
    Selection = 1u << 1,    // ... and has a selection
    NotNew = 1u << 2,       // the object is in the database
    Printing = 1u << 3,     // printing is available
    Snippets = 1u << 4,     // code snippets are available
    FreeBookmark = 1u << 5, // one of the bookmarks 0-9 is unassigned
    KindA = 1u << 6,        // conditions of the kind's own (kindFacts())
    KindB = 1u << 7,
    Off = 1u << 31,
};
}

struct EditorStateRow {
    EditorCommand command;
    std::array<unsigned, kEditorPageCount> needs; // by EditorPage
};

// The facts of the moment a menu opens, as Need bits.
unsigned editorFacts(bool text, bool selection, bool notNew, bool printing, bool snippets,
                     bool freeBookmark, unsigned kindFacts = 0);

// The frame's rules for every kind; kinds pass their own table where theirs
// differ (see withRows).
const std::vector<EditorStateRow>& defaultEditorStates();
// table with the rows of the same commands replaced and new ones appended.
std::vector<EditorStateRow> withRows(std::vector<EditorStateRow> table,
                                     const std::vector<EditorStateRow>& rows);

// Whether command is enabled on page with facts; a command the table does not
// list is off.
bool editorCommandEnabled(const std::vector<EditorStateRow>& table, EditorCommand command,
                          EditorPage page, unsigned facts);

} // namespace tarnwell
