#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace tarnwell {

// What one piece of a script is, by its first words.
enum class ScriptItemKind {
    Sql,            // sent to the server
    SetTerm,        // SET TERM x: argument is the new terminator
    SetNames,       // SET NAMES x: argument is the character set
    SetSqlDialect,  // SET SQL DIALECT n: argument is n
    SetAutoDdl,     // SET AUTODDL ON|OFF: argument "ON" or "OFF"
    Commit,         // COMMIT [WORK]
    Rollback,       // ROLLBACK [WORK]
    Connect,        // CONNECT ...: argument is the database named
    CreateDatabase, // CREATE DATABASE / CREATE SCHEMA ...: argument is the database named
    Exit,           // EXIT (commit and stop) or QUIT (roll back and stop): argument is the word
    Input,          // INPUT file: reads another file; argument is the file named
    IsqlCommand,    // an isql display command (SHOW, SET LIST, SET ECHO ...) with no effect
    Unterminated,   // text after the last terminator: isql reports it and runs nothing
};

// One statement or command of a script: its text without the terminator and
// without the blanks and comments before it; where it starts (1-based line,
// column in characters and column in UTF-8 bytes, as the server counts).
struct ScriptItem {
    ScriptItemKind kind = ScriptItemKind::Sql;
    QString text;
    QString argument;
    int line = 0;
    int column = 0;
    int byteColumn = 0;
    bool operator==(const ScriptItem&) const = default;
};

// Cuts a script into statements as isql does: the current terminator (";"
// until SET TERM changes it, any string, compared case-sensitively) ends a
// statement unless it stands inside a "--" or "/* */" comment, a
// single-quoted string, a double-quoted identifier or a q'x...x' literal;
// blanks and comments before a statement are dropped; empty statements are
// skipped; comments and blanks after the last terminator are nothing, any
// other text there is an Unterminated item.
//
// The text may come in pieces (a large file is read a block at a time): only
// the statement being cut is held.
class ScriptSplitter {
public:
    ScriptSplitter();

    // More script text; pieces join exactly as given.
    void addText(QStringView text);
    // No more text will come.
    void finish();
    // The next item, or false when more text is needed (or, after finish(),
    // when the script is done). SET TERM takes effect as its item is cut.
    bool next(ScriptItem& item);

    QString terminator() const { return m_terminator; }

private:
    enum class State { Normal, LineComment, BlockComment, Quoted, AltQuoted };

    bool scan(ScriptItem& item);
    void advanceTo(qsizetype pos);
    void startAt(qsizetype pos);
    ScriptItem cut(qsizetype end);
    void compact();

    QString m_buffer;
    qsizetype m_pos = 0;
    qsizetype m_start = -1; // first character of the statement being cut
    State m_state = State::Normal;
    QChar m_close; // closing quote (Quoted) or closing delimiter (AltQuoted)
    QString m_terminator;
    bool m_finished = false;
    bool m_done = false;
    // Line and columns are counted only up to where a statement starts: the place
    // of the buffer's character m_countedTo.
    qsizetype m_countedTo = 0;
    int m_line = 1;
    int m_column = 1;
    int m_byteColumn = 1;
    int m_startLine = 0;
    int m_startColumn = 0;
    int m_startByteColumn = 0;
};

// The kind and argument of a statement text (its first words).
ScriptItem classifyScriptStatement(const QString& text);

// The whole script at once.
QList<ScriptItem> splitScript(const QString& script);

} // namespace tarnwell
