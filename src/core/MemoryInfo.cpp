/*
 * Asks the operating system for the physical memory and formats byte counts as kilobytes.
 */
#include "core/MemoryInfo.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace tarnwell {

qint64 physicalMemoryBytes() {
#ifdef Q_OS_WIN
    MEMORYSTATUSEX status;
    // GlobalMemoryStatusEx() fails unless the size is set beforehand.
    status.dwLength = sizeof(status);
    return GlobalMemoryStatusEx(&status) ? qint64(status.ullTotalPhys) : 0;
#else
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf() returns -1 on failure. Widening before the multiplication avoids overflow where
    // long has 32 bits.
    return pages > 0 && pageSize > 0 ? qint64(pages) * pageSize : 0;
#endif
}

QString memoryText(qint64 totalBytes, const QLocale& locale) {
    QLocale grouped = locale;
    grouped.setNumberOptions(grouped.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(totalBytes / 1024) + QStringLiteral(" KB");
}

} // namespace tarnwell
