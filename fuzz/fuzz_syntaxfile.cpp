// libFuzzer target: the syntax help (.dta) reader on any bytes, through the
// file reader the catalog window uses. Checks: every line is counted, an
// entry needs its closing "---", and each entry's text is whole lines.
#include "FuzzSupport.h"
#include "sqledit/SyntaxHelpFile.h"

#include <QFile>
#include <cstdint>

using namespace tarnwell;
using tarnwell::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzz::scratchDir() + QStringLiteral("/syntax.dta");
    {
        QFile file(path);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    QList<SyntaxEntry> entries;
    int lines = -1;
    check(readSyntaxFile(path, entries, &lines));
    check(lines >= 0 && lines <= qsizetype(size));
    // Read as text, the file loses every CR, wherever it stands.
    const QByteArray bytes =
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).replace('\r', "");
    check(entries.size() <= bytes.count("---"));
    for (const SyntaxEntry& entry : entries) {
        check(entry.title.size() <= 1024);
        check(entry.text.isEmpty() || entry.text.endsWith(QLatin1String("\r\n")));
    }
    return 0;
}
