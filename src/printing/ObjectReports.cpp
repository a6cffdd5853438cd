/*
 * Prints a report on one database object as a series of sections on a ReportCanvas.
 * drawObjectReport chooses the sections, opens the document, has an ObjectReport draw each one on
 * a fresh page with a footer, and finishes the canvas. ObjectReport picks a method by section and,
 * for definitions and code, by the kind of object as well. Each section reads the catalogue for
 * itself when it is drawn; the sections share only the canvas, the catalogue, the kind and the
 * name, so nothing read for one is reused by another.
 */
#include "printing/ObjectReports.h"

#include "catalog/ObjectCatalogue.h"
#include "catalog/SchemaReader.h"
#include "catalog/ScriptWriter.h"
#include "catalog/SimpleObjectCatalogue.h"
#include "catalog/TableCatalogue.h"
#include "core/SqlQuoting.h"
#include "editors/SimpleObjectDdl.h"
#include "printing/ReportCanvas.h"

#include <algorithm>

namespace tarnwell {

namespace {

using Columns = std::vector<ReportCanvas::TableColumn>;
const QString kCrLf = QStringLiteral("\r\n");

// Supplies the first word of a whole report's title. It covers the same eight kinds as sectionsOf,
// so a kind added there needs a word here too; otherwise its title would start with a bare space.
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
    // A kind that reaches the default has no sections, and that is how hasReportSection knows it
    // does not print. Domains have no Documentation entry because their definition already
    // includes the description.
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

// The title of a kind's documentation section; null for kinds without one.
const char* documentationTitle(ObjectKind kind) {
    // Has to cover the kinds for which sectionsOf lists Documentation, since documentation() draws
    // nothing when the title is null.
    switch (kind) {
    case ObjectKind::Table:
        return "Documentation for Table: ";
    case ObjectKind::View:
        return "Documentation for View: ";
    case ObjectKind::Procedure:
        return "Stored Procedure Documentation: ";
    case ObjectKind::Exception:
        return "Documentation for Exception: ";
    case ObjectKind::Trigger:
        return "Documentation for Trigger: ";
    case ObjectKind::Function:
        return "Documentation for UDF: ";
    default:
        return nullptr;
    }
}

// Draws single sections of one object. The canvas and the catalogue are held by reference and must
// outlive it; page breaks, footers and the start and end of the document are left to
// drawObjectReport.
class ObjectReport {
public:
    ObjectReport(ReportCanvas& canvas, CatalogueReader& catalogue, ObjectKind objectKind,
                 const QString& objectName)
        : c(canvas), cat(catalogue), kind(objectKind), name(objectName) {}

    // Does not check that the kind has the section. Whole draws nothing here because
    // drawObjectReport has already expanded it into single sections. With no default case, a
    // compiler can warn when a new section lacks one.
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
    // Meant for the sections that tables and views share: every kind other than View comes out as
    // "Table".
    QString relationWord() const {
        return kind == ObjectKind::View ? QStringLiteral("View") : QStringLiteral("Table");
    }
    // Reads just the named object. pick turns on the kinds to look for in a fresh ExtractKinds,
    // whose switches all start off. A plain function pointer is enough because the lambdas passed
    // in capture nothing. The lists in the result may be empty, so callers must test them before
    // using front().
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
        // Tested before the title is drawn, so a domain that is not found leaves the section blank
        // instead of showing headings without content.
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
        // The flag and the label run in opposite directions: notNull set prints "Nullable :
        // False". The validation source follows under the same heading.
        c.textBlock(d.notNull ? QStringLiteral("Nullable : False")
                              : QStringLiteral("Nullable : True"));
        c.textBlock(d.validationSource);
    }

    void exceptionDefinition() {
        // A missing optional means there is nothing to draw, while an empty message text still
        // prints the section.
        const std::optional<QString> message = readExceptionMessage(cat, name);
        if (!message)
            return;
        c.sectionTitle(QStringLiteral("Exception : ") + name);
        // The text needs just the name and the message; the third member is left at its default
        // value.
        c.textBlock(script::exceptionText({name, *message, {}}));
    }

    void functionDefinition() {
        // The one UDFs switch can fill two lists, storedFunctions and functions. The first is
        // tried first and returns early, so the entry point and library lines appear for external
        // functions only.
        const Schema s = readOne([](ExtractKinds& k) { k.UDFs = true; });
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
        // The return argument sits in the same list as the inputs and is told apart by position.
        // With returnArgument 2 and positions 1, 2 and 3, argument 2 is printed under the details
        // and 1 and 3 go into the input table below. If no position matches, the text stays empty
        // and every argument counts as an input.
        for (const FunctionArgument& a : f.arguments)
            if (a.position == f.returnArgument)
                returned = script::argumentTypeText(a.type, s.defaultCharSet) + QLatin1Char(' ') +
                           script::mechanismName(a.mechanism);
        // The labels are padded to 16 characters before the colon so that the values line up in a
        // fixed-pitch font; keep that width when adding a line.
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
                c.tableRow(columns, {script::argumentTypeText(a.type, s.defaultCharSet),
                                     script::mechanismName(a.mechanism)});
    }

    void generatorValue() {
        // Read before the title is drawn, so an error thrown by the read leaves no title behind.
        const QString value = QString::number(readGeneratorValue(cat, name));
        c.sectionTitle(QStringLiteral("Generator : ") + name);
        c.textBlock(QStringLiteral("Current Value: ") + value);
    }

    void structure() {
        // Both switches are on so that one read serves tables and views alike; the kind decides
        // only the wording and the parts that differ.
        const Schema s = readOne([](ExtractKinds& k) { k.Tables = k.Views = true; });
        const bool view = kind == ObjectKind::View;
        c.sectionTitle(relationWord() + QStringLiteral(" Structure: ") + name);
        // Cells are passed to tableRow in the order of these columns, so a change here needs the
        // same change in the row below.
        const Columns columns = {{QStringLiteral("Column Name"), 0},
                                 {QStringLiteral("Type"), 0.3},
                                 {QStringLiteral("Domain"), 0.6},
                                 {QStringLiteral("Nullable"), 0.85}};
        c.tableHeading(columns);
        // Static and of the same type as the other choices, so that the conditional yields a
        // reference to an existing vector: nothing is copied and nothing dangles.
        static const std::vector<Column> none;
        // Takes the table's columns if a table was found, else the view's, else the empty list,
        // which leaves the headings without rows.
        const std::vector<Column>& read = !s.tables.empty()  ? s.tables.front().columns
                                          : !s.views.empty() ? s.views.front().columns
                                                             : none;
        for (const Column& col : read) {
            c.tableRow(columns, {col.name, script::typeText(col.type, s.defaultCharSet).toUpper(),
                                 col.source,
                                 col.nullable ? QStringLiteral("True") : QStringLiteral("False")});
            // Each table column is followed by its description and a gap. View rows stay together,
            // and the view's source comes after them.
            if (!view) {
                c.textBlock(col.description);
                c.emptyLine();
            }
        }
        if (view) {
            c.emptyLine();
            c.subHeading(QStringLiteral("View Source"));
            // Needs its own empty test, because this section does not return early when the view
            // is not found.
            c.textBlock(s.views.empty() ? QString() : s.views.front().source);
        }
    }

    void constraints() {
        c.sectionTitle(QStringLiteral("Constraints on Table: ") + name);
        const Columns columns = {{QStringLiteral("Constraint Name"), 0},
                                 {QStringLiteral("Type"), 0.25},
                                 {QStringLiteral("On Field"), 0.42},
                                 {QStringLiteral("FK Table"), 0.67},
                                 {QStringLiteral("FK Field"), 0.84}};
        // Title and headings go out before the catalogue is read, so a table without constraints
        // still gets a page with an empty grid. The index, dependency and trigger sections work
        // the same way.
        c.tableHeading(columns);
        for (const TableConstraintRow& r : readTableConstraints(cat, name))
            c.tableRow(columns, {r.name, r.type, r.onField, r.fkTable, r.fkField});
    }

    void indices() {
        c.sectionTitle(QStringLiteral("Indices on Table: ") + name);
        const Columns columns = {{QStringLiteral("Index Name"), 0},
                                 {QStringLiteral("On Field"), 0.35},
                                 {QStringLiteral("Unique"), 0.7},
                                 {QStringLiteral("Active"), 0.85}};
        c.tableHeading(columns);
        // Rows are printed in the order the reader returns them; nothing is sorted here.
        for (const TableIndexRow& r : readTableIndices(cat, name))
            c.tableRow(columns,
                       {r.name, r.onField, r.unique ? QStringLiteral("Yes") : QStringLiteral("No"),
                        r.active ? QStringLiteral("Yes") : QStringLiteral("No")});
    }

    void dependencies() {
        c.sectionTitle(QStringLiteral("Dependencies on ") + relationWord() + QStringLiteral(": ") +
                       name);
        const Columns columns = {{QStringLiteral("Dependent"), 0}, {QStringLiteral("Field"), 0.5}};
        c.tableHeading(columns);
        for (const Dependent& d : readDependents(cat, name))
            c.tableRow(columns, {d.name, d.field});
    }

    void triggers() {
        c.sectionTitle(QStringLiteral("Triggers attached to ") + relationWord() +
                       QStringLiteral(": ") + name);
        const Columns columns = {{QStringLiteral("Trigger Name"), 0},
                                 {QStringLiteral("Type"), 0.45},
                                 {QStringLiteral("Position"), 0.8}};
        c.tableHeading(columns);
        // The event text is trimmed because it stands alone in a cell here, where outer blanks
        // would only shift it.
        for (const PositionedTrigger& t : readTriggerFiringOrder(cat, name))
            c.tableRow(columns, {t.name, script::triggerEventText(t.type).trimmed(), t.position});
    }

    // The stored description, if the object exists.
    void documentation() {
        const char* title = documentationTitle(kind);
        if (!title)
            return;
        // A missing optional skips the section, title included; an empty description still prints
        // the title.
        const std::optional<QString> description = findDescription(cat, kind, name);
        if (!description)
            return;
        c.sectionTitle(QString::fromLatin1(title) + name);
        c.textBlock(*description);
    }

    // Draws something for procedures and triggers only. An object that is not found leaves the
    // section blank, without a title.
    void code() {
        if (kind == ObjectKind::Procedure) {
            const Schema s = readOne([](ExtractKinds& k) { k.StoredProcedures = true; });
            if (s.procedures.empty())
                return;
            const Procedure& p = s.procedures.front();
            c.sectionTitle(QStringLiteral("Stored Procedure Code: ") + name);
            // Rebuilds the statement from the header, an "as" on a line of its own and the stored
            // body. The trigger branch joins header and source directly, without adding that line.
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

// Names the document, not the heading on the page: for the triggers of table EMP this gives
// "Triggers for EMP", while the section itself is headed "Triggers attached to Table: EMP". The
// final return serves only a value without a case.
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
    // Whole is never in a kind's own list, so it is answered separately: a domain has Whole and
    // Definition but not Indices.
    if (section == ReportSection::Whole)
        return !sections.empty();
    return std::find(sections.begin(), sections.end(), section) != sections.end();
}

void drawObjectReport(ReportCanvas& canvas, CatalogueReader& catalogue, ObjectKind kind,
                      const QString& name, ReportSection section) {
    // A single section is taken as given, without asking hasReportSection, so callers should ask
    // first. Whole on a kind without sections gives a document with a title and no section drawn.
    const std::vector<ReportSection> sections =
        section == ReportSection::Whole ? sectionsOf(kind) : std::vector<ReportSection>{section};
    canvas.startDocument(reportTitle(kind, name, section));
    ObjectReport report(canvas, catalogue, kind, name);
    bool first = true;
    for (ReportSection s : sections) {
        // The break comes before every section but the first, so no empty page is left at either
        // end: the six sections of a table need five breaks here.
        if (!first)
            canvas.newPage();
        first = false;
        report.draw(s);
        // Drawn before the next newPage, while the section's last page is still the current one.
        canvas.footer();
    }
    // Not reached when a section throws: the document is then left unfinished, and the caller has
    // to deal with the canvas.
    canvas.finish();
}

} // namespace tarnwell
