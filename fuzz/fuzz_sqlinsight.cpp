// libFuzzer target: the code template file reader on any bytes. What it reads
// must survive a save and a read unchanged (the options page saves what the
// reader gave it), and an unclosed block must never become a template.
#include "FuzzSupport.h"
#include "textedit/SQLInsightFile.h"

#include <cstdint>

using namespace tarnwell;
using tarnwell::fuzz::check;

namespace {

bool sameList(const TSQLInsightList& a, const TSQLInsightList& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].MatchItem != b[i].MatchItem || a[i].Description != b[i].Description ||
            a[i].InsertText != b[i].InsertText)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    const TSQLInsightList list = parseSQLInsight(content);
    // The reader drops NUL characters before it looks at lines.
    check(list.size() <= QByteArray(content).replace('\0', QByteArray()).count("====>"));
    for (const TSQLInsightListItem& item : list)
        check(item.MatchItem.size() <= 255 && item.Description.size() <= 255);
    check(sameList(parseSQLInsight(formatSQLInsight(list)), list));
    return 0;
}
