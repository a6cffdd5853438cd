/*
 * Turns stored packages into the texts of the editor pages, and page texts back into statements to
 * compile. On the way out a verb and head are put before the stored source. On the way back
 * packageTextHead() finds the verb that was typed, and packageCompileStatement() swaps just those
 * words. Nothing is kept between calls.
 */
#include "editors/PackageText.h"

#include "catalog/ScriptWriter.h"
#include "core/SqlQuoting.h"
#include "core/TextParser.h"

namespace tarnwell {

QString packageHeaderEditText(const Package& package) {
    return script::packageHeaderText(package, QStringLiteral("create or alter"));
}

QString packageBodyEditText(const Package& package) {
    return package.bodySource.isEmpty()
               ? QString()
               : script::packageBodyText(package, QStringLiteral("recreate"));
}

QString newPackageHeaderText() {
    // The name must stay the same as PackageEditor::kDefaultName, which LoadPackageText() puts
    // into ObjectName next to this text.
    return QStringLiteral("create or alter package new_package\r\nas\r\nbegin\r\n  procedure "
                          "hello;\r\nend\r\n");
}

QString newPackageBodyText() {
    // Implements the procedure declared in the header template, so the two texts have to be
    // changed together.
    return QStringLiteral("recreate package body new_package\r\nas\r\nbegin\r\n  procedure "
                          "hello\r\n  as\r\n  begin\r\n  end\r\nend\r\n");
}

PackageTextHead packageTextHead(const QString& text) {
    PackageTextHead head;
    if (text.isEmpty())
        return head;
    TTextParser parser(text);
    TToken first = parser.nextToken();
    QStringList verb;
    TToken token = first;
    TToken last = first;
    // Collects the words before "package", at most three, as "create or alter" is the longest
    // verb. last ends up on the final verb word. A text that starts with "package" leaves the list
    // empty and is turned down below.
    while (token.kind != tkEnd && token.text.toUpper() != QLatin1String("PACKAGE") &&
           verb.size() < 3) {
        verb << token.text.toUpper();
        last = token;
        token = parser.nextToken();
    }
    const QString words = verb.join(QLatin1Char(' '));
    if (token.text.toUpper() != QLatin1String("PACKAGE") ||
        (words != QLatin1String("CREATE") && words != QLatin1String("ALTER") &&
         words != QLatin1String("RECREATE") && words != QLatin1String("CREATE OR ALTER")))
        return head;
    TToken name = wholeName(text, parser.nextToken());
    if (name.text.toUpper() == QLatin1String("BODY")) {
        head.body = true;
        name = wholeName(text, parser.nextToken());
    }
    if (name.kind == tkEnd || name.text.isEmpty())
        return head;
    head.valid = true;
    // Token positions count from 1, string positions from 0. For "create or alter package p" the
    // last verb word starts at 11 and has 5 characters, so verbLength is 11 - 1 + 5 - 0 = 15.
    head.verbStart = first.start - 1;
    head.verbLength = last.start - 1 + last.length - head.verbStart;
    head.typedName = name.text;
    head.storedName = CatalogueName(name.text);
    return head;
}

QString packageCompileStatement(const QString& text) {
    const PackageTextHead head = packageTextHead(text);
    if (!head.valid)
        return text;
    QString statement = text;
    // For example, "alter package body p" becomes "recreate package body p": 5 characters are
    // replaced at position 0.
    return statement.replace(head.verbStart, head.verbLength,
                             head.body ? QStringLiteral("recreate")
                                       : QStringLiteral("create or alter"));
}

QString packageRenameQuestion(const QString& typedName) {
    return QStringLiteral("The Package Name has changed. Compiling this package will create a new "
                          "package with the name \"") +
           typedName + QStringLiteral("\". Are you sure you wish to do this?");
}

} // namespace tarnwell
