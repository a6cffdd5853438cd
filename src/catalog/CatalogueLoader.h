#pragma once

#include "catalog/CatalogueConsumer.h"
#include "core/Workspace.h"

#include <QString>
#include <QVector>

namespace tarnwell {

class CatalogueReader;
class CatalogueRow;

// One step of the catalogue load: the listing query of one kind of object.
struct CatalogueStep {
    QString label;    // "Retrieving Tables" (status text while the step runs)
    QString category; // tree category caption; empty for Field Names
    QString query;    // exact listing query
    QString column;   // the column read from each row
    ObjectKind kind;  // kind of the listed objects (Table for Field Names)
    bool counted;     // rows count as objects of the explorer
};

// The steps in load order. showSystem changes the table query and lets the
// Firebird 3 kinds (functions, packages, roles, indices) list system objects.
QVector<CatalogueStep> catalogueSteps(bool showSystem);
// The Packages step's query: each package, then the procedures and functions
// of every package (name, package, 0 package / 1 procedure / 2 function).
QString packageListing(bool showSystem);

// One object a listing row names.
struct ListedObject {
    QString name;  // as the catalogue stores it
    QString owner; // the table of an index, the package of a packaged routine
    ObjectKind kind;
};
// The object of a row of step (the Packages step's rows are packages or
// their procedures and functions).
ListedObject listedObject(const CatalogueStep& step, const CatalogueRow& row);
// The tree caption of an object: its name; an index as "TABLE.INDEX".
QString objectCaption(const ListedObject& object);
// The procedures, then the functions of a package, by name.
QVector<ListedObject> packageRoutines(CatalogueReader& reader, const QString& package);
// The table of an index ("" when there is no such index).
QString indexTable(CatalogueReader& reader, const QString& index);

// Runs every step through the connection's catalogue reader and hands each row
// to the consumer. Returns the number of objects (counted rows). A failing query
// throws EIBError; rows read before it have reached the consumer, and
// stepFinished is not called for the failed step.
int loadCatalogue(CatalogueReader& reader, const QVector<CatalogueStep>& steps,
                  CatalogueConsumer& consumer);
inline int loadCatalogue(CatalogueReader& reader, bool showSystem, CatalogueConsumer& consumer) {
    return loadCatalogue(reader, catalogueSteps(showSystem), consumer);
}

} // namespace tarnwell
