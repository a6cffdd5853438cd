/*
 * One fixed table gives each category kind its tree caption, its image index and the word used
 * when asking to drop an object. Lookups by kind check the range first and answer an empty string
 * or -1 outside it; the way back, from caption to kind, is a search through the same table.
 */
#include "explorer/ExplorerCategories.h"

namespace tarnwell {

namespace {
struct Category {
    const char* caption;
    int image;
    const char* dropWord;
};
// Indexed by ObjectKind 0..7. The UDF caption's spelling is the one users know.
const Category kCategories[kCategoryCount] = {
    {"Domains", 6, "domain"},       {"Tables", 2, "table"},
    {"Views", 5, "view"},           {"Stored Procedures", 3, "stored procedure"},
    {"Triggers", 4, "trigger"},     {"Generators", 8, "Generator"},
    {"Exceptions", 7, "exception"}, {"User Defined Funtions", 9, "UDF"},
};

bool isCategory(ObjectKind kind) {
    return int(kind) >= 0 && int(kind) < kCategoryCount;
}
} // namespace

QString categoryCaption(ObjectKind kind) {
    return isCategory(kind) ? QString::fromLatin1(kCategories[int(kind)].caption) : QString();
}

// The match is exact and case-sensitive, so a text that is no category caption, such as the root's
// "Database", gives nullopt.
std::optional<ObjectKind> categoryKind(const QString& caption) {
    for (int i = 0; i < kCategoryCount; ++i)
        if (caption == QLatin1String(kCategories[i].caption))
            return ObjectKind(i);
    return std::nullopt;
}

int categoryImage(ObjectKind kind) {
    return isCategory(kind) ? kCategories[int(kind)].image : -1;
}

QString dropWord(ObjectKind kind) {
    return isCategory(kind) ? QString::fromLatin1(kCategories[int(kind)].dropWord) : QString();
}

// The image numbers must agree with those in kCategories. Callers also test for >= 0 to learn
// whether a kind belongs in the relation list.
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
