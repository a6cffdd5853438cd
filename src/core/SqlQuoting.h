#pragma once

#include <QString>

namespace tarnwell {

// An identifier for generated SQL: a plain upper-case name (A-Z first, then A-Z, 0-9,
// _ and $) that is not a reserved word stays bare; anything else is double-quoted
// with inner double quotes doubled ("Order Lines", "select", "a""b").
QString QuoteIdentifier(const QString& name);

// The catalogue name of a name the user typed for a new object: a plain identifier
// (a letter, then letters, digits, _ and $) upper-cased as the server stores it; a
// name in double quotes without them (inner "" read as "); anything else as typed.
// Surrounding blanks are dropped.
QString CatalogueName(const QString& typed);

// A string literal: single-quoted with inner single quotes doubled.
QString QuoteString(const QString& text);

// Text for inside a /* */ comment: every "*/" broken up as "* /", so no name or value
// can end the comment early and turn the rest into statements.
QString CommentSafe(QString text);

// True when name is a reserved word of Firebird 3 SQL (case-insensitive).
bool IsReservedWord(const QString& name);

} // namespace tarnwell
