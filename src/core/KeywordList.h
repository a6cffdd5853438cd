#pragma once

#include <QStringList>

namespace tarnwell {

// The 97 SQL keywords word completion offers, lower case, in their fixed order
// ("then" occurs twice).
const QStringList& sqlKeywords();

// Every keyword of Firebird 3 SQL, reserved or not, upper case, in
// alphabetical order (what the SQL highlighter colours).
const QStringList& firebirdKeywords();
// Whether word (any case) is one of Firebird 3's reserved words, which a bare
// identifier cannot be; its other keywords can.
bool isFirebirdReservedWord(const QString& word);

} // namespace tarnwell
