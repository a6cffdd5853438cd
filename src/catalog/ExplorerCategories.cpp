/*
 * Keeps the explorer's categories in one table and answers questions about them by searching it.
 * The row order is the tree order, so a position is a plain index, while lookups by kind or
 * caption walk the rows. A kind without a row gives "" or -1 rather than an error.
 */
#include "catalog/ExplorerCategories.h"

namespace tarnwell {

namespace {
struct Category {
    ObjectKind kind;
    const char* caption;
    int image;
    const char* dropWord;
};
// In tree order: the eight classic kinds, then the Firebird 3 ones. The UDF
// caption's spelling is the one users know.
const Category kCategories[kCategoryCount] = {
    {ObjectKind::Domain, "Domains", 6, "domain"},
    {ObjectKind::Table, "Tables", 2, "table"},
    {ObjectKind::View, "Views", 5, "view"},
    {ObjectKind::Procedure, "Stored Procedures", 3, "stored procedure"},
    {ObjectKind::Trigger, "Triggers", 4, "trigger"},
    {ObjectKind::Generator, "Generators", 8, "Generator"},
    {ObjectKind::Exception, "Exceptions", 7, "exception"},
    {ObjectKind::Function, "User Defined Funtions", 9, "UDF"},
    {ObjectKind::PsqlFunction, "Functions", 11, "function"},
    {ObjectKind::Package, "Packages", 12, "package"},
    {ObjectKind::Role, "Roles", 13, "role"},
    {ObjectKind::Index, "Indices", 10, "index"},
};

// Null for a kind that has no row, such as TableColumn; callers must test it before reading a
// member.
const Category* categoryOf(ObjectKind kind) {
    for (const Category& c : kCategories)
        if (c.kind == kind)
            return &c;
    return nullptr;
}
} // namespace

// The position is not checked, so callers must stay within 0 to 11; 8, for example, gives
// PsqlFunction.
ObjectKind categoryKindAt(int position) {
    return kCategories[position].kind;
}

QString categoryCaption(ObjectKind kind) {
    const Category* c = categoryOf(kind);
    return c ? QString::fromLatin1(c->caption) : QString();
}

// The match is case-sensitive and covers the whole caption: "Tables" gives Table, "tables" gives
// none.
std::optional<ObjectKind> categoryKind(const QString& caption) {
    for (const Category& c : kCategories)
        if (caption == QLatin1String(c.caption))
            return c.kind;
    return std::nullopt;
}

int categoryImage(ObjectKind kind) {
    const Category* c = categoryOf(kind);
    return c ? c->image : -1;
}

QString dropWord(ObjectKind kind) {
    const Category* c = categoryOf(kind);
    return c ? QString::fromLatin1(c->dropWord) : QString();
}

// Repeats the table's image numbers for just three kinds, so change both together. Domain gives -1
// here but 6 from categoryImage.
int relationImage(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Table:
        return 2;
    case ObjectKind::View:
        return 5;
    case ObjectKind::Procedure:
        return 3;
    default:
        return -1;
    }
}

} // namespace tarnwell
