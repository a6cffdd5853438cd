/*
 * Decides which menu items of an object editor are enabled by comparing bit masks. editorFacts()
 * packs the state of the moment into bits, a table gives the bits each command needs on each page,
 * and editorCommandEnabled() checks that none is missing. A kind with other rules builds its table
 * with withRows() on top of the defaults.
 */
#include "editors/EditorMenuStates.h"

#include <algorithm>

namespace tarnwell {

unsigned editorFacts(bool text, bool selection, bool notNew, bool printing, bool snippets,
                     bool freeBookmark, unsigned kindFacts) {
    // Only the two kind bits pass, so a kind cannot set a general fact such as Text, or Off, by
    // way of kindFacts.
    unsigned facts = kindFacts & (Need::KindA | Need::KindB);
    facts |= text ? unsigned(Need::Text) : 0u;
    facts |= selection ? unsigned(Need::Selection) : 0u;
    facts |= notNew ? unsigned(Need::NotNew) : 0u;
    facts |= printing ? unsigned(Need::Printing) : 0u;
    facts |= snippets ? unsigned(Need::Snippets) : 0u;
    facts |= freeBookmark ? unsigned(Need::FreeBookmark) : 0u;
    return facts;
}

const std::vector<EditorStateRow>& defaultEditorStates() {
    using C = EditorCommand;
    using namespace Need;
    // Bits joined here must all be present: printing needs both text in the editor and an
    // available printer function.
    constexpr unsigned printable = Text | Printing;
    constexpr unsigned snippet = Selection | Snippets;
    //                                 Source        Definition  Documentation  Other
    static const std::vector<EditorStateRow> rows = {
        {C::OpenFromFile, {Always, Off, Always, Off}},
        {C::SaveToFile, {Text, Off, Text, Off}},
        {C::Print, {printable, Off, printable, Off}},
        {C::PrintPreview, {printable, Off, printable, Off}},
        {C::Connect, {Off, Off, Off, Off}},
        {C::CaptureSnippet, {snippet, Off, Off, Off}},
        {C::SetBookmark, {FreeBookmark, Off, Off, Off}},
        {C::GotoBookmark, {Always, Off, Off, Off}},
        {C::Compile, {Always, Always, Off, Off}},
        {C::Drop, {NotNew, NotNew, Off, Off}},
        {C::SaveDocumentation, {Off, Off, Text, Off}},
        {C::DocumentationView, {NotNew, NotNew, NotNew, NotNew}},
    };
    return rows;
}

// The table is taken by value, so the shared defaults stay untouched. A row is replaced as a
// whole: a kind that changes one page must repeat the needs of the other three.
std::vector<EditorStateRow> withRows(std::vector<EditorStateRow> table,
                                     const std::vector<EditorStateRow>& rows) {
    for (const EditorStateRow& row : rows) {
        auto it = std::find_if(table.begin(), table.end(),
                               [&](const EditorStateRow& r) { return r.command == row.command; });
        if (it != table.end())
            *it = row;
        else
            table.push_back(row);
    }
    return table;
}

bool editorCommandEnabled(const std::vector<EditorStateRow>& table, EditorCommand command,
                          EditorPage page, unsigned facts) {
    const auto it = std::find_if(table.cbegin(), table.cend(),
                                 [&](const EditorStateRow& r) { return r.command == command; });
    if (it == table.cend())
        return false;
    // The page's enum value is the column index, so the order of EditorPage and of the columns in
    // each row must agree.
    const unsigned need = it->needs[int(page)];
    // Print on the source page needs Text | Printing, 1 + 8 = 9. With facts of 1, bit 8 is left
    // over and the item is off; with 9 nothing is left and it is on. Always is 0, so it passes
    // with any facts.
    return need != Need::Off && (need & ~facts) == 0;
}

} // namespace tarnwell
