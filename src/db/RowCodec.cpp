/*
 * Turns rows of output messages into compact byte strings in a RowStore, and stored cells back
 * into values. RowWriter::append encodes a row cell by cell, each behind a tag byte; the readers
 * find a cell by measuring the ones before it, as nothing records where a column starts. Writer
 * and reader must agree on more than the tags: on which column types are packed, text or raw, and
 * that a shared text prefix refers to the fetched row just before, within one index group of the
 * store. Rows have to be appended in order, since the writer remembers the previous row's texts.
 */
#include "db/RowCodec.h"

#include "db/RowReader.h"
#include "db/RowWriter.h"

#include <algorithm>
#include <cstring>

namespace tarnwell::detail {

namespace {

// Packing relies on the low bytes coming first.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);

// Text tags: 1 + length up to MaxShortText; LongText and a 16-bit length; Prefixed,
// then the count of leading bytes shared with the row before and the count and bytes
// of the rest (both at most 255).
constexpr int MaxShortText = 250;
// Both special tags lie above the largest short one, 1 + 250 = 251, so the tag byte alone tells
// the three text forms apart.
constexpr unsigned char LongText = 252;
constexpr unsigned char Prefixed = 253;

// Copied rather than read through a cast pointer: cells lie back to back, so a number in them can
// start at an address not aligned for its type.
template <typename T> T load(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

bool isText(const ColumnDesc& d) {
    return d.type == SQL_VARYING || d.type == SQL_TEXT;
}

// The column types stored as shortened integers. appendPacked, cellLength and RowReader::cell all
// depend on this choice, so a type added here must be a signed integer of 2, 4 or 8 bytes.
bool isPacked(const ColumnDesc& d) {
    switch (d.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
        return true;
    default:
        return false;
    }
}

// Whether the low n bytes of v sign-extend back to v.
bool fitsIn(qint64 v, unsigned n) {
    if (n == 0)
        return v == 0;
    if (n >= 8)
        return true;
    // One byte gives a limit of 128, so -128 to 127 fit and 128 needs two bytes.
    const qint64 limit = qint64(1) << (8 * n - 1);
    return v >= -limit && v < limit;
}

void appendPacked(std::vector<char>& out, const ColumnDesc& d, const char* p) {
    const qint64 v = d.length == 2   ? load<qint16>(p)
                     : d.length == 4 ? load<qint32>(p)
                                     : load<qint64>(p);
    // Finds the fewest bytes that do: 0 needs none and becomes the tag 1 alone, -1 needs one (tag
    // 2, byte 0xff), 300 needs two (tag 3, bytes 0x2c 0x01).
    unsigned n = 0;
    while (n < d.length && !fitsIn(v, n))
        ++n;
    out.push_back(char(1 + n));
    out.insert(out.end(), p, p + n);
}

// Bytes the cell at p takes, tag included.
size_t cellLength(const ColumnDesc& d, const char* p) {
    const auto tag = static_cast<unsigned char>(*p);
    if (tag == 0)
        return 1;
    if (isText(d)) {
        if (tag == LongText)
            return 3 + load<quint16>(p + 1);
        if (tag == Prefixed)
            return 3 + static_cast<unsigned char>(p[2]);
    }
    // Here the tag is 1 plus the number of bytes after it, which is also the length of the whole
    // cell. A raw cell's tag is 1 whatever its size, so its length comes from the column.
    if (isText(d) || isPacked(d))
        return tag;
    return 1 + d.length;
}

const char* cellAt(const std::vector<ColumnDesc>& cols, const char* row, int col) {
    for (int i = 0; i < col; ++i)
        row += cellLength(cols[size_t(i)], row);
    return row;
}

// The lambda holds cols by reference, so it must not outlive the list; RowStore uses it only
// during the call.
auto lengthOf(const std::vector<ColumnDesc>& cols) {
    return [&cols](const char* row) { return rowLength(cols, row); };
}

} // namespace

void appendTextCell(std::vector<char>& out, const char* text, quint16 length) {
    if (length <= MaxShortText) {
        out.push_back(char(1 + length));
    } else {
        out.push_back(char(LongText));
        const char* l = reinterpret_cast<const char*>(&length);
        out.insert(out.end(), l, l + 2);
    }
    out.insert(out.end(), text, text + length);
}

void RowWriter::append(RowStore& store, const std::vector<ColumnDesc>& cols,
                       const unsigned char* msg) {
    // A row that starts an index group is read without the rows before it.
    const bool groupStart = store.rowCount() % RowStore::IndexEvery == 0;
    m_previous.resize(cols.size());
    std::vector<char>& out = store.beginRow();
    for (size_t i = 0; i < cols.size(); ++i) {
        const ColumnDesc& d = cols[i];
        std::string& previous = m_previous[i];
        if (groupStart)
            previous.clear();
        const bool null = load<short>(reinterpret_cast<const char*>(msg + d.nullOffset)) != 0;
        if (null || d.type == SQL_NULL) {
            out.push_back(0);
            // The reader empties its text at a NULL too, so the next row's text has to be stored
            // whole.
            previous.clear();
            continue;
        }
        const char* p = reinterpret_cast<const char*>(msg + d.offset);
        if (isPacked(d)) {
            appendPacked(out, d, p);
        } else if (!isText(d)) {
            out.push_back(1);
            out.insert(out.end(), p, p + d.length);
        } else {
            quint16 len;
            if (d.type == SQL_VARYING) {
                len = load<quint16>(p);
                p += 2;
            } else {
                // CHAR comes padded to the column's length. The spaces are dropped, except in
                // character set 1, where they stay part of the value.
                len = quint16(d.length);
                if (d.charSet != 1)
                    while (len > 0 && p[len - 1] == ' ')
                        --len;
            }
            // The shared count must fit in one byte, hence 255. At a group start or after a NULL
            // previous is empty, which makes the limit 0 and the text whole.
            const size_t limit = std::min<size_t>({previous.size(), len, 255});
            const size_t shared = size_t(std::mismatch(p, p + limit, previous.data()).first - p);
            // Three bytes of tag and counts: worth it when more than two are shared.
            if (shared > 2 && len - shared <= 255) {
                // After "Anderson", the text "Andersen" shares 6 bytes and is stored as 253, 6, 2,
                // 'e', 'n': 5 bytes instead of 9.
                out.push_back(char(Prefixed));
                out.push_back(char(shared));
                out.push_back(char(len - shared));
                out.insert(out.end(), p + shared, p + len);
            } else {
                appendTextCell(out, p, len);
            }
            // Kept in full even when the cell holds just the rest, as the next row is compared
            // with the whole text.
            previous.assign(p, len);
        }
    }
    store.commitRow();
}

const char* storedRow(const RowStore& store, const std::vector<ColumnDesc>& cols, qint64 row) {
    return store.row(row, lengthOf(cols));
}

size_t rowLength(const std::vector<ColumnDesc>& cols, const char* row) {
    const char* p = row;
    for (const ColumnDesc& d : cols)
        p += cellLength(d, p);
    return size_t(p - row);
}

bool RowReader::isNull(const RowStore& store, const std::vector<ColumnDesc>& cols, qint64 row,
                       int col) const {
    return *cellAt(cols, storedRow(store, cols, row), col) == 0;
}

const char* RowReader::cell(const RowStore& store, const std::vector<ColumnDesc>& cols, qint64 row,
                            int col, int& length) const {
    const ColumnDesc& d = cols[size_t(col)];
    const char* cell = cellAt(cols, storedRow(store, cols, row), col);
    const auto tag = static_cast<unsigned char>(*cell);
    length = 0;
    if (tag == 0)
        return nullptr;
    if (isPacked(d)) {
        // Widened: the sign of the highest byte kept fills the bytes left out.
        length = int(d.length);
        const int kept = tag - 1;
        // cell[0] is the tag, so cell[kept] is the highest byte stored. In a 4-byte column, tag 2
        // with byte 0xff widens to four 0xff bytes, which is -1; with no bytes kept the result is
        // 0.
        const bool negative = kept > 0 && (cell[kept] & 0x80);
        m_scratch.assign(d.length, negative ? char(0xff) : char(0));
        std::memcpy(m_scratch.data(), cell + 1, size_t(kept));
        return m_scratch.data();
    }
    if (!isText(d)) {
        length = int(d.length);
        return cell + 1;
    }
    if (tag == LongText) {
        length = load<quint16>(cell + 1);
        return cell + 3;
    }
    if (tag != Prefixed) {
        length = tag - 1;
        return cell + 1;
    }
    // The rows as fetched: a replaced row's new bytes never serve the rows after it.
    if (m_rebuilt.size() <= size_t(col))
        m_rebuilt.resize(size_t(col) + 1);
    Rebuilt& b = m_rebuilt[size_t(col)];
    // A group's first row never holds a Prefixed cell, because append clears the previous texts
    // there, so a rebuild can start from nothing. Row 37 is rebuilt from row 32, or from 36 if row
    // 35 was the last one rebuilt.
    const qint64 groupStart = row - row % RowStore::IndexEvery;
    qint64 from = groupStart;
    if (b.generation == store.generation() && b.row >= groupStart && b.row < row)
        from = b.row + 1;
    else
        b.text.clear();
    for (qint64 r = from; r <= row; ++r) {
        const char* c = cellAt(cols, store.fetchedRow(r, lengthOf(cols)), col);
        const auto t = static_cast<unsigned char>(*c);
        if (t == 0) {
            b.text.clear();
        } else if (t == Prefixed) {
            // The text still holds the row before: "Anderson" is cut to "Anders", then the rest
            // makes it "Andersen".
            b.text.resize(static_cast<unsigned char>(c[1]));
            b.text.append(c + 3, static_cast<unsigned char>(c[2]));
        } else if (t == LongText) {
            b.text.assign(c + 3, load<quint16>(c + 1));
        } else {
            b.text.assign(c + 1, size_t(t - 1));
        }
    }
    b.generation = store.generation();
    b.row = row;
    length = int(b.text.size());
    return b.text.data();
}

} // namespace tarnwell::detail
