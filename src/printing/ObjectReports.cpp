#include "printing/ObjectReports.h"

#include "editors/SimpleObjectDdl.h"
#include "extract/SchemaReader.h"
#include "extract/ScriptWriter.h"
#include "printing/ReportCanvas.h"
#include "projects/CatalogueReader.h"
#include "shell/SqlQuoting.h"

#include <QHash>
#include <algorithm>

namespace tarnwell {

namespace {

using Columns = std::vector<ReportCanvas::TableColumn>;
const QString kCrLf = QStringLiteral("\r\n");

QString kindWord(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Domain:
        return QStringLiteral("Domain");
    case ObjectKind::Table:
        return QStringLiteral("Table");
    case ObjectKind::View:
        return QStringLiteral("View");
    case ObjectKind::Procedure:
        return QStringLiteral("Stored Procedure");
    case ObjectKind::Exception:
        return QStringLiteral("Exception");
    case ObjectKind::Trigger:
        return QStringLiteral("Trigger");
    case ObjectKind::Function:
        return QStringLiteral("UDF");
    case ObjectKind::Generator:
        return QStringLiteral("Generator");
    default:
        return {};
    }
}

// The sections of each kind, in the order a whole report prints them.
std::vector<ReportSection> sectionsOf(ObjectKind kind) {
    using S = ReportSection;
    switch (kind) {
    case ObjectKind::Domain:
    case ObjectKind::Generator:
        return {S::Definition};
    case ObjectKind::Table:
        return {S::Structure,    S::Constraints, S::Indices,
                S::Dependencies, S::Triggers,    S::Documentation};
    case ObjectKind::View:
        return {S::Structure, S::Dependencies, S::Triggers, S::Documentation};
    case ObjectKind::Procedure:
    case ObjectKind::Trigger:
        return {S::Code, S::Documentation};
    case ObjectKind::Exception:
    case ObjectKind::Function:
        return {S::Definition, S::Documentation};
    default:
        return {};
    }
}

// The text of a documentation section: the stored description, if the object exists.
struct DescriptionQuery {
    const char* sql;
    const char* title;
};

DescriptionQuery descriptionQuery(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Table:
        return {"select rdb$description from rdb$relations where rdb$relation_name = ?",
                "Documentation for Table: "};
    case ObjectKind::View:
        return {"select rdb$description from rdb$relations where rdb$relation_name = ?",
                "Documentation for View: "};
    case ObjectKind::Procedure:
        return {"select rdb$description from rdb$procedures where rdb$procedure_name = ?",
                "Stored Procedure Documentation: "};
    case ObjectKind::Exception:
        return {"select rdb$description from rdb$exceptions where rdb$exception_name = ?",
                "Documentation for Exception: "};
    case ObjectKind::Trigger:
        return {"select rdb$description from rdb$triggers where rdb$trigger_name = ?",
                "Documentation for Trigger: "};
    case ObjectKind::Function:
        return {"select rdb$description from rdb$functions where rdb$function_name = ?",
                "Documentation for UDF: "};
    default:
        return {nullptr, nullptr};
    }
}

class ObjectReport {
public:
    ObjectReport(ReportCanvas& canvas, CatalogueReader& cat, ObjectKind kind, const QString& name)
        : c(canvas), cat(cat), kind(kind), name(name) {}

    void draw(ReportSection section) {
        switch (section) {
        case ReportSection::Definition:
            return definition();
        case ReportSection::Structure:
            return structure();
        case ReportSection::Constraints:
            return constraints();
        case ReportSection::Indices:
            return indices();
        case ReportSection::Dependencies:
            return dependencies();
        case ReportSection::Triggers:
            return triggers();
        case ReportSection::Documentation:
            return documentation();
        case ReportSection::Code:
            return code();
        case ReportSection::Whole:
            break;
        }
    }

private:
    QVariantList bound() const { return {name}; }
    QString relationWord() const {
        return kind == ObjectKind::View ? QStringLiteral("View") : QStringLiteral("Table");
    }
    Schema readOne(void (*pick)(ExtractKinds&)) {
        ExtractKinds k;
        pick(k);
        return readObject(cat, k, name);
    }

    void definition() {
        switch (kind) {
        case ObjectKind::Domain:
            return domainDefinition();
        case ObjectKind::Exception:
            return exceptionDefinition();
        case ObjectKind::Function:
            return functionDefinition();
        case ObjectKind::Generator:
            return generatorValue();
        default:
            return;
        }
    }

    void domainDefinition() {
        const Schema s = readOne([](ExtractKinds& k) { k.Domains = true; });
        if (s.domains.empty())
            return;
        const Domain& d = s.domains.front();
        c.sectionTitle(QStringLiteral("Domain: ") + name);
        c.subHeading(QStringLiteral("Description"));
        c.textBlock(d.description);
        c.emptyLine();
        c.subHeading(QStringLiteral("Data Type"));
        c.textBlock(script::typeText(d.type, s.defaultCharSet));
        c.emptyLine();
        c.subHeading(QStringLiteral("Default"));
        c.textBlock(d.defaultSource);
        c.emptyLine();
        c.subHeading(QStringLiteral("Constraints"));
        c.textBlock(d.notNull ? QStringLiteral("Nullable : False")
                              : QStringLiteral("Nullable : True"));
        c.textBlock(d.validationSource);
    }

    void exceptionDefinition() {
        const auto rows = cat.rows(QStringLiteral("select rdb$exception_name, rdb$message from "
                                                  "rdb$exceptions where rdb$exception_name = ?"),
                                   bound());
        if (rows.empty())
            return;
        c.sectionTitle(QStringLiteral("Exception : ") + name);
        c.textBlock(script::exceptionText({rows[0].text(0), rows[0].text(1), {}}));
    }

    void functionDefinition() {
        const Schema s = readOne([](ExtractKinds& k) { k.UDFs = true; });
        auto mechanism = [](int m) {
            return (m < 0 ? -m : m) == 0 ? QStringLiteral("by value")
                                         : QStringLiteral("by reference");
        };
        if (!s.storedFunctions.empty()) { // a PSQL function: its body is its definition
            c.sectionTitle(QStringLiteral("Definition for UDF: ") + name);
            c.textBlock(s.storedFunctions.front().source);
            return;
        }
        if (s.functions.empty())
            return;
        const ExternalFunction& f = s.functions.front();
        c.sectionTitle(QStringLiteral("Definition for UDF: ") + name);
        c.subHeading(QStringLiteral("Details"), true);
        QString returned;
        for (const FunctionArgument& a : f.arguments)
            if (a.position == f.returnArgument)
                returned = script::typeText(a.type, s.defaultCharSet) + QLatin1Char(' ') +
                           mechanism(a.mechanism);
        c.textBlock(QStringLiteral("Name            : ") + f.name);
        c.textBlock(QStringLiteral("Entry Point     : ") + f.entryPoint);
        c.textBlock(QStringLiteral("Library Name    : ") + f.moduleName);
        c.textBlock(QStringLiteral("Return Argument : ") + returned);
        c.emptyLine();
        c.subHeading(QStringLiteral("Input Paramters"), true);
        const Columns columns = {{QStringLiteral("Parameter"), 0},
                                 {QStringLiteral("Mechanism"), 0.6}};
        c.tableHeading(columns);
        for (const FunctionArgument& a : f.arguments)
            if (a.position != f.returnArgument)
                c.tableRow(columns,
                           {script::typeText(a.type, s.defaultCharSet), mechanism(a.mechanism)});
    }

    void generatorValue() {
        const QString value = cat.value(generatorValueQuery(name));
        c.sectionTitle(QStringLiteral("Generator : ") + name);
        c.textBlock(QStringLiteral("Current Value: ") + value);
    }

    void structure() {
        const Schema s = readOne([](ExtractKinds& k) { k.Tables = k.Views = true; });
        const bool view = kind == ObjectKind::View;
        c.sectionTitle(relationWord() + QStringLiteral(" Structure: ") + name);
        const Columns columns = {{QStringLiteral("Column Name"), 0},
                                 {QStringLiteral("Type"), 0.3},
                                 {QStringLiteral("Domain"), 0.6},
                                 {QStringLiteral("Nullable"), 0.85}};
        c.tableHeading(columns);
        static const std::vector<Column> none;
        const std::vector<Column>& read = !s.tables.empty()  ? s.tables.front().columns
                                          : !s.views.empty() ? s.views.front().columns
                                                             : none;
        for (const Column& col : read) {
            c.tableRow(columns, {col.name, script::typeText(col.type, s.defaultCharSet).toUpper(),
                                 col.source,
                                 col.nullable ? QStringLiteral("True") : QStringLiteral("False")});
            if (!view) {
                c.textBlock(col.description);
                c.emptyLine();
            }
        }
        if (view) {
            c.emptyLine();
            c.subHeading(QStringLiteral("View Source"));
            c.textBlock(s.views.empty() ? QString() : s.views.front().source);
        }
    }

    // Rows ordered by their first column, one group per value: its first row and
    // the texts of column `list` joined by ", " (NULLs of an outer join skipped).
    struct Group {
        CatalogueRow row;
        QString joined;
    };
    static std::vector<Group> grouped(const std::vector<CatalogueRow>& rows, int list) {
        std::vector<Group> groups;
        for (const CatalogueRow& r : rows) {
            if (groups.empty() || groups.back().row.text(0) != r.text(0))
                groups.push_back({r, {}});
            if (r.isNull(list))
                continue;
            QString& joined = groups.back().joined;
            if (!joined.isEmpty())
                joined += QStringLiteral(", ");
            joined += r.text(list);
        }
        return groups;
    }

    void constraints() {
        c.sectionTitle(QStringLiteral("Constraints on Table: ") + name);
        const Columns columns = {{QStringLiteral("Constraint Name"), 0},
                                 {QStringLiteral("Type"), 0.25},
                                 {QStringLiteral("On Field"), 0.42},
                                 {QStringLiteral("FK Table"), 0.67},
                                 {QStringLiteral("FK Field"), 0.84}};
        c.tableHeading(columns);
        // Each constraint with its key fields, and each foreign key index with the
        // table and fields it references: two reads for the whole section.
        const auto constraints = grouped(
            cat.rows(QStringLiteral(
                         "select rc.rdb$constraint_name, rc.rdb$constraint_type, "
                         "rc.rdb$index_name, s.rdb$field_name from rdb$relation_constraints rc "
                         "left join rdb$index_segments s on s.rdb$index_name = rc.rdb$index_name "
                         "where rc.rdb$constraint_type <> 'NOT NULL' and rc.rdb$relation_name = ? "
                         "order by rc.rdb$constraint_name, s.rdb$field_position"),
                     bound()),
            3);
        QHash<QString, Group> references; // by the foreign key's own index
        if (std::any_of(constraints.begin(), constraints.end(), [](const Group& g) {
                return g.row.text(1) == QLatin1String("FOREIGN KEY");
            }))
            for (Group& g : grouped(
                     cat.rows(QStringLiteral(
                                  "select i.rdb$index_name, r.rdb$relation_name, "
                                  "s.rdb$field_name from rdb$indices i join rdb$indices r on "
                                  "r.rdb$index_name = i.rdb$foreign_key left join "
                                  "rdb$index_segments s on s.rdb$index_name = r.rdb$index_name "
                                  "where i.rdb$relation_name = ? and i.rdb$foreign_key is not null "
                                  "order by i.rdb$index_name, s.rdb$field_position"),
                              bound()),
                     2))
                references.insert(g.row.text(0), std::move(g));
        for (const Group& g : constraints) {
            const CatalogueRow& r = g.row;
            const QString type = r.text(1);
            QString onField = g.joined;
            QString fkTable, fkFields;
            if (type == QLatin1String("FOREIGN KEY")) {
                const Group referenced = references.value(r.text(2));
                fkTable = referenced.row.count() ? referenced.row.text(1) : QString();
                fkFields = referenced.joined;
            } else if (type == QLatin1String("CHECK")) {
                onField = cat.value(
                    QStringLiteral("select t.rdb$trigger_source from rdb$check_constraints cc "
                                   "join rdb$triggers t on t.rdb$trigger_name = "
                                   "cc.rdb$trigger_name where cc.rdb$constraint_name = ? "
                                   "order by t.rdb$trigger_type"),
                    {r.text(0)});
            }
            c.tableRow(columns, {r.text(0), type, onField, fkTable, fkFields});
        }
    }

    void indices() {
        c.sectionTitle(QStringLiteral("Indices on Table: ") + name);
        const Columns columns = {{QStringLiteral("Index Name"), 0},
                                 {QStringLiteral("On Field"), 0.35},
                                 {QStringLiteral("Unique"), 0.7},
                                 {QStringLiteral("Active"), 0.85}};
        c.tableHeading(columns);
        const auto indices = grouped(
            cat.rows(QStringLiteral(
                         "select i.rdb$index_name, i.rdb$unique_flag, i.rdb$index_inactive, "
                         "s.rdb$field_name from rdb$indices i left join rdb$index_segments s on "
                         "s.rdb$index_name = i.rdb$index_name where i.rdb$relation_name = ? "
                         "order by i.rdb$index_name, s.rdb$field_position"),
                     bound()),
            3);
        for (const Group& g : indices)
            c.tableRow(columns,
                       {g.row.text(0), g.joined,
                        g.row.integer(1) == 1 ? QStringLiteral("Yes") : QStringLiteral("No"),
                        g.row.integer(2) != 0 ? QStringLiteral("No") : QStringLiteral("Yes")});
    }

    void dependencies() {
        c.sectionTitle(QStringLiteral("Dependencies on ") + relationWord() + QStringLiteral(": ") +
                       name);
        const Columns columns = {{QStringLiteral("Dependent"), 0}, {QStringLiteral("Field"), 0.5}};
        c.tableHeading(columns);
        const auto rows = cat.rows(
            QStringLiteral("select rdb$dependent_name, rdb$field_name from rdb$dependencies "
                           "where rdb$depended_on_name = ? order by rdb$dependent_name, "
                           "rdb$field_name"),
            bound());
        for (const CatalogueRow& r : rows)
            c.tableRow(columns, {r.text(0), r.text(1)});
    }

    void triggers() {
        c.sectionTitle(QStringLiteral("Triggers attached to ") + relationWord() +
                       QStringLiteral(": ") + name);
        const Columns columns = {{QStringLiteral("Trigger Name"), 0},
                                 {QStringLiteral("Type"), 0.45},
                                 {QStringLiteral("Position"), 0.8}};
        c.tableHeading(columns);
        const auto rows = cat.rows(
            QStringLiteral("select rdb$trigger_name, rdb$trigger_type, rdb$trigger_sequence "
                           "from rdb$triggers where rdb$relation_name = ? and "
                           "(rdb$system_flag = 0 or rdb$system_flag is null) "
                           "order by rdb$trigger_type, rdb$trigger_sequence asc"),
            bound());
        for (const CatalogueRow& r : rows)
            c.tableRow(columns,
                       {r.text(0), script::triggerEventText(r.value(1).toLongLong()).trimmed(),
                        r.text(2)});
    }

    void documentation() {
        const DescriptionQuery q = descriptionQuery(kind);
        if (!q.sql)
            return;
        const auto rows = cat.rows(QString::fromLatin1(q.sql), bound());
        if (rows.empty())
            return;
        c.sectionTitle(QString::fromLatin1(q.title) + name);
        c.textBlock(rows[0].text(0));
    }

    void code() {
        if (kind == ObjectKind::Procedure) {
            const Schema s = readOne([](ExtractKinds& k) { k.StoredProcedures = true; });
            if (s.procedures.empty())
                return;
            const Procedure& p = s.procedures.front();
            c.sectionTitle(QStringLiteral("Stored Procedure Code: ") + name);
            c.textBlock(script::procedureHeader(p, QStringLiteral("create"), s.defaultCharSet) +
                        kCrLf + QStringLiteral("as") + kCrLf + p.source);
        } else if (kind == ObjectKind::Trigger) {
            const Schema s = readOne([](ExtractKinds& k) { k.Triggers = true; });
            if (s.triggers.empty())
                return;
            const Trigger& t = s.triggers.front();
            c.sectionTitle(QStringLiteral("Trigger Code: ") + name);
            c.textBlock(script::triggerHeader(t) + kCrLf + t.source);
        }
    }

    ReportCanvas& c;
    CatalogueReader& cat;
    ObjectKind kind;
    QString name;
};

} // namespace

QString reportTitle(ObjectKind kind, const QString& name, ReportSection section) {
    switch (section) {
    case ReportSection::Whole:
        return kindWord(kind) + QLatin1Char(' ') + name;
    case ReportSection::Structure:
        return QStringLiteral("Structure for ") + name;
    case ReportSection::Constraints:
        return QStringLiteral("Constraints ") + name;
    case ReportSection::Indices:
        return QStringLiteral("Indices for ") + name;
    case ReportSection::Dependencies:
        return QStringLiteral("Dependencies for ") + name;
    case ReportSection::Triggers:
        return QStringLiteral("Triggers for ") + name;
    case ReportSection::Documentation:
        return QStringLiteral("Documentation for ") + name;
    case ReportSection::Code:
        return QStringLiteral("Code for ") + name;
    case ReportSection::Definition:
        return QStringLiteral("Definition for ") + name;
    }
    return name;
}

bool hasReportSection(ObjectKind kind, ReportSection section) {
    const auto sections = sectionsOf(kind);
    if (section == ReportSection::Whole)
        return !sections.empty();
    return std::find(sections.begin(), sections.end(), section) != sections.end();
}

void drawObjectReport(ReportCanvas& canvas, CatalogueReader& catalogue, ObjectKind kind,
                      const QString& name, ReportSection section) {
    const std::vector<ReportSection> sections =
        section == ReportSection::Whole ? sectionsOf(kind) : std::vector<ReportSection>{section};
    canvas.startDocument(reportTitle(kind, name, section));
    ObjectReport report(canvas, catalogue, kind, name);
    bool first = true;
    for (ReportSection s : sections) {
        if (!first)
            canvas.newPage();
        first = false;
        report.draw(s);
        canvas.footer();
    }
    canvas.finish();
}

} // namespace tarnwell
