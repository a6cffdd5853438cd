#pragma once

#include "core/Workspace.h"

#include <QDialog>
#include <QList>

class QListWidget;

namespace tarnwell {

// One entry of the New Metadata Object list: its caption, picture and the
// kind of editor it opens.
struct NewObjectEntry {
    QString caption;
    int picture;
    ObjectKind kind;
};
// The entries in the order the dialog lists them: the eight classic kinds,
// then Function, Package and Role.
const QList<NewObjectEntry>& newObjectEntries();

// File > New...: asks which kind of object to create.
class TfrmNewObject : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNewObject(QWidget* parent = nullptr);

    // The kind of the chosen entry; valid after the dialog was accepted.
    ObjectKind kind() const { return m_kind; }
    QString caption() const { return m_caption; }

    QListWidget* lvObjects;

public Q_SLOTS:
    // OK, a double-click or Enter: refused while no entry is selected.
    void accept() override;

private:
    ObjectKind m_kind = ObjectKind::Table;
    QString m_caption;
};

// The command: runs the dialog and opens an empty editor of the chosen kind
// through the editor openers; a kind without an editor yet opens nothing and
// says so.
void New2Click(QWidget* parent);

} // namespace tarnwell
