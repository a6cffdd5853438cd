#pragma once

#include <QtGlobal>
#include <memory>
#include <vector>

namespace tarnwell::detail {

// Fetched rows kept compactly: rows are byte strings packed into chunks of
// ChunkRows rows with one offset per row, so a million rows cost their bytes and
// four more each, not an object per cell. The encoding of a row belongs to
// IBDataSet (a tag byte per column, then the raw value).
class RowStore {
public:
    static constexpr int ChunkRows = 4096;

    qint64 rowCount() const { return m_rows; }
    void clear() {
        m_chunks.clear();
        m_rows = 0;
    }
    // The buffer to append one row's bytes to; finish with commitRow().
    std::vector<char>& beginRow() {
        if (m_chunks.empty() || m_chunks.back()->offsets.size() == ChunkRows) {
            if (!m_chunks.empty())
                m_chunks.back()->bytes.shrink_to_fit();
            m_chunks.push_back(std::make_unique<Chunk>());
            m_chunks.back()->bytes.reserve(64 * 1024);
            m_chunks.back()->offsets.reserve(ChunkRows);
        }
        Chunk& c = *m_chunks.back();
        m_pendingStart = quint32(c.bytes.size());
        return c.bytes;
    }
    void commitRow() {
        m_chunks.back()->offsets.push_back(m_pendingStart);
        ++m_rows;
    }
    const char* row(qint64 r) const {
        const Chunk& c = *m_chunks[size_t(r / ChunkRows)];
        return c.bytes.data() + c.offsets[size_t(r % ChunkRows)];
    }
    // Replaces row r by new bytes (appended to its chunk; the old bytes stay unused).
    void replaceRow(qint64 r, const std::vector<char>& bytes) {
        Chunk& c = *m_chunks[size_t(r / ChunkRows)];
        c.offsets[size_t(r % ChunkRows)] = quint32(c.bytes.size());
        c.bytes.insert(c.bytes.end(), bytes.begin(), bytes.end());
    }

private:
    struct Chunk {
        std::vector<char> bytes;
        std::vector<quint32> offsets;
    };
    std::vector<std::unique_ptr<Chunk>> m_chunks;
    qint64 m_rows = 0;
    quint32 m_pendingStart = 0;
};

} // namespace tarnwell::detail
