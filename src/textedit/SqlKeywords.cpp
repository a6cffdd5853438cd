#include "textedit/SqlKeywords.h"

namespace tarnwell {

const QStringList& sqlHighlightKeywords() {
    static const QStringList words = {
        "active",   "after",      "alter",      "and",      "any",       "as",      "asc",
        "avg",      "before",     "begin",      "both",     "by",        "cast",    "char",
        "check",    "connect",    "constraint", "count",    "create",    "date",    "decimal",
        "declare",  "default",    "delete",     "desc",     "distinct",  "do",      "domain",
        "double",   "drop",       "else",       "end",      "exception", "execute", "exists",
        "external", "float",      "for",        "from",     "gen_id",    "grant",   "group",
        "having",   "if",         "in",         "insert",   "integer",   "into",    "is",
        "join",     "key",        "left",       "like",     "max",       "min",     "new",
        "not",      "null",       "numeric",    "of",       "old",       "on",      "only",
        "option",   "or",         "order",      "outer",    "position",  "primary", "procedure",
        "public",   "references", "restrict",   "returns",  "revoke",    "select",  "set",
        "smallint", "some",       "sum",        "suspend",  "table",     "then",    "to",
        "trigger",  "union",      "update",     "user",     "varchar",   "view",    "when",
        "whenever", "where",      "with",       "variable", "values",
    };
    return words;
}

const QStringList& sqlMultiCharOperators() {
    static const QStringList ops = {"<>", ">=", "<=", "||"};
    return ops;
}

} // namespace tarnwell
