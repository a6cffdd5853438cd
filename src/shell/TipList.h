#pragma once

#include <QString>
#include <QStringList>

namespace tarnwell {

// The tips of the tip of the day. Each entry's first character selects the
// heading; the rest is the text, in which "%s" stands for a line break.
const QStringList& tipEntries();

QString tipHeading(const QString& entry);
QString tipText(const QString& entry);

// Steps through the tips with wrap-around in both directions.
int nextTipIndex(int current, int count);
int previousTipIndex(int current, int count);

} // namespace tarnwell
