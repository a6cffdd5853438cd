// libFuzzer target: the tokenizer and the error-position routine on any text.
// Besides crashes it checks what every caller relies on: each token's text is
// the input at its start and length, tokens come in order, the end token comes
// and repeats, and a found position is never negative nor 0/0.
#include "FuzzSupport.h"
#include "core/ErrorPosition.h"
#include "core/TextParser.h"

#include <cstdint>

using namespace tarnwell;
using tarnwell::fuzz::check;

namespace {

void fuzzText(const QString& text) {
    if (text.isEmpty()) {
        TTextParser parser(text);
        try {
            parser.nextToken();
            check(false);
        } catch (const ETextParserError&) {
        }
        check(!findErrorPosition(text).has_value());
        return;
    }
    TTextParser parser(text);
    qint32 lastEnd = 1;
    const qsizetype size = text.size();
    bool ended = false;
    for (qsizetype calls = 0; calls <= size + 1; ++calls) {
        const TToken token = parser.nextToken();
        if (token.kind == tkEnd) {
            check(token.start == 0 && token.length == 0 && token.text.isEmpty());
            ended = true;
            break;
        }
        check(token.kind >= tkIdentifier && token.kind <= tkOperator);
        check(token.start >= lastEnd && token.length > 0);
        check(token.length == token.text.size());
        check(text.mid(token.start - 1, token.length) == token.text);
        lastEnd = token.start + token.length;
    }
    check(ended);
    check(parser.nextToken().kind == tkEnd);

    if (const auto position = findErrorPosition(text)) {
        check(position->line >= 0 && position->column >= 0);
        check(position->line != 0 || position->column != 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* bytes = reinterpret_cast<const char*>(data);
    fuzzText(QString::fromUtf8(bytes, qsizetype(size)));
    // Raw UTF-16 as well, so lone surrogates and any code unit are reached.
    fuzzText(QString(reinterpret_cast<const QChar*>(data), qsizetype(size / 2)));
    return 0;
}
