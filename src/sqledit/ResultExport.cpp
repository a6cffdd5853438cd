/*
 * Turns the rows of an item model into delimited text and can split such a line back into fields.
 * exportRows checks the request, opens a SafeFile and commits it only after writeSeparatedValues
 * has written every row. That function picks the columns once, then builds each line from
 * formatValue, which decides by field kind whether a value is qualified, left bare or left empty.
 * splitExportLine undoes the doubling that qualified applies, so a change to one needs the same
 * change in the other.
 */
#include "sqledit/ResultExport.h"

#include "core/SafeFile.h"
#include "db/ResultSetModel.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QLocale>

namespace tarnwell {

namespace {

// A chosen column: its index in the model, and the kind that decides how its values are written.
struct Column {
    int index;
    FieldKind kind;
};

// With the qualifier " the text 5" pipe becomes "5"" pipe". Without a qualifier the text goes out
// unchanged, even if it contains the separator.
QString qualified(const QString& text, const QString& qualifier) {
    if (qualifier.isEmpty())
        return text;
    QString inner = text;
    inner.replace(qualifier, qualifier + qualifier);
    return qualifier + inner + qualifier;
}

// The shortest text that reads back as the same double (no digits made up or lost).
QString doubleText(const QVariant& value) {
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok)
        return value.toString();
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(v, 'g', QLocale::FloatingPointShortest);
}

QString formatValue(const QAbstractItemModel* model, int row, const Column& c,
                    const TExportType& type, const QString& qualifier) {
    const QModelIndex index = model->index(row, c.index);
    if (c.kind == FieldKind::Memo || c.kind == FieldKind::Blob) {
        // The grid's marker tells NULL ("(blob)") from a value without reading it.
        const QString marker = model->data(index, Qt::DisplayRole).toString();
        if (marker.isEmpty() || marker == QStringLiteral("(memo)") ||
            marker == QStringLiteral("(blob)"))
            return QString();
        // Only here, once the marker has ruled out NULL, is the whole text asked for.
        if (c.kind == FieldKind::Memo)
            return qualified(model->data(index, Qt::EditRole).toString(), qualifier);
        if (!type.binaryAsHex)
            return QString();
        // The bytes 0A FF become the text 0aff between qualifiers.
        const QVariant bytes = model->data(index, ResultSetModel::StoredValueRole);
        return qualified(QString::fromLatin1(bytes.toByteArray().toHex()), qualifier);
    }
    const QVariant value = model->data(index, Qt::EditRole);
    // NULL returns before qualified is reached, so it is a bare empty field, while an empty string
    // is written as two qualifiers.
    if (!value.isValid() || value.isNull())
        return QString();
    QString text = value.toString();
    switch (c.kind) {
    case FieldKind::Integer:
    case FieldKind::Numeric:
        return text;
    case FieldKind::Float:
        return doubleText(value);
    default:
        return qualified(text, qualifier);
    }
}

// The loop runs over the model and not over names, which gives model order. Names without a
// matching header are ignored, and columns that share a chosen header are all taken.
QList<Column> selectedColumns(const QAbstractItemModel* model, const QStringList& names) {
    QList<Column> out;
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString name = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (!names.contains(name, Qt::CaseSensitive))
            continue;
        const QVariant kind = model->headerData(c, Qt::Horizontal, ResultSetModel::FieldKindRole);
        out.append({c, kind.isValid() ? FieldKind(kind.toInt()) : FieldKind::String});
    }
    return out;
}

} // namespace

QString exportSeparator(const TExportType& type) {
    return type.separator == QStringLiteral("TAB") ? QStringLiteral("\t") : type.separator;
}

QString exportQualifier(const TExportType& type) {
    QString q = type.qualifier;
    if (q.isEmpty() || q == QStringLiteral(" ") || q == QStringLiteral("(NONE)"))
        return QString();
    return q;
}

bool writeSeparatedValues(const QAbstractItemModel* model, const TExportType& type,
                          const QStringList& columns, QIODevice& device) {
    const QString sep = exportSeparator(type);
    const QString qual = exportQualifier(type);
    const QList<Column> cols = selectedColumns(model, columns);
    QByteArray buffer;
    // Text collects until it reaches 65536 bytes and is then written in one go; force writes
    // whatever is there. A write that takes fewer bytes than given counts as failed.
    auto flush = [&](bool force) {
        if (!force && buffer.size() < (1 << 16))
            return true;
        const bool ok = device.write(buffer) == buffer.size();
        buffer.clear();
        return ok;
    };
    if (type.firstRow) {
        QStringList names;
        for (const Column& c : cols)
            names << model->headerData(c.index, Qt::Horizontal, Qt::DisplayRole).toString();
        buffer += names.join(sep).toUtf8() + "\r\n";
    }
    const int rows = model->rowCount();
    QString line;
    for (int r = 0; r < rows; ++r) {
        line.clear();
        for (int i = 0; i < cols.size(); ++i) {
            if (i > 0)
                line += sep;
            line += formatValue(model, r, cols.at(i), type, qual);
        }
        buffer += line.toUtf8();
        buffer += "\r\n";
        if (!flush(false))
            return false;
    }
    // The rows since the last full buffer are still unwritten here, and a small result is written
    // by this call alone.
    return flush(true);
}

ExportResult exportRows(const QAbstractItemModel* model, const TExportType& type,
                        const QStringList& columns, const QString& fileName, QString* error) {
    // These checks come before the file is created, so a refused request leaves the disk
    // untouched. Their order decides the answer: an empty result gives NoRows whatever the format
    // is.
    if (columns.isEmpty())
        return ExportResult::NoColumns;
    if (!model || model->rowCount() == 0)
        return ExportResult::NoRows;
    if (type.format == 1)
        return ExportResult::NotImplemented;
    if (type.format != 0)
        return ExportResult::UnknownFormat;
    // A failed write leaves any earlier file as it was.
    SafeFile file(fileName);
    // The order matters: commit is reached only when opening and writing both succeeded.
    if (!file.open() || !writeSeparatedValues(model, type, columns, file.device()) ||
        !file.commit()) {
        if (error)
            *error = file.errorString();
        return ExportResult::FileError;
    }
    return ExportResult::Written;
}

// With , and " the line "a,""b""",c gives the two fields a,"b" and c: the comma between the
// qualifiers is plain text, and each doubled qualifier becomes one.
QStringList splitExportLine(const QString& line, const QString& separator,
                            const QString& qualifier) {
    QStringList out;
    QString field;
    int i = 0;
    const int n = int(line.size());
    // A qualifier opens a quoted part only at the start of a field, so in 5"x it is an ordinary
    // character.
    bool atStart = true;
    // The extra pass at i == n stores the last field. So a, gives a and an empty field, and an
    // empty line gives one empty field.
    while (i <= n) {
        if (atStart && !qualifier.isEmpty() && line.mid(i, qualifier.size()) == qualifier) {
            i += int(qualifier.size());
            while (i < n) {
                if (line.mid(i, qualifier.size()) == qualifier) {
                    // A qualifier followed by another is part of the value; a single one closes
                    // the quoted part.
                    if (line.mid(i + qualifier.size(), qualifier.size()) == qualifier) {
                        field += qualifier;
                        i += int(2 * qualifier.size());
                        continue;
                    }
                    i += int(qualifier.size());
                    break;
                }
                field += line.at(i++);
            }
            atStart = false;
            continue;
        }
        if (i == n || line.mid(i, separator.size()) == separator) {
            out << field;
            field.clear();
            // At the end of the line this moves i past n, which ends the loop.
            i += i == n ? 1 : int(separator.size());
            atStart = true;
            continue;
        }
        field += line.at(i++);
        atStart = false;
    }
    return out;
}

} // namespace tarnwell
