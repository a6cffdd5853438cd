#pragma once

#include <QString>
#include <functional>

class QAction;

namespace tarnwell {

// Commands whose behaviour another subsystem provides (a command handler, a
// window factory, an editor opener, a printer, a drop runner ...) stay
// disabled until that behaviour is registered, so no enabled item does
// nothing.
//
// bindAvailability() keeps the action disabled, its tool tip saying it is not
// available yet, while available() is false, whatever the action's own
// enabling rule sets; once it is true the action shows the state its rule last
// set. available() is asked again whenever a registry changes
// (recheckAvailability()) and each time a menu holding the action opens, so it
// may depend on a selection.
void bindAvailability(QAction* action, std::function<bool()> available);

// Whether the action's behaviour is available (true for unbound actions).
bool isAvailable(const QAction* action);

// The registries call this after a registration changes.
void recheckAvailability();

// The tool tip of an unavailable item whose own tip is tip.
QString notAvailableTip(const QString& tip);

} // namespace tarnwell
