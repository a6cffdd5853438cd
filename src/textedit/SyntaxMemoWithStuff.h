#pragma once

#include "core/TextFile.h"
#include "textedit/SQLInsightFile.h"
#include "textedit/WordList.h"

#include "textedit/QsciHeaders.h"
#include <QPointer>

class QTimer;

namespace tarnwell {

class TBetterSyntaxMemoParser;
class TfrmInsight;

// The text editor of every editing window: a QScintilla editor with word
// completion ("ZORUzedur"), code templates (Ctrl+J, "SQL Insight"), extra
// keys, bookmarks, a per-line attribute for the error line and two
// highlighter slots.
//
// Positions: lines and columns are 1-based and count characters, the same in
// the caret, bookmarks, line attributes and positionAtPoint(). A server error
// position (line, column counted in UTF-8 bytes) goes through
// positionFromServer() / caretFromServer(); nothing else converts bytes.
class TSyntaxMemoWithStuff : public QsciScintilla {
    Q_OBJECT
public:
    explicit TSyntaxMemoWithStuff(QWidget* parent = nullptr);
    ~TSyntaxMemoWithStuff() override;

    // --- Text ---------------------------------------------------------------
    // The text as lines (lines() is the line count).
    QStringList textLines() const;
    void setTextLines(const QStringList& lines);
    // Selection as character offsets from the start of the text.
    int selStart() const;
    int selLength() const;
    void setSel(int start, int length);
    // Inserts text at the caret and leaves the caret after it.
    void insertAtCaret(const QString& text);
    // The line break the editor writes.
    QString eolString() const;

    // --- Caret: x = column, y = line, both from 1 ----------------------------
    QPoint caretXY() const;
    void setCaretXY(int column, int line);
    // (column, line) of the character under a point of the viewport; (0, 0)
    // when the point is outside the text.
    QPoint positionAtPoint(const QPoint& viewportPoint) const;
    // Where a drop at a point of the viewport inserts: the character under it,
    // the end of its line right of the text, the end of the text below the
    // last line; (0, 0) outside the viewport.
    QPoint dropPosition(const QPoint& viewportPoint) const;

    // Maps a server position (line from 1, column in UTF-8 bytes from 1) to
    // the editor's byte position, clamped to the text.
    int positionFromServer(int line, int byteColumn) const;
    // The same position as (column, line) in characters.
    QPoint caretFromServer(int line, int byteColumn) const;

    // --- Per-line attribute (line from 1). background -1 removes it. ---------
    struct LineAttribute {
        int background = -1; // stored colour value, -1 = none
        int foreground = -1;
    };
    void setLineAttribute(int line, int background, int foreground);
    LineAttribute lineAttribute(int line) const;

    // --- Bookmarks 0 to 9, each at (column, line) -----------------------------
    static constexpr int kBookmarkCount = 10;
    void setBookmark(int number, int line, int column);
    void clearBookmark(int number);
    bool isBookmarkSet(int number) const;
    QPoint bookmark(int number) const; // (column, line); (0, 0) when unset
    bool gotoBookmark(int number);

    // --- Editing ---------------------------------------------------------------
    bool canUndo() const { return isUndoAvailable(); }
    // Indent or unindent every line the selection touches (or the caret line).
    void blockIndent();
    void blockUnindent();
    bool insertMode() const { return !overwriteMode(); }
    void setInsertMode(bool insert) { setOverwriteMode(!insert); }

    // --- Files. The modified flag is the caller's to clear. --------------------
    // Loading keeps the file's encoding (UTF-8, or the system's 8-bit one for
    // bytes that are not UTF-8); saving writes in fileEncoding().
    bool loadFromFile(const QString& fileName, QString* error = nullptr);
    bool saveToFile(const QString& fileName, QString* error = nullptr) const;
    const TextEncoding& fileEncoding() const { return m_fileEncoding; }
    void setFileEncoding(const TextEncoding& encoding) { m_fileEncoding = encoding; }

    // --- Search ----------------------------------------------------------------
    struct SearchOptions {
        QString text;
        bool matchCase = false;
        bool wholeWords = false;
    };
    const SearchOptions& searchOptions() const { return m_search; }
    void setSearchOptions(const SearchOptions& options) { m_search = options; }
    // Opens the find dialog (non-modal); its Find Next calls findNext().
    void showFindDialog();
    // Searches forward from the caret, selects the match, reports success.
    bool findNext();
    // Opens the replace dialog (non-modal) with the same search options.
    void showReplaceDialog();
    // Replaces the selection when it is a match of the search text, then
    // selects the next match; false when there was nothing to replace or find.
    bool replaceAndFindNext(const QString& replacement);
    // Replaces every match in the text as one undo step; returns how many.
    int replaceAll(const QString& replacement);

    // --- Look (colours as stored values: red in the low byte) ------------------
    struct Look {
        QString fontName = QStringLiteral("Courier New");
        int fontSize = 10;
        int selectionForeColor = 0xffffff;
        int selectionBackColor = 0;
        int defaultForeColor = 0;
        int defaultBackColor = 0xffffff;
    };
    void setLook(const Look& look);
    const Look& look() const { return m_look; }

    // --- Highlighting: slot 0 is the SQL highlighter, slot 1 the plain one. ---
    void setParsers(TBetterSyntaxMemoParser* first, TBetterSyntaxMemoParser* second);
    TBetterSyntaxMemoParser* parser(int slot) const;
    void setActiveParser(int slot);
    int activeParserSlot() const { return m_activeSlot; }
    TBetterSyntaxMemoParser* activeParser() const { return parser(m_activeSlot); }
    // Takes the active highlighter's styles again and restyles the text.
    void refreshHighlighting();

    // --- SQL Insight -------------------------------------------------------------
    TWordList& WordList() { return m_wordList; }
    const TWordList& WordList() const { return m_wordList; }
    TSQLInsightList& SQLInsightList() { return m_templates; }
    const TSQLInsightList& SQLInsightList() const { return m_templates; }
    // Milliseconds between the last keystroke and the completion pop-up.
    int ListDelay() const;
    void setListDelay(int ms);
    QString typedPrefix() const { return m_prefix; }
    TfrmInsight* completionPopup() const { return m_completion; }
    TfrmInsight* templatePopup() const { return m_templatePopup; }
    // The pop-up delay timer; its timeout shows the completion pop-up.
    QTimer* popupTimer() const { return m_timer; }
    void hidePopups();
    // Ctrl+J: expands the template whose shortcut is the word before the
    // caret, or offers all templates in the template pop-up.
    void expandTemplate();

Q_SIGNALS:
    // Sent before the editor handles a key.
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void keyPress(QChar character);
    void focusLost();
    void mouseDown(const QPoint& viewportPoint);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void parserStylesChanged();

private:
    void releaseMenuKeys();
    void styleNeeded(int position);
    void restyleAll();
    void applyLookWithoutParser();
    int searchFlags() const;
    bool selectionIsMatch();

    // SQL Insight steps (SyntaxMemoInsight.cpp).
    bool keyDownStep(QKeyEvent* event);
    bool characterStep(QChar c);
    bool templatePopupCharacter(QChar c);
    bool acceptCompletion();
    // Deletes the typed prefix before the caret (when it is there).
    void removeTypedPrefix();
    void rebuildCompletion();
    void showCompletionPopup();
    void showTemplatePopup();
    // Inserts text at the caret and puts the caret caretOffset characters
    // into it (true), or after it when caretOffset is -1 (false).
    bool insertWithCaret(const QString& text, int caretOffset);
    QPoint caretViewportPoint() const;
    void keepFocus();

    int charOffsetToPosition(int offset) const;
    int positionToCharOffset(int position) const;

    TWordList m_wordList;
    TSQLInsightList m_templates;
    QString m_prefix;
    QList<int> m_completionRows; // indices into m_wordList of the pop-up rows
    TfrmInsight* m_completion;
    TfrmInsight* m_templatePopup;
    QTimer* m_timer;
    QPointer<QWidget> m_watchedWindow;

    QPointer<TBetterSyntaxMemoParser> m_parsers[2];
    int m_activeSlot = 0;
    Look m_look;

    struct MarkedLine {
        int handle;
        LineAttribute attribute;
    };
    QList<MarkedLine> m_attributes;
    struct Bookmark {
        int handle = -1;
        int column = 0;
    };
    Bookmark m_bookmarks[kBookmarkCount];
    SearchOptions m_search;
    TextEncoding m_fileEncoding;
};

} // namespace tarnwell
