/*
 * Builds a page for the relation an editor has open, from the editor's database and ObjectName,
 * and adds it to that editor under a caption. The trigger page also passes the triggers it asks
 * for to the opener registered for triggers.
 */
#include "editors/RelationPages.h"

#include "core/EditorOpeners.h"
#include "editors/DataViewPage.h"
#include "editors/ObjectEditor.h"
#include "editors/TriggerTreePage.h"

namespace tarnwell {

TriggerTreePage* addTriggerViewPage(ObjectEditor* editor) {
    auto* page = new TriggerTreePage(nullptr, editor->database(), editor->ObjectName);
    page->setObjectName(QStringLiteral("tsTriggerView"));
    // The editor is the context object, so the connection ends when either the page or the editor
    // is destroyed.
    QObject::connect(page, &TriggerTreePage::openTrigger, editor, [](const QString& trigger) {
        openObjectEditor(ObjectKind::Trigger, trigger);
    });
    editor->addOtherPage(QStringLiteral("Trigger View"), page);
    return page;
}

DataViewPage* addDataViewPage(ObjectEditor* editor) {
    auto* page = new DataViewPage(nullptr, editor->database(), editor->ObjectName);
    page->setObjectName(QStringLiteral("tsData"));
    editor->addOtherPage(QStringLiteral("Data View"), page);
    return page;
}

} // namespace tarnwell
