// libFuzzer target: the export writer. A model of fuzzed columns (each kind
// the grid gives) and rows is written with a fuzzed separator and qualifier
// and every line is read back with the splitter: text fields come back
// exactly (NULL as empty), numbers as written, floats with six decimals.
// Without a qualifier a value holding the separator cannot come back, so
// those rows are only written.
#include "FuzzSupport.h"
#include "db/IBDataSet.h"
#include "db/ResultSetModel.h"
#include "sqledit/ResultExport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QBuffer>
#include <QLocale>
#include <QStandardItemModel>
#include <cmath>
#include <cstdint>

using namespace tarnwell;
using tarnwell::fuzz::check;

namespace {

const FieldKind kKinds[] = {FieldKind::String, FieldKind::Integer, FieldKind::Numeric,
                            FieldKind::Float,  FieldKind::Date,    FieldKind::Boolean,
                            FieldKind::Other};

// Any text but a line end: the file holds one row per line.
QString fuzzedText(FuzzedDataProvider& in) {
    QString text = QString::fromUtf8(QByteArray::fromStdString(in.ConsumeRandomLengthString(24)));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

TARNWELL_FUZZ_CORE_APPLICATION

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    TExportType type;
    type.firstRow = in.ConsumeBool();
    const char* const separators[] = {",", "TAB", "^", "~", ";"};
    type.separator = QString::fromLatin1(separators[in.ConsumeIntegralInRange(0, 4)]);
    const char* const qualifiers[] = {"\"", "'", "(NONE)", "", "''"};
    type.qualifier = QString::fromLatin1(qualifiers[in.ConsumeIntegralInRange(0, 4)]);
    const QString separator = exportSeparator(type);
    const QString qualifier = exportQualifier(type);

    const int columns = in.ConsumeIntegralInRange(1, 5);
    const int rows = in.ConsumeIntegralInRange(0, 6);
    QStandardItemModel model(rows, columns);
    QList<FieldKind> kinds;
    QStringList names;
    for (int c = 0; c < columns; ++c) {
        kinds << kKinds[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kKinds) - 1)];
        names << QStringLiteral("C%1").arg(c);
        model.setHeaderData(c, Qt::Horizontal, names.last());
        model.setHeaderData(c, Qt::Horizontal, int(kinds.last()), ResultSetModel::FieldKindRole);
    }
    QList<QStringList> expected;
    bool readable = true;
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    for (int r = 0; r < rows; ++r) {
        QStringList fields;
        for (int c = 0; c < columns; ++c) {
            QVariant value;
            QString field;
            if (!in.ConsumeBool()) {
                switch (kinds[c]) {
                case FieldKind::Integer:
                    value = qlonglong(in.ConsumeIntegral<std::int64_t>());
                    field = value.toString();
                    break;
                case FieldKind::Numeric:
                    value = QString::number(in.ConsumeIntegral<std::int32_t>()) +
                            QStringLiteral(".") +
                            QString::number(in.ConsumeIntegralInRange(0, 9999));
                    field = value.toString();
                    break;
                case FieldKind::Float: {
                    const double v = in.ConsumeFloatingPoint<double>();
                    value = v;
                    // The shortest text that reads back as the same double.
                    field = locale.toString(v, 'g', QLocale::FloatingPointShortest);
                    check(std::isnan(v) || locale.toDouble(field) == v);
                    break;
                }
                default:
                    value = field = fuzzedText(in);
                    if (qualifier.isEmpty() && field.contains(separator))
                        readable = false;
                    break;
                }
            }
            model.setData(model.index(r, c), value, Qt::EditRole);
            fields << field;
        }
        expected << fields;
    }

    QBuffer buffer;
    check(buffer.open(QIODevice::WriteOnly));
    check(writeSeparatedValues(&model, type, names, buffer));
    if (!readable)
        return 0;
    QStringList lines = QString::fromUtf8(buffer.data()).split(QStringLiteral("\r\n"));
    check(!lines.isEmpty() && lines.takeLast().isEmpty());
    if (type.firstRow) {
        check(!lines.isEmpty() && lines.takeFirst() == names.join(separator));
    }
    check(lines.size() == expected.size());
    for (qsizetype r = 0; r < lines.size(); ++r)
        check(splitExportLine(lines[r], separator, qualifier) == expected[r]);
    return 0;
}
