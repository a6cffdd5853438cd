#pragma once

#include "catalog/SchemaModel.h"

#include <QString>

namespace tarnwell {

// The texts of the package editor, from plain values.

// What the Header page opens with: "create or alter package name", "as" and the
// stored header source; CR LF throughout.
QString packageHeaderEditText(const Package& package);
// What the Body page opens with: "recreate package body name", "as" and the
// stored body source; "" for a package without a body.
QString packageBodyEditText(const Package& package);

// The texts a new package starts with.
QString newPackageHeaderText();
QString newPackageBodyText();

// The first words of a package text: a verb (create, alter, recreate,
// create or alter), "package", "body" on the Body page, the name.
struct PackageTextHead {
    bool valid = false;
    bool body = false;  // "package body"
    QString typedName;  // the name as typed
    QString storedName; // as the catalogue keeps it (upper case unless quoted)
    int verbStart = 0;  // 0-based position and length of the verb words
    int verbLength = 0;
};
PackageTextHead packageTextHead(const QString& text);

// The statement a compile runs for a page's text: its verb made "create or
// alter" on the Header page, "recreate" on the Body page, the rest as typed.
// The text as it is when its head is not valid.
QString packageCompileStatement(const QString& text);

// "The Package Name has changed. ..." for the name as typed.
QString packageRenameQuestion(const QString& typedName);

} // namespace tarnwell
