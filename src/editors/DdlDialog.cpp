/*
 * Keeps a dialog open until the statements made from its fields have gone through. accept() calls
 * the function stored by applyOnOk(), runs its statements in a modal execute dialog, then closes
 * or shows the failure text in lblRefusal. Without such a function, or with an empty list, it
 * closes at once.
 */
#include "editors/DdlDialog.h"

#include "sqledit/TfrmCompileSQL.h"

#include <QLabel>

namespace tarnwell {

DdlDialog::DdlDialog(IBDatabase* db, QWidget* parent) : QDialog(parent), m_db(db) {
    lblRefusal = new QLabel(this);
    lblRefusal->setObjectName(QStringLiteral("lblRefusal"));
    lblRefusal->setWordWrap(true);
    lblRefusal->setTextFormat(Qt::PlainText);
    lblRefusal->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblRefusal->setStyleSheet(QStringLiteral("color: #b00000;"));
    lblRefusal->setVisible(false);
}

void DdlDialog::applyOnOk(Statements statements) {
    m_statements = std::move(statements);
}

QString DdlDialog::refusal() const {
    // isHidden() tells whether the label itself was hidden; isVisible() would also be false while
    // the whole dialog is not on screen, and the message would be lost to the opener.
    return lblRefusal->isHidden() ? QString() : lblRefusal->text();
}

void DdlDialog::accept() {
    // Cleared on each OK, so a refused attempt leaves applied() false.
    m_applied = false;
    const QStringList statements = m_statements ? m_statements() : QStringList();
    if (!statements.isEmpty()) {
        TfrmCompileSQL compile(this, statements, m_db);
        if (compile.exec() != QDialog::Accepted) {
            // The message stays beside what the user typed, to correct it there.
            QString message = compile.failure();
            message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            lblRefusal->setText(message.isEmpty() ? QStringLiteral("The statement failed.")
                                                  : message);
            lblRefusal->setVisible(true);
            return;
        }
        m_applied = true;
    }
    lblRefusal->clear();
    lblRefusal->setVisible(false);
    QDialog::accept();
}

} // namespace tarnwell
