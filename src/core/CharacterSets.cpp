/*
 * Builds one fixed list of character set names on the first call and returns a reference to that
 * same list afterwards.
 */
#include "core/CharacterSets.h"

namespace tarnwell {

const QStringList& characterSetNames() {
    static const QStringList names = [] {
        // The empty entry is added on its own because the split yields only names: 1 + 22 makes
        // the 23 classic entries, so UTF8 lands at index 23.
        QStringList classic = {QString()};
        classic += QStringLiteral("ASCII CYRL DOS437 DOS850 DOS852 DOS857 DOS860 DOS861 DOS863 "
                                  "DOS865 EUCJ_0208 ISO8859_1 NEXT NONE OCTETS SJIS_0208 "
                                  "UNICODE_FSS WIN1250 WIN1251 WIN1252 WIN1253 WIN1254")
                       .split(QLatin1Char(' '));
        // The names Firebird 3 adds, in the engine's own order.
        const QStringList firebird =
            QStringLiteral("UTF8 DOS737 DOS775 DOS858 DOS862 DOS864 DOS866 DOS869 ISO8859_2 "
                           "ISO8859_3 ISO8859_4 ISO8859_5 ISO8859_6 ISO8859_7 ISO8859_8 "
                           "ISO8859_9 ISO8859_13 KSC_5601 BIG_5 GB_2312 WIN1255 WIN1256 WIN1257 "
                           "WIN1258 KOI8R KOI8U TIS620 GBK CP943C GB18030")
                .split(QLatin1Char(' '));
        return classic + firebird;
    }();
    return names;
}

} // namespace tarnwell
