// Shared by the libFuzzer targets: a failed expectation aborts, so libFuzzer
// keeps the input as a crash; a scratch folder lives for the process.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace tarnwell::fuzz {

inline void check(bool condition, const char* file = __builtin_FILE(),
                  int line = __builtin_LINE()) {
    if (condition)
        return;
    std::fprintf(stderr, "check failed at %s:%d\n", file, line);
    std::abort();
}

// A folder of its own for this fuzzing process, removed at exit; in memory
// where the system has /dev/shm, since every input writes files.
inline QString scratchDir() {
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/tarnwell-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/tarnwell-fuzz-XXXXXX"));
    check(dir.isValid());
    return dir.path();
}

} // namespace tarnwell::fuzz

// For targets whose code needs an application object (settings paths, locale).
#define TARNWELL_FUZZ_CORE_APPLICATION                                                             \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {                                 \
        static QCoreApplication app(*argc, *argv);                                                 \
        return 0;                                                                                  \
    }
