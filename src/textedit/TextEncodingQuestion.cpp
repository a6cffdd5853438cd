/*
 * Picks the encoding for saving a text: UTF-8 passes straight through, otherwise the user gets one
 * of two questions, depending on whether the old encoding can hold the text. An empty result means
 * that nothing is to be saved.
 */
#include "textedit/TextEncodingQuestion.h"

#include <QFileInfo>
#include <QMessageBox>

namespace tarnwell {

std::optional<TextEncoding> chooseSaveEncoding(QWidget* parent, const QString& fileName,
                                               const QString& text, const TextEncoding& readIn) {
    if (readIn.isUtf8())
        return readIn;
    const QString name = QFileInfo(fileName).fileName();
    // A trial run: only its success counts here, the encoded bytes are dropped.
    if (!encodeText(text, readIn)) {
        const auto answer = QMessageBox::question(
            parent, QStringLiteral("Confirm"),
            QStringLiteral(
                "The text holds characters that %1 cannot hold. Save it to \"%2\" as UTF-8?")
                .arg(readIn.name, name),
            QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer != QMessageBox::Yes)
            return std::nullopt;
        // A default-constructed TextEncoding stands for UTF-8.
        return TextEncoding{};
    }
    // Both values go into one arg() call, so a "%1" inside the file name is not replaced in turn.
    const auto answer = QMessageBox::question(
        parent, QStringLiteral("Confirm"),
        QStringLiteral("The text was read as %1. Save it to \"%2\" as %1?\n\n"
                       "No saves it as UTF-8.")
            .arg(readIn.name, name),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        return readIn;
    if (answer == QMessageBox::No)
        return TextEncoding{};
    return std::nullopt;
}

} // namespace tarnwell
