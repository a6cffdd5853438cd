#pragma once

#include <QLocale>
#include <QString>

namespace tarnwell {

// Total physical memory of the machine in bytes (0 when unknown).
qint64 physicalMemoryBytes();

// "65,536 KB" for 64 MB: kilobytes with the locale's thousands separator.
QString memoryText(qint64 totalBytes, const QLocale& locale = QLocale());

} // namespace tarnwell
