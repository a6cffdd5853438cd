/*
 * Scans a text into tokens with a small state machine. setInput resets it, and each nextToken call
 * moves m_position forward one character at a time until a token is complete. begin records the
 * start and first characters of a token, finish copies it out and returns to State::Between. A
 * character that ends a token without belonging to it is not consumed, so the next call starts on
 * it. Positions are 1-based, hence the - 1 at each access to m_text.
 */
#include "core/TextParser.h"

namespace tarnwell {

namespace {

bool isAsciiLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

bool isAsciiDigit(QChar c) {
    const char16_t u = c.unicode();
    return u >= '0' && u <= '9';
}

bool isIdentifierChar(QChar c) {
    return isAsciiLetter(c) || isAsciiDigit(c) || c == QLatin1Char('_');
}

// No sign is accepted after the exponent letter, so "1.5E+3" comes out as number "1.5E", operator
// "+" and number "3".
bool isNumberChar(QChar c) {
    return isAsciiDigit(c) || c == QLatin1Char('.') || c == QLatin1Char('E') ||
           c == QLatin1Char('e');
}

bool isOperatorChar(QChar c) {
    switch (c.unicode()) {
    case '+':
    case '-':
    case '<':
    case '=':
    case '>':
        return true;
    default:
        return false;
    }
}

bool isBracket(QChar c) {
    switch (c.unicode()) {
    case '(':
    case ')':
    case '[':
    case ']':
        return true;
    default:
        return false;
    }
}

bool isQuote(QChar c) {
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

} // namespace

void TTextParser::setInput(const QString& text) {
    m_text = text;
    m_terminator = QLatin1Char(';');
    m_position = 1;
    m_state = State::Between;
    m_kind = tkEnd;
    m_tokenText.clear();
    m_tokenStart = 0;
    m_quoteCount = 0;
}

TToken TTextParser::nextToken() {
    TToken token;
    nextToken(token);
    return token;
}

// Moves past the advance characters it takes, so the main loop next sees the one after them.
void TTextParser::begin(State state, std::uint8_t kind, int advance) {
    m_state = state;
    m_kind = kind;
    m_tokenStart = m_position;
    m_tokenText = m_text.mid(m_position - 1, advance);
    m_position += advance;
}

// Leaves m_position alone; the callers have already moved it past whatever belongs to the token.
void TTextParser::finish(TToken& token) {
    token.start = m_tokenStart;
    token.length = static_cast<qint32>(m_tokenText.size());
    token.kind = m_kind;
    token.text = m_tokenText;
    m_state = State::Between;
    m_tokenText.clear();
}

void TTextParser::nextToken(TToken& token) {
    if (m_text.isEmpty())
        throw ETextParserError("No input");
    const qint32 size = static_cast<qint32>(m_text.size());
    for (;;) {
        // A pending token is returned first and the end token only by the next call, since finish
        // has set the state back to Between.
        if (m_position > size) {
            // A token still being read ends with the text; an unterminated
            // string or comment is dropped.
            if (m_state != State::Between && m_state != State::String &&
                m_state != State::Comment) {
                finish(token);
                return;
            }
            m_state = State::Between;
            m_tokenText.clear();
            token = TToken();
            return;
        }
        m_current = m_text.at(m_position - 1);
        // At the last character the lookahead is a null character, which matches none of the
        // quote, digit or comment tests.
        m_next = m_position < size ? m_text.at(m_position) : QChar(0);
        const QChar c = m_current;
        switch (m_state) {
        case State::Between:
            // Tested before the other classes, so the terminator character would win if it also
            // belonged to one of them.
            if (c == m_terminator) {
                begin(State::TerminatorPending, tkTerminator, 1);
            } else if (isQuote(c)) {
                begin(State::String, tkString, 1);
                m_quoteCount = 1;
                m_quote = c;
            } else if (isAsciiDigit(c) ||
                       ((c == QLatin1Char('#') || c == QLatin1Char('$')) && isAsciiDigit(m_next))) {
                // "#" and "$" start a number only directly before a digit: "$1" is one number
                // token, while a lone "$" is skipped below.
                begin(State::Number, tkNumber, 1);
            } else if (isBracket(c)) {
                begin(State::BracketPending, tkBracket, 1);
            } else if (isOperatorChar(c)) {
                // Neighbouring operator characters form one token, such as "<>" or ">=". "--" is
                // an operator too, and the words after it are scanned as usual; "*" is not in the
                // class and is skipped.
                begin(State::OperatorRun, tkOperator, 1);
            } else if (c == QLatin1Char(',')) {
                begin(State::CommaPending, tkComma, 1);
            } else if (c == QLatin1Char('/') && m_next == QLatin1Char('*')) {
                // Both opening characters belong to the comment, so "/*/" does not close it.
                begin(State::Comment, tkComment, 2);
            } else if (isAsciiLetter(c) || c == QLatin1Char('_')) {
                begin(State::Identifier, tkIdentifier, 1);
            } else {
                // Moving on without a token is what makes blanks and unknown characters
                // separators.
                ++m_position;
            }
            break;
        case State::Identifier:
        case State::Number:
        case State::OperatorRun: {
            const bool belongs = m_state == State::Identifier ? isIdentifierChar(c)
                                 : m_state == State::Number   ? isNumberChar(c)
                                                              : isOperatorChar(c);
            // Returns without advancing: in "a=b" the "=" ends the identifier and then opens the
            // operator on the next call.
            if (!belongs) {
                finish(token);
                return;
            }
            m_tokenText.append(c);
            ++m_position;
            break;
        }
        // These tokens are complete after one character. The state only waits for the next pass to
        // hand them over, so "((" gives two brackets and not one run.
        case State::BracketPending:
        case State::TerminatorPending:
        case State::CommaPending:
            finish(token);
            return;
        case State::String:
            m_tokenText.append(c);
            ++m_position;
            // Only the opening quote closes: "it's" is one name, 'say "hi"' one string.
            if (c == m_quote) {
                ++m_quoteCount;
                // A doubled quote stands for a quote inside the string, so both are taken and
                // reading goes on: 'it''s' is one token of 7 characters. An empty '' closes at its
                // second quote, provided no third follows.
                if (m_next == m_quote) {
                    m_tokenText.append(m_next);
                    ++m_position;
                    ++m_quoteCount;
                } else {
                    finish(token);
                    return;
                }
            }
            break;
        case State::Comment:
            if (c == QLatin1Char('*') && m_next == QLatin1Char('/')) {
                m_tokenText.append(c);
                m_tokenText.append(m_next);
                m_position += 2;
                finish(token);
                return;
            }
            m_tokenText.append(c);
            ++m_position;
            break;
        }
    }
}

TToken wholeName(const QString& text, TToken token) {
    if (token.kind != tkIdentifier)
        return token;
    // token.start is 1-based and end is a 0-based index just past the token, so text must be the
    // one the token was read from. For "rdb$relations" the token "rdb" has start 1 and length 3,
    // end begins at 3, on the "$", and stops at 13. The parser's own position does not move, so
    // its next token is still "relations".
    qsizetype end = token.start - 1 + token.length;
    while (end < text.size() &&
           (isIdentifierChar(text.at(end)) || text.at(end) == QLatin1Char('$')))
        ++end;
    token.length = qint32(end - (token.start - 1));
    token.text = text.mid(token.start - 1, token.length);
    return token;
}

} // namespace tarnwell
