// Makes the demo database and the "Demo" project when no project of that name
// exists. Takes no command line; scripts/run.sh calls it before starting Tarnwell.
#include "core/DataPaths.h"
#include "db/IBError.h"
#include "scripts/DemoProject.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tarnwell"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarnwell"));
    using namespace tarnwell;
    try {
        const QString report = DemoProject::ensure(DemoProject::defaultDatabasePath(),
                                                   dataFile(QStringLiteral("demo/demo.sql")));
        std::fputs(report.toLocal8Bit().constData(), stdout);
    } catch (const EIBError& e) {
        std::fprintf(stderr, "tarnwell-demo: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
