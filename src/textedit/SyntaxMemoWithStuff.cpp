/*
 * Builds the editing widget on Scintilla messages and keeps its caret, line marks, search state
 * and colours consistent. Scintilla works in UTF-8 byte positions, while callers use characters,
 * so the position helpers convert between the two before and after the raw messages. Bookmarks and
 * line attributes are held as marker handles, which are resolved to a line at each lookup because
 * editing moves lines. Styling runs on demand: the editor asks for styles, whole lines go to the
 * active parser, and its style bytes are written back. Changing the look, the parsers or the
 * active slot leads back into that path.
 */
#include "textedit/SyntaxMemoWithStuff.h"

#include "core/WinColor.h"
#include "textedit/BetterSyntaxMemoParser.h"
#include "textedit/FindDialog.h"
#include "textedit/InsightPopup.h"
#include "textedit/ReplaceDialog.h"

#include "textedit/QsciHeaders.h"
#include <QTimer>

namespace tarnwell {

namespace {

// Markers 0-9 are the bookmarks; the attribute marker paints a line's
// background and the attribute indicator its text colour.
constexpr int kAttributeMarker = 20;
constexpr int kAttributeIndicator = 8;
constexpr int kIndicatorValueIsForeColour = 1; // SC_INDICFLAG_VALUEFORE
// Milliseconds the single-shot timer waits before showCompletionPopup() runs.
constexpr int kDefaultListDelay = 800;

} // namespace

TSyntaxMemoWithStuff::TSyntaxMemoWithStuff(QWidget* parent)
    : QsciScintilla(parent), m_completion(new TfrmInsight(55, this)),
      m_templatePopup(new TfrmInsight(183, this)), m_timer(new QTimer(this)) {
    // UTF-8 mode makes each Scintilla position a byte offset. insertAtCaret(),
    // positionFromServer() and the searches, which pass UTF-8 bytes, depend on it.
    setUtf8(true);
    m_completion->setObjectName(QStringLiteral("frmInsightCompletion"));
    m_templatePopup->setObjectName(QStringLiteral("frmInsightTemplates"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(kDefaultListDelay);
    connect(m_timer, &QTimer::timeout, this, &TSyntaxMemoWithStuff::showCompletionPopup);
    connect(this, &QsciScintillaBase::SCN_STYLENEEDED, this, &TSyntaxMemoWithStuff::styleNeeded);

    // Marker number and bookmark number are the same value, so setBookmark() can pass its number
    // straight to SCI_MARKERADD.
    for (int n = 0; n < kBookmarkCount; ++n)
        markerDefine(QsciScintilla::Bookmark, n);
    markerDefine(QsciScintilla::Background, kAttributeMarker);
    SendScintilla(SCI_INDICSETSTYLE, kAttributeIndicator, INDIC_TEXTFORE);
    // With this flag the text colour comes from the value stored with each filled range, so one
    // indicator can show a different colour on each line.
    SendScintilla(SCI_INDICSETFLAGS, kAttributeIndicator, kIndicatorValueIsForeColour);
    setMarginWidth(1, 16);
    // No parser is set yet, so this also applies the default font and colours to the editor
    // itself.
    setLook(Look());
    releaseMenuKeys();
}

void TSyntaxMemoWithStuff::releaseMenuKeys() {
    // QScintilla claims the keys it binds before any window shortcut sees
    // them. These are the editing windows' menu shortcuts that it binds to
    // something else (Alt+Backspace is its second Undo key, but "Clear Edit
    // Buffer" in the menus): the menu wins. Shortcuts it binds to the same
    // thing (Ctrl+Z, Ctrl+X, Ctrl+C, Ctrl+V) stay with it.
    static const int menuKeys[] = {
        (Qt::ALT | Qt::Key_Backspace).toCombined(),
    };
    for (QsciCommand* command : standardCommands()->commands())
        for (int key : menuKeys) {
            // The main and the alternate key are tested separately, so a command that loses one of
            // them can still be reached through the other.
            if (command->key() == key)
                command->setKey(0);
            if (command->alternateKey() == key)
                command->setAlternateKey(0);
        }
}

TSyntaxMemoWithStuff::~TSyntaxMemoWithStuff() = default;

// --- Text ---------------------------------------------------------------------

QStringList TSyntaxMemoWithStuff::textLines() const {
    QStringList out;
    for (int i = 0; i < lines(); ++i) {
        QString line = text(i);
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        out << line;
    }
    return out;
}

void TSyntaxMemoWithStuff::setTextLines(const QStringList& lines) {
    setText(lines.join(eolString()));
}

// Scintilla answers 0 for an offset beyond the text. Only offset 0 can really map to position 0,
// so a 0 for a positive offset is turned into the end of the text. This clamps setSel() when start
// + length runs too far.
int TSyntaxMemoWithStuff::charOffsetToPosition(int offset) const {
    const int pos =
        static_cast<int>(SendScintilla(SCI_POSITIONRELATIVE, 0L, static_cast<long>(offset)));
    return offset > 0 && pos == 0 ? length() : pos;
}

int TSyntaxMemoWithStuff::positionToCharOffset(int position) const {
    return static_cast<int>(SendScintilla(SCI_COUNTCHARACTERS, 0L, static_cast<long>(position)));
}

int TSyntaxMemoWithStuff::selStart() const {
    return positionToCharOffset(static_cast<int>(SendScintilla(SCI_GETSELECTIONSTART)));
}

// Both ends are converted to characters before subtracting; a byte difference would count "é" as
// 2.
int TSyntaxMemoWithStuff::selLength() const {
    return positionToCharOffset(static_cast<int>(SendScintilla(SCI_GETSELECTIONEND))) - selStart();
}

void TSyntaxMemoWithStuff::setSel(int start, int length) {
    SendScintilla(SCI_SETSEL, charOffsetToPosition(start), charOffsetToPosition(start + length));
}

// SCI_INSERTTEXT leaves the caret where it was, so the caret is moved explicitly. The step is
// bytes.size() and not text.size(), because positions are bytes: inserting "é" at 10 puts the
// caret at 12.
void TSyntaxMemoWithStuff::insertAtCaret(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    const long pos = SendScintilla(SCI_GETCURRENTPOS);
    SendScintilla(SCI_INSERTTEXT, pos, bytes.constData());
    SendScintilla(SCI_GOTOPOS, static_cast<long>(pos + bytes.size()));
}

QString TSyntaxMemoWithStuff::eolString() const {
    switch (eolMode()) {
    case EolWindows:
        return QStringLiteral("\r\n");
    case EolMac:
        return QStringLiteral("\r");
    case EolUnix:
        break;
    }
    return QStringLiteral("\n");
}

// --- Caret and positions --------------------------------------------------------

QPoint TSyntaxMemoWithStuff::caretXY() const {
    int line = 0, index = 0;
    getCursorPosition(&line, &index);
    return QPoint(index + 1, line + 1);
}

// Values below 1 are clamped to the first line or column before the change to the 0-based numbers
// QScintilla uses.
void TSyntaxMemoWithStuff::setCaretXY(int column, int line) {
    setCursorPosition(qMax(0, line - 1), qMax(0, column - 1));
}

QPoint TSyntaxMemoWithStuff::positionAtPoint(const QPoint& viewportPoint) const {
    const long pos =
        SendScintilla(SCI_POSITIONFROMPOINTCLOSE, static_cast<unsigned long>(viewportPoint.x()),
                      static_cast<long>(viewportPoint.y()));
    // The CLOSE variant of the message gives -1 when no character is near the point. Since real
    // lines start at 1, y == 0 is the mark for "no position" that dropPosition() tests.
    if (pos < 0)
        return QPoint(0, 0);
    int line = 0, index = 0;
    lineIndexFromPosition(static_cast<int>(pos), &line, &index);
    return QPoint(index + 1, line + 1);
}

QPoint TSyntaxMemoWithStuff::dropPosition(const QPoint& viewportPoint) const {
    const QPoint under = positionAtPoint(viewportPoint);
    // Either a character was hit, or the point is outside the viewport and the (0, 0) passes
    // through. What remains is empty space beside or below the text.
    if (under.y() > 0 || !viewport()->rect().contains(viewportPoint))
        return under;
    const int lastLine = qMax(0, lines() - 1);
    const long lastLineTop =
        SendScintilla(SCI_POINTYFROMPOSITION, 0UL, SendScintilla(SCI_POSITIONFROMLINE, lastLine));
    long pos = 0;
    // Without this case the nearest-position lookup would use the x coordinate and could pick a
    // place in the middle of the last line, not the end of the text.
    if (viewportPoint.y() >= lastLineTop + SendScintilla(SCI_TEXTHEIGHT, lastLine))
        pos = SendScintilla(SCI_GETLENGTH); // below the text: its end
    else
        pos = SendScintilla(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(viewportPoint.x()),
                            static_cast<long>(viewportPoint.y()));
    int line = 0, index = 0;
    lineIndexFromPosition(static_cast<int>(pos), &line, &index);
    return QPoint(index + 1, line + 1);
}

// The line is clamped first, then the column within that line, excluding its line break. For a
// line "é1" starting at byte 0, byte column 2 gives position 1, the second byte of "é"; the loop
// steps back to 0, so the result never splits a character.
int TSyntaxMemoWithStuff::positionFromServer(int line, int byteColumn) const {
    const int lineIndex = qBound(0, line - 1, qMax(0, lines() - 1));
    const long start = SendScintilla(SCI_POSITIONFROMLINE, lineIndex);
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, lineIndex);
    long pos = qBound(start, start + qMax(0, byteColumn - 1), end);
    // A column inside a multi-byte character means that character.
    while (pos > start && (SendScintilla(SCI_GETCHARAT, pos) & 0xC0) == 0x80)
        --pos;
    return static_cast<int>(pos);
}

QPoint TSyntaxMemoWithStuff::caretFromServer(int line, int byteColumn) const {
    int l = 0, index = 0;
    lineIndexFromPosition(positionFromServer(line, byteColumn), &l, &index);
    return QPoint(index + 1, l + 1);
}

// --- Line attributes -------------------------------------------------------------

void TSyntaxMemoWithStuff::setLineAttribute(int line, int background, int foreground) {
    const int lineIndex = line - 1;
    if (lineIndex < 0 || lineIndex >= lines())
        return;
    // Removes the old mark of this line and also entries whose handle no longer resolves to a
    // line. Going backwards keeps the remaining indices valid after removeAt().
    for (int i = m_attributes.size() - 1; i >= 0; --i) {
        const long at = SendScintilla(SCI_MARKERLINEFROMHANDLE, m_attributes[i].handle);
        if (at == lineIndex || at < 0) {
            SendScintilla(SCI_MARKERDELETEHANDLE, m_attributes[i].handle);
            m_attributes.removeAt(i);
        }
    }
    const long start = SendScintilla(SCI_POSITIONFROMLINE, lineIndex);
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, lineIndex);
    // The clear and fill messages act on the current indicator, so it has to be selected before
    // either of them.
    SendScintilla(SCI_SETINDICATORCURRENT, kAttributeIndicator);
    SendScintilla(SCI_INDICATORCLEARRANGE, start, end - start);
    // The old marker and text colour are already gone here, so a negative background amounts to a
    // plain removal.
    if (background < 0)
        return;
    SendScintilla(SCI_MARKERSETBACK, kAttributeMarker, colorFromStored(background));
    const int handle = static_cast<int>(SendScintilla(SCI_MARKERADD, lineIndex, kAttributeMarker));
    m_attributes.append(MarkedLine{handle, LineAttribute{background, foreground}});
    if (foreground >= 0) {
        // The value must be set before the range is filled, as the fill stores it. Stored colours
        // have red in the low byte, as Scintilla expects, so 0x0000ff needs only the value bit
        // added to draw red text.
        SendScintilla(SCI_SETINDICATORVALUE, (foreground & 0xffffff) | SC_INDICVALUEBIT);
        SendScintilla(SCI_INDICATORFILLRANGE, start, end - start);
    }
}

// Resolves each handle at the time of the call, so an attribute is found on the line its marker
// has moved to. Without a match the result holds -1 for both colours.
TSyntaxMemoWithStuff::LineAttribute TSyntaxMemoWithStuff::lineAttribute(int line) const {
    for (const MarkedLine& m : m_attributes)
        if (SendScintilla(SCI_MARKERLINEFROMHANDLE, m.handle) == line - 1)
            return m.attribute;
    return LineAttribute();
}

// --- Bookmarks -------------------------------------------------------------------

void TSyntaxMemoWithStuff::setBookmark(int number, int line, int column) {
    if (number < 0 || number >= kBookmarkCount || line < 1 || line > lines())
        return;
    // Drops the earlier marker first, so a bookmark number stands on at most one line.
    clearBookmark(number);
    m_bookmarks[number].handle = static_cast<int>(SendScintilla(SCI_MARKERADD, line - 1, number));
    // Only the line follows edits, through the marker handle; the column stays as it was set.
    m_bookmarks[number].column = qMax(1, column);
}

void TSyntaxMemoWithStuff::clearBookmark(int number) {
    if (number < 0 || number >= kBookmarkCount || m_bookmarks[number].handle < 0)
        return;
    SendScintilla(SCI_MARKERDELETEHANDLE, m_bookmarks[number].handle);
    m_bookmarks[number] = Bookmark();
}

bool TSyntaxMemoWithStuff::isBookmarkSet(int number) const {
    return bookmark(number).y() > 0;
}

QPoint TSyntaxMemoWithStuff::bookmark(int number) const {
    if (number < 0 || number >= kBookmarkCount || m_bookmarks[number].handle < 0)
        return QPoint(0, 0);
    // A bookmark whose line was deleted is gone.
    const long line = SendScintilla(SCI_MARKERLINEFROMHANDLE, m_bookmarks[number].handle);
    return line < 0 ? QPoint(0, 0) : QPoint(m_bookmarks[number].column, static_cast<int>(line) + 1);
}

bool TSyntaxMemoWithStuff::gotoBookmark(int number) {
    const QPoint at = bookmark(number);
    if (at.y() == 0)
        return false;
    setCaretXY(at.x(), at.y());
    ensureCursorVisible();
    return true;
}

// --- Editing ---------------------------------------------------------------------

namespace {

void selectedLineRange(const QsciScintilla& editor, int* first, int* last) {
    int lineFrom = -1, indexFrom = 0, lineTo = -1, indexTo = 0;
    editor.getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    if (lineFrom < 0) {
        editor.getCursorPosition(&lineFrom, &indexFrom);
        lineTo = lineFrom;
        indexTo = 1;
    }
    // A selection ending at the start of a line does not take that line.
    if (lineTo > lineFrom && indexTo == 0)
        --lineTo;
    *first = lineFrom;
    *last = lineTo;
}

} // namespace

void TSyntaxMemoWithStuff::blockIndent() {
    int first = 0, last = 0;
    selectedLineRange(*this, &first, &last);
    // Groups the changes to all lines, so a single undo reverts the whole block.
    beginUndoAction();
    for (int line = first; line <= last; ++line)
        indent(line);
    endUndoAction();
}

void TSyntaxMemoWithStuff::blockUnindent() {
    int first = 0, last = 0;
    selectedLineRange(*this, &first, &last);
    beginUndoAction();
    for (int line = first; line <= last; ++line)
        unindent(line);
    endUndoAction();
}

// --- Files -----------------------------------------------------------------------

bool TSyntaxMemoWithStuff::loadFromFile(const QString& fileName, QString* error) {
    TextFileContents contents;
    // A failed read returns before anything is changed, so the current text and its encoding stay
    // as they were.
    if (!readTextFile(fileName, &contents, error))
        return false;
    setText(contents.text);
    m_fileEncoding = contents.encoding;
    return true;
}

bool TSyntaxMemoWithStuff::saveToFile(const QString& fileName, QString* error) const {
    return writeTextFile(fileName, text(), m_fileEncoding, error);
}

// --- Search ----------------------------------------------------------------------

void TSyntaxMemoWithStuff::showFindDialog() {
    auto* dialog = new FindDialog(this);
    // The dialog is non-modal and no pointer to it is kept, so it has to delete itself when
    // closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

bool TSyntaxMemoWithStuff::findNext() {
    if (m_search.text.isEmpty())
        return false;
    int line = 0, index = 0;
    getCursorPosition(&line, &index);
    // Plain text search, forward and without wrapping round. A match leaves the caret at its end,
    // so the next call continues behind it, and the search fails once no match lies between the
    // caret and the end of the text.
    return findFirst(m_search.text, false, m_search.matchCase, m_search.wholeWords, false, true,
                     line, index);
}

void TSyntaxMemoWithStuff::showReplaceDialog() {
    auto* dialog = new ReplaceDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

int TSyntaxMemoWithStuff::searchFlags() const {
    return (m_search.matchCase ? SCFIND_MATCHCASE : 0) |
           (m_search.wholeWords ? SCFIND_WHOLEWORD : 0);
}

// Searches with the selection as the target range and requires the hit to fill it exactly. With
// "foobar" selected and "foo" as search text, the hit starts at the right place but ends too
// early, so the result is false. Using the real search keeps the case and whole-word options in
// force.
bool TSyntaxMemoWithStuff::selectionIsMatch() {
    if (!hasSelectedText())
        return false;
    const long start = SendScintilla(SCI_GETSELECTIONSTART);
    const long end = SendScintilla(SCI_GETSELECTIONEND);
    const QByteArray find = m_search.text.toUtf8();
    SendScintilla(SCI_SETSEARCHFLAGS, searchFlags());
    SendScintilla(SCI_SETTARGETSTART, start);
    SendScintilla(SCI_SETTARGETEND, end);
    return SendScintilla(SCI_SEARCHINTARGET, find.size(), find.constData()) == start &&
           SendScintilla(SCI_GETTARGETEND) == end;
}

bool TSyntaxMemoWithStuff::replaceAndFindNext(const QString& replacement) {
    if (m_search.text.isEmpty())
        return false;
    const bool replaced = selectionIsMatch();
    if (replaced)
        replaceSelectedText(replacement);
    // A successful replacement counts even if no further match follows, so the last one in the
    // text still reports true.
    return findNext() || replaced;
}

int TSyntaxMemoWithStuff::replaceAll(const QString& replacement) {
    // An empty search text has nothing to look for. Read-only text is turned away here because the
    // loop counts each match without checking that the text changed.
    if (m_search.text.isEmpty() || isReadOnly())
        return 0;
    const QByteArray find = m_search.text.toUtf8();
    const QByteArray with = replacement.toUtf8();
    SendScintilla(SCI_SETSEARCHFLAGS, searchFlags());
    int count = 0;
    long from = 0;
    beginUndoAction();
    for (;;) {
        SendScintilla(SCI_SETTARGETSTART, from);
        // The end is read again in each round because replacements change the length. Replacing
        // "a" by "aa" in "aa" goes on from 2 in "aaa", then from 4 in "aaaa", and ends with a
        // count of 2.
        SendScintilla(SCI_SETTARGETEND, SendScintilla(SCI_GETLENGTH));
        if (SendScintilla(SCI_SEARCHINTARGET, find.size(), find.constData()) < 0)
            break;
        SendScintilla(SCI_REPLACETARGET, with.size(), with.constData());
        // Go on after the inserted text, so a replacement that contains the
        // search text is not replaced again.
        from = SendScintilla(SCI_GETTARGETEND);
        ++count;
    }
    endUndoAction();
    return count;
}

// --- Look ------------------------------------------------------------------------

void TSyntaxMemoWithStuff::setLook(const Look& look) {
    m_look = look;
    setSelectionForegroundColor(colorFromStored(look.selectionForeColor));
    setSelectionBackgroundColor(colorFromStored(look.selectionBackColor));
    // Both parsers get the look, not just the active one, so switching slots later shows the same
    // font and colours.
    for (const auto& p : m_parsers)
        if (p)
            p->setEditorLook(look.fontName, look.fontSize, look.defaultForeColor,
                             look.defaultBackColor);
    if (!activeParser())
        applyLookWithoutParser();
}

void TSyntaxMemoWithStuff::applyLookWithoutParser() {
    // A font size of zero or less falls back to 10.
    QFont f(m_look.fontName, m_look.fontSize > 0 ? m_look.fontSize : 10);
    f.setStyleHint(QFont::Monospace);
    setFont(f);
    setColor(colorFromStored(m_look.defaultForeColor));
    setPaper(colorFromStored(m_look.defaultBackColor));
}

// --- Highlighting ------------------------------------------------------------------

void TSyntaxMemoWithStuff::setParsers(TBetterSyntaxMemoParser* first,
                                      TBetterSyntaxMemoParser* second) {
    // Disconnects the old parsers before the slots are overwritten, or they would keep calling
    // parserStylesChanged(). The slots are guarded pointers that turn null when a parser is
    // deleted, hence the checks.
    for (const auto& p : m_parsers)
        if (p)
            disconnect(p, nullptr, this, nullptr);
    m_parsers[0] = first;
    m_parsers[1] = second;
    for (const auto& p : m_parsers)
        if (p)
            connect(p, &TBetterSyntaxMemoParser::stylesChanged, this,
                    &TSyntaxMemoWithStuff::parserStylesChanged);
    refreshHighlighting();
}

TBetterSyntaxMemoParser* TSyntaxMemoWithStuff::parser(int slot) const {
    // Any other slot number gives null, which callers treat the same way as an empty slot.
    return slot == 0 || slot == 1 ? m_parsers[slot].data() : nullptr;
}

void TSyntaxMemoWithStuff::setActiveParser(int slot) {
    if (slot != 0 && slot != 1)
        return;
    m_activeSlot = slot;
    refreshHighlighting();
}

void TSyntaxMemoWithStuff::parserStylesChanged() {
    // Changes in the parser of the other slot are ignored; its styles are read when that slot
    // becomes active.
    if (sender() == activeParser())
        refreshHighlighting();
}

void TSyntaxMemoWithStuff::refreshHighlighting() {
    TBetterSyntaxMemoParser* active = activeParser();
    // An active parser is set again even if it is already the lexer, because setLexer() is what
    // makes the editor read its styles anew. With no parser, the call is made only to detach an
    // old one.
    if (lexer() != active || active)
        setLexer(active);
    // Has to follow setLexer(), since detaching a lexer resets the editor's styles.
    if (!active)
        applyLookWithoutParser();
    restyleAll();
}

void TSyntaxMemoWithStuff::restyleAll() {
    // Moves the end of the styled range back to 0, so the text counts as unstyled and the next
    // message covers it up to the end (-1).
    SendScintilla(SCI_STARTSTYLING, 0L, 0L);
    SendScintilla(SCI_COLOURISE, 0L, -1L);
    viewport()->update();
}

// Widens the request to whole lines, so the parser does not start in the middle of a token. If
// styling stopped at 25 in a line starting at 20, and the requested position 47 is in a line
// followed by one at 53, bytes 20 to 53 are styled, the last one excluded.
void TSyntaxMemoWithStuff::styleNeeded(int position) {
    const long endStyled = SendScintilla(SCI_GETENDSTYLED);
    const long firstLine = SendScintilla(SCI_LINEFROMPOSITION, endStyled);
    const long start = SendScintilla(SCI_POSITIONFROMLINE, firstLine);
    const long lastLine = SendScintilla(SCI_LINEFROMPOSITION, static_cast<long>(position));
    const long end =
        qMax(start, lastLine + 1 < lines() ? SendScintilla(SCI_POSITIONFROMLINE, lastLine + 1)
                                           : static_cast<long>(length()));
    TBetterSyntaxMemoParser* active = activeParser();
    QByteArray styles;
    if (active) {
        // The style of the byte just before the range, the end of the previous line, tells whether
        // a block comment is still open. This carries the state across lines without rescanning
        // from the top.
        const bool inComment =
            start > 0 &&
            active->isOpenBlockStyle(static_cast<int>(SendScintilla(SCI_GETSTYLEAT, start - 1)));
        // bytes() may carry a terminating NUL; style exactly the range.
        const QByteArray range =
            bytes(static_cast<int>(start), static_cast<int>(end)).left(end - start);
        styles = active->styleText(range, inComment);
    } else {
        // Without a parser the range still gets style 0, so that the styled end moves forward and
        // the request is met.
        styles = QByteArray(end - start, '\0');
    }
    SendScintilla(SCI_STARTSTYLING, start, 0L);
    // Scintilla reads one style per byte of text, so the size of the array decides how far the
    // styled range advances.
    SendScintilla(SCI_SETSTYLINGEX, static_cast<unsigned long>(styles.size()), styles.constData());
}

} // namespace tarnwell
