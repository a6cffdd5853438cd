#pragma once

#include <QtGlobal>
#include <unordered_map>
#include <vector>

namespace tarnwell::detail {

// Fetched rows kept compactly: rows are byte strings packed back to back into chunks
// of ChunkRows rows. A chunk being filled grows in one reused buffer and is copied to
// its exact size when full, so the rows cost their bytes, not what vector growth
// leaves unused. The index holds the offset of every IndexEvery-th row only; a row
// between two is found by stepping over the rows before it, which the caller's
// length(row) measures. The encoding of a row belongs to RowCodec.
class RowStore {
public:
    static constexpr int ChunkRows = 4096;
    static constexpr int IndexEvery = 16;

    qint64 rowCount() const { return m_rows; }
    // Changes whenever clear() lets row numbers start again.
    quint64 generation() const { return m_generation; }
    void clear() {
        ++m_generation;
        m_chunks.clear();
        m_open = Chunk{};
        m_replaced.clear();
        m_rows = 0;
        m_walkRow = -1;
    }
    // The buffer to append one row's bytes to; finish with commitRow().
    std::vector<char>& beginRow() {
        // The buffer is reused for every chunk: what it reserves is paid for once.
        if (m_open.bytes.capacity() == 0) {
            m_open.bytes.reserve(64 * 1024);
            m_open.marks.reserve(ChunkRows / IndexEvery);
        }
        m_pendingStart = quint32(m_open.bytes.size());
        return m_open.bytes;
    }
    void commitRow() {
        if (m_rows % IndexEvery == 0)
            m_open.marks.push_back(m_pendingStart);
        if (++m_rows % ChunkRows == 0) {
            m_chunks.push_back(
                {std::vector<char>(m_open.bytes.begin(), m_open.bytes.end()), m_open.marks});
            m_open.bytes.clear();
            m_open.marks.clear();
        }
    }
    // Row r as it stands (replaced or as fetched).
    template <class Length> const char* row(qint64 r, Length length) const {
        if (!m_replaced.empty()) {
            const auto it = m_replaced.find(r);
            if (it != m_replaced.end())
                return it->second.data();
        }
        return fetchedRow(r, length);
    }
    // Row r as it was fetched, even when replaced since.
    template <class Length> const char* fetchedRow(qint64 r, Length length) const {
        const size_t chunk = size_t(r / ChunkRows);
        const Chunk& c = chunk < m_chunks.size() ? m_chunks[chunk] : m_open;
        const qint64 mark = (r % ChunkRows) / IndexEvery;
        qint64 at = r - r % IndexEvery;
        size_t offset = c.marks[size_t(mark)];
        // Reading rows in order (a grid, an export) continues from the last one found.
        if (m_walkRow >= at && m_walkRow <= r) {
            at = m_walkRow;
            offset = m_walkOffset;
        }
        for (; at < r; ++at)
            offset += length(c.bytes.data() + offset);
        m_walkRow = r;
        m_walkOffset = offset;
        return c.bytes.data() + offset;
    }
    // Replaces row r by new bytes (its old bytes stay in the chunk, unused).
    void replaceRow(qint64 r, const std::vector<char>& bytes) { m_replaced[r] = bytes; }

private:
    struct Chunk {
        std::vector<char> bytes;
        std::vector<quint32> marks; // offset of rows 0, IndexEvery, 2 * IndexEvery, ...
    };
    std::vector<Chunk> m_chunks; // full chunks
    Chunk m_open;                // the chunk being filled
    std::unordered_map<qint64, std::vector<char>> m_replaced;
    qint64 m_rows = 0;
    quint64 m_generation = 1;
    quint32 m_pendingStart = 0;
    // The last row found (the dataset's thread only).
    mutable qint64 m_walkRow = -1;
    mutable size_t m_walkOffset = 0;
};

} // namespace tarnwell::detail
