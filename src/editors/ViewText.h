#pragma once

#include <QString>

namespace tarnwell {

// The texts of the view editor, from plain values.

// The text a new view starts with.
QString newViewText();

// The name a compiled view text gives its window: a quoted name as spelt, a
// bare one in lower case; "" when the text does not begin "create view name"
// or "alter view name".
QString viewShownName(const QString& text);
// The name the catalogue keeps for it (upper case unless quoted); "" as above.
QString viewStoredName(const QString& text);

// What Compile sends for a view text: for the open view (storedName) that
// exists, a "create view" text with its first word made "alter", so the
// view's dependants and description stay; anything else as typed.
QString viewCompileStatement(const QString& text, const QString& storedName, bool exists);

} // namespace tarnwell
