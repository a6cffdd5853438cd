/*
 * Supplies the word and operator lists that the SQL lexer looks its tokens up in. The keyword list
 * starts with the editor's own words and goes on with those Firebird keywords that are not among
 * them. Each list is built on its first use and then returned by reference, so later calls cost
 * nothing.
 */
#include "textedit/SqlKeywords.h"

#include "core/KeywordList.h"

namespace tarnwell {

namespace {

// The words the highlighter has always coloured; some (new, old, public,
// whenever) are no Firebird keywords but read as such in triggers and grants.
const QStringList& editorWords() {
    // New entries must be lower case, since the duplicate test in sqlHighlightKeywords() compares
    // letter by letter. Their order has no meaning.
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

} // namespace

const QStringList& sqlHighlightKeywords() {
    // Every Firebird 3 keyword, reserved or not, besides the editor's own.
    static const QStringList words = [] {
        QStringList all = editorWords();
        for (const QString& k : firebirdKeywords()) {
            const QString word = k.toLower();
            // Both sides are lower case here, so a keyword "SELECT" becomes "select", is found
            // among the editor's words and is not added again. The linear search runs only while
            // the list is being built.
            if (!all.contains(word))
                all.append(word);
        }
        return all;
    }();
    return words;
}

const QStringList& sqlMultiCharOperators() {
    // Each entry has two characters, and styleSqlText() compares exactly two bytes, so a longer
    // operator would need a change there too.
    static const QStringList ops = {"<>", ">=", "<=", "||"};
    return ops;
}

} // namespace tarnwell
