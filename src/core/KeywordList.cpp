/*
 * Splits one literal into the completion words on the first call and returns the same list
 * afterwards.
 */
#include "core/KeywordList.h"

namespace tarnwell {

const QStringList& sqlKeywords() {
    // Adjacent pieces join into one literal, so each but the last must end in a space: without it
    // "count" and "create" would merge. A double space would add an empty word.
    static const QStringList words =
        QStringLiteral(
            "alter and any as asc avg begin both by cast char check connect constraint count "
            "create date decimal declare default delete desc distinct domain double drop else end "
            "exception execute exists external float for from grant group having in insert integer "
            "into is join key left like max min not null numeric of on only option or order outer "
            "position primary procedure public references restrict revoke select set smallint some "
            "sum table then to union update user varchar view when whenever where with if returns "
            "then variable suspend gen_id values active after before trigger do new old")
            .split(QLatin1Char(' '));
    return words;
}

} // namespace tarnwell
