// libFuzzer target: the error-position routine on server-like messages built
// from words, numbers (any size, signed) and punctuation, checked against the
// rule it documents: a number belongs to the last LINE / CHAR / COLUMN word
// before it (and no other number claims that word), a later mention wins, a
// number that is no int is ignored, and a position needs both parts, not
// both zero.
#include "FuzzSupport.h"
#include "core/ErrorPosition.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QStringList>
#include <cstdint>
#include <cstdlib>
#include <limits>

using namespace tarnwell;
using tarnwell::fuzz::check;

namespace {

enum class Word { None, Line, Column };

const char* const kWords[] = {"line",  "LINE", "Line",  "column",  "COLUMN",  "char",
                              "Char",  "-At",  "Token", "unknown", "Dynamic", "SQL",
                              "Error", "code", "=",     "-",       ",",       ":",
                              "\n",    "\r\n", "lines", "columns", "charset"};

Word wordOf(const QString& piece) {
    const QString upper = piece.toUpper();
    if (upper == QLatin1String("LINE"))
        return Word::Line;
    if (upper == QLatin1String("COLUMN") || upper == QLatin1String("CHAR"))
        return Word::Column;
    return Word::None;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    QStringList pieces;
    std::optional<int> line;
    std::optional<int> column;
    Word pending = Word::None;
    while (in.remaining_bytes() > 0 && pieces.size() < 200) {
        QString piece;
        if (in.ConsumeBool()) {
            // A number: often at the edges of int, sometimes beyond them.
            const std::int64_t n =
                in.ConsumeBool()
                    ? in.ConsumeIntegralInRange<std::int64_t>(-3, 3) +
                          (in.ConsumeBool() ? std::numeric_limits<int>::max()
                                            : std::int64_t(std::numeric_limits<int>::min()))
                    : in.ConsumeIntegral<std::int64_t>();
            piece = QString::number(n);
            // The sign is an operator of its own; the number token is the digits.
            const QString digits = piece.startsWith(QLatin1Char('-')) ? piece.mid(1) : piece;
            bool ok = false;
            const int value = digits.toInt(&ok);
            if (pending != Word::None && ok)
                (pending == Word::Line ? line : column) = value;
            pending = Word::None;
        } else {
            piece = QString::fromLatin1(
                kWords[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kWords) - 1)]);
            const Word word = wordOf(piece);
            if (word != Word::None)
                pending = word;
        }
        pieces << piece;
    }
    const std::optional<ErrorPosition> found = findErrorPosition(pieces.join(QLatin1Char(' ')));
    const bool expected = line && column && (*line != 0 || *column != 0);
    check(found.has_value() == expected);
    if (expected) {
        check(found->line == std::abs(*line) && found->column == std::abs(*column));
        check(found->line >= 0 && found->column >= 0);
    }
    return 0;
}
