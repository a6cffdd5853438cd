#pragma once

#include <QIcon>
#include <QPixmap>

namespace tarnwell {

// Pictures drawn at start-up: the program's emblem, the splash picture and
// the glyphs of the strip's buttons.
QPixmap programPicture(int size);
QPixmap splashPicture(); // 490 x 280

enum class Glyph {
    NewProject,
    OpenProject,
    CloseProject,
    Connect,
    Disconnect,
    DatabaseManager,
    SqlEditor,
    RecordScript,
    AppendScript,
    MetaSearch,
    CodeSnippets,
    SqlTrace,
};
QIcon glyphIcon(Glyph glyph);

} // namespace tarnwell
