// libFuzzer target: the snippet store. A fuzzed folder tree is put on disk
// (any byte names, links, files with and without ".snp"), then the store's
// own operations run with fuzzed names and the tree is read back. Checks:
// nothing outside the store's folder is ever created or removed, and a saved
// snippet reads back with the text saved.
#include "FuzzSupport.h"
#include "sqledit/SnippetStore.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QFile>
#include <cstdint>
#include <unistd.h>

using namespace tarnwell;
using tarnwell::fuzz::check;

namespace {

QString fuzzedName(FuzzedDataProvider& in) {
    return QString::fromUtf8(QByteArray::fromStdString(in.ConsumeRandomLengthString(16)));
}

QStringList fuzzedPath(FuzzedDataProvider& in) {
    QStringList path;
    const int depth = in.ConsumeIntegralInRange(0, 2);
    for (int i = 0; i < depth; ++i)
        path << fuzzedName(in);
    return path;
}

// The snippet called name in the folder at path. A folder and a snippet may share
// a name (the snippet's file ends in ".snp"), so each step looks for its own kind.
const SnippetNode* findSnippet(const SnippetNode& root, const QStringList& path,
                               const QString& name) {
    auto child = [](const SnippetNode& parent, const QString& wanted,
                    bool folder) -> const SnippetNode* {
        for (const SnippetNode& c : parent.children)
            if (c.name == wanted && c.folder == folder)
                return &c;
        return nullptr;
    };
    const SnippetNode* node = &root;
    for (const QString& step : path)
        if (!(node = child(*node, step, true)))
            return nullptr;
    return child(*node, name, false);
}

// Raw entries straight on disk: names need not be UTF-8 nor plain.
void plantRawEntries(FuzzedDataProvider& in, const QByteArray& root) {
    const int count = in.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < count; ++i) {
        QByteArray name = QByteArray::fromStdString(in.ConsumeRandomLengthString(12));
        name.replace('/', '_');
        name.replace('\0', '_');
        if (name.isEmpty() || name == "." || name == "..")
            continue;
        if (in.ConsumeBool())
            name += ".snp";
        const QByteArray path = root + '/' + name;
        switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0: {
            QFile file(QString::fromLocal8Bit(path));
            if (file.open(QIODevice::WriteOnly))
                file.write(QByteArray::fromStdString(in.ConsumeRandomLengthString(64)));
            break;
        }
        case 1:
            QDir().mkpath(QString::fromLocal8Bit(path));
            break;
        default: // a link to the folder above, or to itself
            (void)symlink(in.ConsumeBool() ? ".." : path.constData(), path.constData());
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const QString outer = fuzz::scratchDir() + QStringLiteral("/outer");
    QDir(outer).removeRecursively();
    check(QDir().mkpath(outer));
    const QString root = outer + QStringLiteral("/Snippets");
    SnippetStore store(root);
    plantRawEntries(in, QFile::encodeName(root));

    while (in.remaining_bytes() > 0) {
        try {
            switch (in.ConsumeIntegralInRange(0, 4)) {
            case 0:
                store.createFolder(fuzzedPath(in), fuzzedName(in));
                break;
            case 1: {
                const QStringList folder = fuzzedPath(in);
                const QString name = fuzzedName(in);
                const QString text =
                    QString::fromUtf8(QByteArray::fromStdString(in.ConsumeRandomLengthString(64)));
                store.saveSnippet(folder, name, text);
                const SnippetNode tree = store.readTree();
                const SnippetNode* saved = findSnippet(tree, folder, name);
                check(saved != nullptr);
                check(saved->text ==
                      QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
                break;
            }
            case 2:
                store.rename(fuzzedPath(in), in.ConsumeBool(), fuzzedName(in));
                break;
            case 3:
                store.deleteSnippet(fuzzedPath(in));
                break;
            default:
                store.deleteFolder(fuzzedPath(in));
                break;
            }
        } catch (const ESnippetError&) {
        }
        try {
            store.readTree();
            store.readFolders();
        } catch (const ESnippetError&) {
        }
        // Only the store's own folder may be in the folder above it.
        const QStringList outside = QDir(outer).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                          QDir::Hidden | QDir::System);
        check(outside == QStringList{QStringLiteral("Snippets")});
    }
    return 0;
}
