#pragma once

// Private to the access layer: converting Firebird message values to and from Qt.

#include "db/FbGlue.h"
#include "db/IBDataSet.h"

#include <QVariant>
#include <vector>

namespace tarnwell::detail {

struct ColumnDesc {
    unsigned type = 0; // SQL_* without the null bit
    unsigned length = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    int scale = 0;
    int subType = 0;
    int charSet = 0;
};

std::vector<ColumnDesc> describe(Connection& c, Firebird::IMessageMetadata* meta);
FieldInfo fieldInfo(Connection& c, Firebird::IMessageMetadata* meta, unsigned i,
                    const ColumnDesc& d);

// A value given as its raw bytes (text without length prefix, CHAR already trimmed).
// Blobs are read whole through tra.
QVariant toVariant(Connection& c, const ColumnDesc& d, const char* data, int length,
                   Firebird::ITransaction* tra);
QString toText(Connection& c, const ColumnDesc& d, const char* data, int length,
               Firebird::ITransaction* tra);
// The value of column d in a whole output message (handles NULL and VARCHAR prefix).
QVariant messageValue(Connection& c, const ColumnDesc& d, const unsigned char* msg,
                      Firebird::ITransaction* tra);

// An input message for a statement's parameters. Every non-blob parameter is sent as
// VARCHAR text and converted by the server; blob parameters are written as blobs in tra.
// Without values the message stays empty: a statement with parameters then fails.
struct InputMessage {
    Firebird::IMessageMetadata* meta = nullptr;
    std::vector<unsigned char> buffer;
    InputMessage() = default;
    InputMessage(const InputMessage&) = delete;
    InputMessage& operator=(const InputMessage&) = delete;
    ~InputMessage() {
        if (meta)
            meta->release();
    }
    unsigned char* data() { return buffer.empty() ? nullptr : buffer.data(); }
};
void buildInput(Connection& c, Firebird::IStatement* stmt, Firebird::ITransaction* tra,
                const QVariantList& params, InputMessage& out);

} // namespace tarnwell::detail
