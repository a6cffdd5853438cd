// tarnwell-bench editor-open: opens an object editor offscreen on a database
// and times the catalogue reads of opening, the dependencies page's read and
// the whole open (from creating the window until it is shown).
#include "BenchRegistry.h"

#include "core/Workspace.h"
#include "db/CatalogueReader.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "editors/ObjectEditor.h"
#include "editors/TfrmTables.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

using tarnwell::ObjectKind;

// The frame as every kind uses it: source, documentation and dependencies
// pages; the source is read where the kind keeps one.
class BenchEditor : public tarnwell::ObjectEditor {
public:
    BenchEditor(ObjectKind kind, const QString& name) : ObjectEditor(kind, name) {
        addSourcePage(QStringLiteral("Edit View"));
        addDocumentationPage();
        addDependenciesPage();
        finishOpening();
    }

protected:
    void readObject() override {
        QString sql;
        switch (objectKind()) {
        case ObjectKind::Procedure:
            sql = QStringLiteral("select rdb$procedure_source from rdb$procedures "
                                 "where rdb$package_name is null and rdb$procedure_name = ?");
            break;
        case ObjectKind::Trigger:
            sql = QStringLiteral("select rdb$trigger_source from rdb$triggers "
                                 "where rdb$trigger_name = ?");
            break;
        case ObjectKind::Table:
        case ObjectKind::View:
            sql = QStringLiteral("select rdb$view_source from rdb$relations "
                                 "where rdb$relation_name = ?");
            break;
        default:
            return;
        }
        edSource->setText(database()->catalogue().value(sql, {ObjectName}));
        edSource->setModified(false);
    }
};

std::optional<ObjectKind> kindOf(const QString& text) {
    static const QStringList words = {"domain",  "table",     "view",      "procedure",
                                      "trigger", "generator", "exception", "function"};
    bool number = false;
    const int code = text.toInt(&number);
    const int index = number ? code : int(words.indexOf(text.toLower()));
    if (index < 1 || index >= words.size())
        return std::nullopt; // domains have no editor window
    return ObjectKind(index);
}

QString seconds(qint64 nsecs) {
    return QString::number(nsecs / 1e9, 'f', 4);
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The table editor: opening (Table View loaded), then a visit to each other
// page, each timed; medians over the runs after the first.
void runTableOpen(const QString& name, int repeat, QTextStream& out) {
    std::vector<double> wholes;
    std::vector<std::vector<double>> pages(7);
    for (int i = 0; i < std::max(1, repeat); ++i) {
        QElapsedTimer whole;
        whole.start();
        auto* editor = new tarnwell::TfrmTables(name);
        editor->show();
        QApplication::processEvents();
        const qint64 openNs = whole.nsecsElapsed();
        out << "run: " << i + 1 << "\n";
        out << "seconds: " << seconds(openNs) << "\n";
        for (int page = 1; page < 7; ++page) {
            QElapsedTimer t;
            t.start();
            editor->pgEditor->setCurrentIndex(page);
            // The page reads before it paints: Data View's first rows are in its
            // model here, comparable with the fetch benchmark's first rows.
            const qint64 readNs = t.nsecsElapsed();
            QApplication::processEvents();
            const qint64 ns = t.nsecsElapsed();
            out << "page_" << page << "_read_seconds: " << seconds(readNs) << "\n";
            out << "page_" << page << "_seconds: " << seconds(ns) << "\n";
            if (i > 0)
                pages[page].push_back(ns / 1e9);
        }
        if (i > 0)
            wholes.push_back(openNs / 1e9);
        editor->ForceClose();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (wholes.empty())
        return;
    out << "median_seconds: " << QString::number(median(wholes), 'f', 5) << "\n";
    for (int page = 1; page < 7; ++page)
        out << "median_page_" << page
            << "_seconds: " << QString::number(median(pages[page]), 'f', 5) << "\n";
}

int runEditorOpen(const QStringList& args) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString path = benchOption(args, QStringLiteral("--database"));
    const QString name = benchOption(args, QStringLiteral("--name"));
    const std::optional<ObjectKind> kind = kindOf(benchOption(args, QStringLiteral("--kind")));
    if (path.isEmpty() || name.isEmpty() || !kind) {
        err << "editor-open: --database PATH --kind table|view|procedure|trigger|generator|"
               "exception|function (or 1-7) --name NAME are required\n";
        return 2;
    }
    const int repeat = benchOption(args, QStringLiteral("--repeat"), QStringLiteral("1")).toInt();
    tarnwell::IBDatabase db;
    setBenchLogin(db, path, args, QStringLiteral("UTF8"));
    try {
        db.connect();
        tarnwell::workspace().database = &db;
        tarnwell::workspace().connected = true;
        // The first open also prepares the cached catalogue statements; later
        // ones show what an open costs in a running program (their medians).
        std::vector<double> reads, wholes;
        if (*kind == ObjectKind::Table)
            runTableOpen(name, repeat, out);
        for (int i = 0; *kind != ObjectKind::Table && i < std::max(1, repeat); ++i) {
            QElapsedTimer whole;
            whole.start();
            auto* editor = new BenchEditor(*kind, name);
            editor->show();
            QElapsedTimer deps;
            deps.start();
            editor->pgEditor->setCurrentIndex(2);
            const qint64 depsNs = deps.nsecsElapsed();
            QApplication::processEvents();
            const qint64 wholeNs = whole.nsecsElapsed();
            out << "run: " << i + 1 << "\n";
            out << "catalogue_seconds: " << QString::number(editor->openingReadSeconds(), 'f', 4)
                << "\n";
            out << "dependencies_seconds: " << seconds(depsNs) << "\n";
            out << "seconds: " << seconds(wholeNs) << "\n";
            out << "source_chars: " << editor->edSource->length() << "\n";
            if (i > 0) {
                reads.push_back(editor->openingReadSeconds() + depsNs / 1e9);
                wholes.push_back(wholeNs / 1e9);
            }
            editor->ForceClose();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (!wholes.empty()) {
            out << "median_catalogue_seconds: " << QString::number(median(reads), 'f', 5) << "\n";
            out << "median_seconds: " << QString::number(median(wholes), 'f', 5) << "\n";
        }
        tarnwell::workspace().database = nullptr;
        tarnwell::workspace().connected = false;
        db.disconnect();
    } catch (const tarnwell::EIBError& e) {
        err << "editor-open: " << e.message() << "\n";
        return 1;
    }
    out << "peak_rss_kb: " << peakRssKb() << "\n";
    return 0;
}

const BenchRegistrar registrar(QStringLiteral("editor-open"),
                               QStringLiteral("--database PATH --kind K --name N [--repeat R] "
                                              "[--user U]"),
                               runEditorOpen);

} // namespace
