#pragma once

#include "core/Workspace.h"

#include <QString>
#include <optional>

namespace tarnwell {

// The explorer's categories: the classic kinds 0..7, then Functions,
// Packages, Roles and Indices.
inline constexpr int kCategoryCount = 12;

// Kind of the category at a position of the tree (0 .. kCategoryCount - 1).
ObjectKind categoryKindAt(int position);
// Tree caption of a category ("Domains" ... "Indices"); "" for kinds without one.
QString categoryCaption(ObjectKind kind);
// Kind of a category caption (exact caption), none for other texts.
std::optional<ObjectKind> categoryKind(const QString& caption);
// Image index of the objects of a kind in the tree (Domains 6, Tables 2 ...).
int categoryImage(ObjectKind kind);
// The word of the drop confirmation ("domain", "table", ... "Generator").
QString dropWord(ObjectKind kind);
// Image of a relation list item: table 2, view 5, procedure 3.
int relationImage(ObjectKind kind);

} // namespace tarnwell
