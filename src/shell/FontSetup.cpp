/*
 * Looks up each wanted family in the font database, tries the data folder's files when it is
 * absent, and falls back to a Qt substitution when none of them loads. Both families go through
 * one helper, which adds to a shared list of registered files.
 */
#include "shell/FontSetup.h"
#include "core/DataPaths.h"

#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>

namespace tarnwell {

namespace {

bool installed(const QString& family) {
    // Case is ignored: "TAHOMA" counts as Tahoma.
    for (const QString& f : QFontDatabase::families())
        if (f.toUpper() == family.toUpper())
            return true;
    return false;
}

void provide(const QString& family, const QStringList& files, const QString& standIn,
             QStringList& registered) {
    if (installed(family))
        return;
    bool any = false;
    for (const QString& file : files) {
        const QString path = dataFile(file);
        if (QFileInfo::exists(path) && QFontDatabase::addApplicationFont(path) >= 0) {
            registered.append(file);
            any = true;
        }
    }
    // One loaded file is enough: with tahoma.ttf registered, a missing tahomabd.ttf brings in no
    // substitute.
    if (!any)
        QFont::insertSubstitution(family, standIn);
}

} // namespace

QStringList installProgramFonts() {
    QStringList registered;
    provide(QStringLiteral("Tahoma"),
            {QStringLiteral("tahoma.ttf"), QStringLiteral("tahomabd.ttf")},
            QStringLiteral("DejaVu Sans"), registered);
    provide(QStringLiteral("Lucida Console"), {QStringLiteral("lucon.ttf")},
            QStringLiteral("DejaVu Sans Mono"), registered);
    return registered;
}

} // namespace tarnwell
