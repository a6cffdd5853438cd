// libFuzzer target: the settings readers on a corrupt settings file. The file
// holds every key the program reads, each with a fuzzed value (often an int
// at the edge of its range, or not a number at all), then any further bytes
// as raw INI text. Checks: reading never fails, the view style read is one
// of the four, and the tip index stepped from the stored one stays in range.
#include "FuzzSupport.h"
#include "core/SettingsStore.h"
#include "projects/ProjectStore.h"
#include "shell/TipList.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <cstdint>
#include <limits>

using namespace tarnwell;
using tarnwell::fuzz::check;

namespace {

const char* const kGeneralKeys[] = {
    "ShowTips",           "Tutorial",         "ShowQueryPlan",
    "Editor Font Name",   "Editor Font Size", "MarkedBlockFontColor",
    "MarkedBlockBGColor", "DefForeColor",     "DefBackColor",
    "ErrorLineFontColor", "ErrorLineBGColor", "ListDelay",
    "AutoIndent",         "InsertMode",       "SyntaxHighlight",
    "ShowNulls",          "CurrentTip"};
const char* const kProjectKeys[] = {"Database Filename", "ShowSystem", "PrefixRelations",
                                    "LangDriver", "Last Login"};

QByteArray fuzzedValue(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return QByteArray::number(in.ConsumeIntegral<std::int32_t>());
    case 1: {
        const std::int64_t edge =
            in.ConsumeBool() ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
        return QByteArray::number(qint64(edge + in.ConsumeIntegralInRange<std::int64_t>(-2, 2)));
    }
    case 2:
        return QByteArray::number(in.ConsumeIntegral<std::int64_t>());
    default:
        return QByteArray::fromStdString(in.ConsumeRandomLengthString(40));
    }
}

QByteArray fuzzedIni(FuzzedDataProvider& in) {
    QByteArray ini = "[Settings]\n";
    for (const char* key : kGeneralKeys)
        if (in.ConsumeBool())
            ini += QByteArray(key).replace(' ', "%20") + '=' + fuzzedValue(in) + '\n';
    ini += "[Settings/ZORUzedur]\n";
    ini += "SQL%20Keywords=" + fuzzedValue(in) + '\n';
    ini += "[Projects]\nViewStyle=" + fuzzedValue(in) + '\n';
    const int projects = in.ConsumeIntegralInRange(0, 3);
    for (int p = 0; p < projects; ++p) {
        ini += "[Projects/" + QByteArray::fromStdString(in.ConsumeRandomLengthString(12)) + "]\n";
        for (const char* key : kProjectKeys)
            if (in.ConsumeBool())
                ini += QByteArray(key).replace(' ', "%20") + '=' + fuzzedValue(in) + '\n';
    }
    return ini + QByteArray::fromStdString(in.ConsumeRemainingBytesAsString());
}

} // namespace

TARNWELL_FUZZ_CORE_APPLICATION

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // A folder per input: QSettings caches files by name and modification time.
    static std::uint64_t run = 0;
    const QString dir = fuzz::scratchDir() + QStringLiteral("/%1").arg(run++);
    check(QDir().mkpath(dir));
    qputenv("TARNWELL_SETTINGS_DIR", dir.toLocal8Bit());
    {
        QFile file(dir + QStringLiteral("/Tarnwell.ini"));
        check(file.open(QIODevice::WriteOnly));
        file.write(fuzzedIni(in));
    }

    loadSettings();
    for (const QString& name : ProjectStore::names()) {
        ProjectStore::databaseFilename(name);
        ProjectStore::readForEditing(name);
        ProjectStore::loadForOpening(name, {QStringLiteral("NONE"), QStringLiteral("UTF8")});
        ProjectStore::lastLogin(name);
    }
    if (const std::optional<int> style = ProjectStore::viewStyle())
        check(*style >= 1 && *style <= 4);

    auto s = openSettingsRoot();
    s->beginGroup(QLatin1String(kSettingsGroup));
    const int stored = readInt(*s, QStringLiteral("CurrentTip"), 0);
    const int count = int(tipEntries().size());
    for (const int index : {nextTipIndex(stored, count), previousTipIndex(stored, count)})
        check(index >= 0 && index < count);
    s.reset();
    QDir(dir).removeRecursively();
    return 0;
}
