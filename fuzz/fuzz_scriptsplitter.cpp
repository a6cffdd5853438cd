// libFuzzer target: the script splitter. The same script is cut whole and fed
// in fuzzed pieces (as a large file is read); both must give the same items.
// Each item starts after the one before, holds text, and its position names
// a place inside the script.
#include "FuzzSupport.h"
#include "db/ScriptSplitter.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

using namespace tarnwell;
using tarnwell::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::size_t cuts = in.ConsumeIntegralInRange<std::size_t>(0, 8);
    std::vector<std::size_t> pieceSizes;
    for (std::size_t i = 0; i < cuts; ++i)
        pieceSizes.push_back(in.ConsumeIntegralInRange<std::size_t>(0, 64));
    const QString script =
        QString::fromUtf8(QByteArray::fromStdString(in.ConsumeRemainingBytesAsString()));

    const QList<ScriptItem> whole = splitScript(script);

    ScriptSplitter splitter;
    QList<ScriptItem> pieces;
    ScriptItem item;
    qsizetype at = 0;
    for (const std::size_t n : pieceSizes) {
        const qsizetype take = std::min<qsizetype>(qsizetype(n), script.size() - at);
        splitter.addText(QStringView(script).mid(at, take));
        at += take;
        while (splitter.next(item))
            pieces << item;
    }
    splitter.addText(QStringView(script).mid(at));
    splitter.finish();
    while (splitter.next(item))
        pieces << item;
    check(pieces == whole);

    const int lines = int(script.count(QLatin1Char('\n')) + script.count(QLatin1Char('\r')) + 1);
    int lastLine = 0;
    for (const ScriptItem& i : whole) {
        check(!i.text.isEmpty() || i.kind != ScriptItemKind::Sql);
        check(i.line >= 1 && i.line <= lines && i.line >= lastLine);
        check(i.column >= 1 && i.byteColumn >= i.column);
        lastLine = i.line;
    }
    return 0;
}
