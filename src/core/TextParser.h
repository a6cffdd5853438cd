#pragma once

#include <QString>
#include <cstdint>
#include <stdexcept>

namespace tarnwell {

// Kinds of token the parser hands back. Kind 1 is never produced.
enum TokenKind : std::uint8_t {
    tkEnd = 0,
    tkIdentifier = 2,
    tkNumber = 3,
    tkString = 4,
    tkComment = 5,
    tkTerminator = 6,
    tkComma = 7,
    tkBracket = 8,
    tkOperator = 9,
};

struct TToken {
    qint32 start = 0;  // 1-based position of the first character; 0 for the end token
    qint32 length = 0; // characters in text; 0 for the end token
    std::uint8_t kind = tkEnd;
    QString text; // exactly as in the input: strings keep quotes, comments delimiters
};

// Raised by TTextParser::nextToken for an empty text.
class ETextParserError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A single-pass scanner without knowledge of SQL keywords. It finds the LINE
// and CHAR numbers of server messages and the first words of DDL texts.
// Characters that start no token (blanks, ".", ":", a lone "$" ...) separate
// tokens and are skipped, so "rdb$relations" gives two identifiers.
// An identifier token of text with the identifier characters and "$" that
// follow it, so a name such as "rdb$relations" or "fb$out" is whole; other
// tokens as they are.
TToken wholeName(const QString& text, TToken token);

class TTextParser {
public:
    TTextParser() = default;
    explicit TTextParser(const QString& text) { setInput(text); }

    // Stores the text and restarts at its first character; terminator ";".
    void setInput(const QString& text);
    // The next token; the end token after the last one and on every later call.
    // Throws ETextParserError("No input") when the stored text is empty.
    void nextToken(TToken& token);
    TToken nextToken();

    QChar terminator() const { return m_terminator; }

private:
    enum class State {
        Between,
        Identifier,
        Number,
        String,
        Comment,
        BracketPending,
        OperatorRun,
        TerminatorPending,
        CommaPending,
    };

    void begin(State state, std::uint8_t kind, int advance);
    void finish(TToken& token);

    QString m_text;
    QChar m_terminator = QLatin1Char(';');
    QChar m_current;
    QChar m_next;
    QChar m_quote; // the quote that opened the string being read
    State m_state = State::Between;
    std::uint8_t m_kind = tkEnd;
    QString m_tokenText;
    qint32 m_tokenStart = 0;
    qint32 m_position = 1;
    int m_quoteCount = 0;
};

} // namespace tarnwell
