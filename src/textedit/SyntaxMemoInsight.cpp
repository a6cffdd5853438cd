// Word completion, code templates, extra keys and pop-up hiding of the editor.
#include "textedit/InsightPopup.h"
#include "textedit/SyntaxMemoWithStuff.h"
#include "textedit/TemplateText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>

namespace tarnwell {

namespace {

// Distance in pixels from the caret point down to the top edge of a pop-up.
constexpr int kPopupBelowCaret = 18;
constexpr QChar kEscape = QChar(0x1b);
constexpr QChar kBackspace = QChar(0x08);

// Keys that close a visible pop-up (or, with none visible, end the typed word).
bool isClosingKey(int key) {
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Help:
        return true;
    default:
        // Qt numbers F1 to F12 in sequence, so a range test covers them.
        return key >= Qt::Key_F1 && key <= Qt::Key_F12;
    }
}

// The character a key types, as the character step sees it; null for none.
QChar typedCharacter(const QKeyEvent* event) {
    // The keypad flag only tells where a key sits and must not make Tab look modified.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Tab:
        return mods == Qt::NoModifier ? QChar('\t') : QChar();
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar('\r');
    case Qt::Key_Escape:
        return kEscape;
    case Qt::Key_Backspace:
        return kBackspace;
    default:
        break;
    }
    // With Ctrl or Meta held the key is a command and adds nothing to the typed word.
    if (mods & (Qt::ControlModifier | Qt::MetaModifier))
        return QChar();
    const QString text = event->text();
    // Only one printable character counts; control characters and longer texts give null.
    if (text.size() != 1 || text[0].unicode() < 0x20)
        return QChar();
    return text[0];
}

} // namespace

// The delay has no field of its own: the timer's interval is the value.
int TSyntaxMemoWithStuff::ListDelay() const {
    return m_timer->interval();
}

void TSyntaxMemoWithStuff::setListDelay(int ms) {
    m_timer->setInterval(ms);
}

// Leaves the timer and the typed prefix alone; a caller that also wants to end the word has to
// reset them itself.
void TSyntaxMemoWithStuff::hidePopups() {
    m_completion->hide();
    m_templatePopup->hide();
}

// Passes a key through keyDownStep(), then characterStep() and at last QScintilla. A step that
// returns true has used the key up, and the later ones do not see it. Each signal goes out before
// its step, so listeners also hear of keys that the step then swallows.
void TSyntaxMemoWithStuff::keyPressEvent(QKeyEvent* event) {
    Q_EMIT keyDown(event->key(), event->modifiers());
    // Each key cancels a pending pop-up and rebuildCompletion() may start the wait again, so the
    // list appears only after a pause in typing.
    m_timer->stop();
    if (keyDownStep(event))
        return;
    const QChar c = typedCharacter(event);
    if (!c.isNull()) {
        Q_EMIT keyPress(c);
        if (characterStep(c))
            return;
    }
    QsciScintilla::keyPressEvent(event);
}

bool TSyntaxMemoWithStuff::keyDownStep(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Up and Down are used up by the list. A closing key hides it but returns false, so the key
    // still does its normal work, such as Left moving the caret.
    auto navigate = [&](TfrmInsight* popup) {
        if (key == Qt::Key_Up) {
            popup->moveUp();
            return true;
        }
        if (key == Qt::Key_Down) {
            popup->moveDown();
            return true;
        }
        if (isClosingKey(key))
            popup->hide();
        return false;
    };

    // While the template list shows, the key goes to it alone and the shortcuts below are not
    // reached.
    if (m_templatePopup->isVisible())
        return navigate(m_templatePopup);
    if (m_completion->isVisible()) {
        if (navigate(m_completion))
            return true;
    } else if (isClosingKey(key) || key == Qt::Key_Up || key == Qt::Key_Down) {
        // These keys can take the caret out of the word, and the prefix would then no longer match
        // the text before it.
        m_prefix.clear();
    }

    // The pack's clipboard and block keys; the editor's own bindings for them
    // must not run as well.
    if (mods == Qt::ControlModifier && key == Qt::Key_Insert) {
        copy();
        return true;
    }
    if (mods == Qt::ShiftModifier && key == Qt::Key_Delete) {
        cut();
        return true;
    }
    if (mods == Qt::ShiftModifier && key == Qt::Key_Insert) {
        paste();
        return true;
    }
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_I) {
        blockIndent();
        return true;
    }
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_U) {
        blockUnindent();
        return true;
    }
    if (mods == Qt::ControlModifier && key == Qt::Key_J) {
        expandTemplate();
        return true;
    }
    return false;
}

// Keeps m_prefix in step with the word being typed and decides what an open pop-up does with the
// character. True means the character must not reach the text.
bool TSyntaxMemoWithStuff::characterStep(QChar c) {
    if (m_templatePopup->isVisible())
        return templatePopupCharacter(c);
    if (c == kEscape) {
        // Without an open list Escape goes on to QScintilla.
        if (!m_completion->isVisible())
            return false;
        m_completion->hide();
        return true;
    }
    // An accepting character ends the word whether a list is open or not. It is swallowed only
    // when the accepted completion placed the caret itself; otherwise it is typed as usual.
    if (isAcceptChar(c)) {
        bool consumed = false;
        if (m_completion->isVisible()) {
            m_completion->hide();
            consumed = acceptCompletion();
        }
        m_prefix.clear();
        return consumed;
    }
    if (c == kBackspace) {
        m_prefix.chop(1);
        if (m_prefix.isEmpty())
            m_completion->hide();
    } else if (isPrefixChar(c)) {
        m_prefix += c;
    }
    // QScintilla inserts the character only after this returns false, so for a typed character the
    // prefix is now one longer than the word in the text.
    rebuildCompletion();
    return false;
}

// Only Enter and Space choose a template. Escape closes the list, and other characters are
// swallowed so that nothing is typed while it is open.
bool TSyntaxMemoWithStuff::templatePopupCharacter(QChar c) {
    if (c == kEscape) {
        m_templatePopup->hide();
        return true;
    }
    if (c != QChar('\r') && c != QChar(' '))
        return true;
    m_templatePopup->hide();
    const int row = m_templatePopup->currentRow();
    // showTemplatePopup() adds one row per template in the same order, so the row number also
    // indexes m_templates. Without a valid row the character is typed normally.
    if (row < 0 || row >= m_templates.size())
        return false;
    // The column counts from 1, so a caret at column 5 gives the body an indent of 4.
    const ExpandedTemplate body =
        expandTemplateBody(m_templates[row].InsertText, caretXY().x() - 1, eolString());
    return insertWithCaret(body.text, body.caretOffset);
}

// Returns true only when the inserted text said where the caret goes, which tells characterStep()
// to swallow the accepting character.
bool TSyntaxMemoWithStuff::acceptCompletion() {
    const int row = m_completion->currentRow();
    // Row numbers index m_completionRows, which in turn holds indexes into m_wordList: with the
    // matches 4 and 9, row 1 stands for word 9.
    if (row < 0 || row >= m_completionRows.size())
        return false;
    const TWordListItem& item = m_wordList[m_completionRows[row]];
    QString text = completionText(item.InsertText);
    // The first "^" marks the place for the caret and is not inserted: "count(^)" gives mark 6 and
    // the text "count()". Without one the mark is -1.
    const int mark = static_cast<int>(text.indexOf(QChar('^')));
    if (mark >= 0)
        text.remove(mark, 1);
    // The word replaces the typed prefix, so it reads as stored ("ord" gives
    // ORDERS, not ordERS); one undo step takes the whole completion back.
    beginUndoAction();
    // Has to come before the insertion, because insertWithCaret() takes its start from the caret
    // position.
    removeTypedPrefix();
    const bool placed = insertWithCaret(text, mark);
    endUndoAction();
    return placed;
}

void TSyntaxMemoWithStuff::removeTypedPrefix() {
    // The prefix is ASCII, so its length in characters is its length in bytes.
    const long end = SendScintilla(SCI_GETCURRENTPOS);
    // With the caret at byte 10 and the prefix "ord", the bytes 7 to 9 are compared, ignoring
    // case, and deleted only if all three match.
    const long start = end - static_cast<long>(m_prefix.size());
    if (m_prefix.isEmpty() || start < 0)
        return;
    for (long p = start; p < end; ++p) {
        const QChar typed = m_prefix.at(static_cast<qsizetype>(p - start));
        // The mask keeps the value within 0 to 255, since Scintilla may return a byte above 127 as
        // a negative number.
        if (QChar(static_cast<char16_t>(SendScintilla(SCI_GETCHARAT, p) & 0xff)).toUpper() !=
            typed.toUpper())
            return; // the caret left the word: insert as before
    }
    // This message takes a start and a length, not an end position.
    SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(start), end - start);
}

// Inserts the text and, unless caretOffset is negative, moves the caret to that offset within it.
// The result says whether the caret was placed.
bool TSyntaxMemoWithStuff::insertWithCaret(const QString& text, int caretOffset) {
    const long start = SendScintilla(SCI_GETCURRENTPOS);
    insertAtCaret(text);
    if (caretOffset < 0)
        return false;
    // The offset counts UTF-16 units but Scintilla positions count bytes, so the part before the
    // caret is measured in UTF-8: offset 2 in "é()" is 3 bytes.
    SendScintilla(SCI_GOTOPOS, static_cast<long>(start + text.left(caretOffset).toUtf8().size()));
    return true;
}

// Matches the word list against the prefix again and refills the pop-up. A hidden pop-up gets its
// position here and waits for the timer, while a visible one stays where it is.
void TSyntaxMemoWithStuff::rebuildCompletion() {
    m_completionRows = matchWordList(m_wordList, m_prefix);
    // There is nothing to offer without a match, or when the only match is already typed in full,
    // whatever its case.
    if (m_completionRows.isEmpty() ||
        (m_completionRows.size() == 1 &&
         m_wordList[m_completionRows[0]].MatchItem.compare(m_prefix, Qt::CaseInsensitive) == 0)) {
        m_completion->hide();
        return;
    }
    QList<TfrmInsight::Row> rows;
    for (int index : m_completionRows) {
        const TWordListItem& item = m_wordList[index];
        const bool showInsert = item.ItemType == itFunction || item.ItemType == itProcedure;
        rows.append({itemTypeLabel(item.ItemType), item.MatchItem,
                     showInsert ? item.InsertText : QString()});
    }
    m_completion->setRows(rows);
    // Selecting the first row lets an accepting character take the first match without any
    // navigation.
    m_completion->setCurrentRow(0);
    if (!m_completion->isVisible()) {
        // Line the pop-up up with the start of the word being typed.
        const QPoint caret = caretViewportPoint();
        // The newest character is in the prefix but not yet in the text, hence the minus one: with
        // "ord" the caret still stands after "or", two widths from the start of the word.
        const int wordWidth = static_cast<int>(SendScintilla(SCI_TEXTWIDTH, STYLE_DEFAULT, "W") *
                                               (m_prefix.size() - 1));
        m_completion->move(
            viewport()->mapToGlobal(QPoint(caret.x() - wordWidth, caret.y() + kPopupBelowCaret)));
        m_timer->start();
    }
}

void TSyntaxMemoWithStuff::showCompletionPopup() {
    // The last rebuild may have found no match, and an empty list must not open.
    if (m_completionRows.isEmpty())
        return;
    m_completion->show();
    m_completion->setCurrentRow(0);
    keepFocus();
}

// Replaces the word at the caret with the template whose shortcut equals it, ignoring case, and
// offers the template list when there is none. Without templates it does nothing.
void TSyntaxMemoWithStuff::expandTemplate() {
    if (m_templates.isEmpty())
        return;
    const long pos = SendScintilla(SCI_GETCURRENTPOS);
    // The argument 1 makes Scintilla stop at the first character that is not part of a word.
    QString word =
        templateWord(text(static_cast<int>(SendScintilla(SCI_WORDSTARTPOSITION, pos, 1L)),
                          static_cast<int>(SendScintilla(SCI_WORDENDPOSITION, pos, 1L))));
    if (word.isEmpty() && pos > 0) {
        // Steps back a whole character, which may be several bytes, so that the word lookup does
        // not start in the middle of one.
        const long before = SendScintilla(SCI_POSITIONBEFORE, pos);
        word = text(static_cast<int>(SendScintilla(SCI_WORDSTARTPOSITION, before, 1L)),
                    static_cast<int>(SendScintilla(SCI_WORDENDPOSITION, before, 1L)));
    }
    const TSQLInsightListItem* found = nullptr;
    if (!word.isEmpty())
        for (const TSQLInsightListItem& t : m_templates)
            if (t.MatchItem.compare(word, Qt::CaseInsensitive) == 0) {
                // The first template wins when several have the same shortcut.
                found = &t;
                break;
            }
    if (!found) {
        showTemplatePopup();
        return;
    }
    // The body is indented to where the word began: with the caret at column 8 behind a word of
    // three letters, that is 8 - 3 - 1 = 4.
    const int indent = caretXY().x() - static_cast<int>(word.size()) - 1;
    const ExpandedTemplate body = expandTemplateBody(found->InsertText, indent, eolString());
    long start = pos;
    // Goes back one character at a time, because the word's length counts characters and positions
    // count bytes. The test on start ends the walk at the beginning of the text.
    for (qsizetype i = 0; i < word.size() && start > 0; ++i)
        start = SendScintilla(SCI_POSITIONBEFORE, start);
    SendScintilla(SCI_SETSEL, start, pos);
    replaceSelectedText(body.text);
    // A negative offset means the template has no caret mark. Otherwise the offset is turned into
    // bytes as in insertWithCaret().
    if (body.caretOffset >= 0)
        SendScintilla(SCI_GOTOPOS,
                      static_cast<long>(start + body.text.left(body.caretOffset).toUtf8().size()));
    // The typed word has been replaced, so the next character must not be added to it.
    m_prefix.clear();
}

void TSyntaxMemoWithStuff::showTemplatePopup() {
    QList<TfrmInsight::Row> rows;
    for (const TSQLInsightListItem& t : m_templates)
        rows.append({t.Description, t.MatchItem, QString()});
    m_templatePopup->setRows(rows);
    // Only a hidden list is positioned, so one that is already open does not jump.
    if (!m_templatePopup->isVisible()) {
        const QPoint caret = caretViewportPoint();
        m_templatePopup->move(
            viewport()->mapToGlobal(QPoint(caret.x(), caret.y() + kPopupBelowCaret)));
    }
    m_templatePopup->show();
    // A current row from the start lets Enter choose the first template at once.
    m_templatePopup->setCurrentRow(0);
    keepFocus();
}

// The result is in viewport pixels and has to go through mapToGlobal() before a pop-up can be
// moved there. Scintilla takes the position as the second argument here and ignores the first.
QPoint TSyntaxMemoWithStuff::caretViewportPoint() const {
    const long pos = SendScintilla(SCI_GETCURRENTPOS);
    return QPoint(static_cast<int>(SendScintilla(SCI_POINTXFROMPOSITION, 0UL, pos)),
                  static_cast<int>(SendScintilla(SCI_POINTYFROMPOSITION, 0UL, pos)));
}

// Called after a pop-up is shown, because the keys that drive it arrive through this editor's
// keyPressEvent().
void TSyntaxMemoWithStuff::keepFocus() {
    if (window() && !window()->isActiveWindow())
        window()->activateWindow();
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
}

// --- Pop-up hiding --------------------------------------------------------------

void TSyntaxMemoWithStuff::mousePressEvent(QMouseEvent* event) {
    // Stopping the timer keeps a pending list from opening after the click, and the prefix is
    // dropped because the click may put the caret into another word.
    m_timer->stop();
    m_prefix.clear();
    hidePopups();
    Q_EMIT mouseDown(event->position().toPoint());
    QsciScintilla::mousePressEvent(event);
}

void TSyntaxMemoWithStuff::focusOutEvent(QFocusEvent* event) {
    const QWidget* to = QApplication::focusWidget();
    const QWidget* completionList = m_completion->list();
    const QWidget* templateList = m_templatePopup->list();
    const QWidget* active = QApplication::activeWindow();
    // Focus that moves to one of the editor's own pop-ups must not hide it, or it would vanish on
    // being used. Either sign is enough: the list has the focus or its window is active.
    const bool toPopup = to == completionList || to == templateList || active == m_completion ||
                         active == m_templatePopup;
    if (!toPopup) {
        m_timer->stop();
        hidePopups();
    }
    // Sent in both cases, so listeners also hear of a move to a pop-up.
    Q_EMIT focusLost();
    QsciScintilla::focusOutEvent(event);
}

void TSyntaxMemoWithStuff::resizeEvent(QResizeEvent* event) {
    // A new size can move the caret on the screen, while an open pop-up would keep its old place.
    hidePopups();
    QsciScintilla::resizeEvent(event);
}

void TSyntaxMemoWithStuff::showEvent(QShowEvent* event) {
    // Follow the window the editor sits in: moving or resizing it hides the pop-ups.
    QWidget* top = window();
    // The comparison with m_watchedWindow keeps repeated shows from installing the filter again.
    // When the editor has moved to another window, the old one is released first, so its moves no
    // longer hide the pop-ups.
    if (top != this && top != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = top;
        top->installEventFilter(this);
    }
    QsciScintilla::showEvent(event);
}

bool TSyntaxMemoWithStuff::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watchedWindow &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        hidePopups();
    // The event is only observed; the base class decides whether to filter it, so the window can
    // still handle its own move or resize.
    return QsciScintilla::eventFilter(watched, event);
}

} // namespace tarnwell
