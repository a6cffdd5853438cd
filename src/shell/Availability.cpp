#include "shell/Availability.h"
#include "core/RegistryChanges.h"

#include <QAction>
#include <QActionGroup>
#include <QList>
#include <QMenu>
#include <QPointer>

namespace tarnwell {

namespace {

// A disabled action group keeps its actions disabled while remembering what
// their own setEnabled() calls asked for; enabling the group gives them that
// state back. One group per bound action, owned by the action.
class AvailabilityGuard : public QActionGroup {
public:
    AvailabilityGuard(QAction* action, std::function<bool()> available)
        : QActionGroup(action), action_(action), available_(std::move(available)),
          ownTip_(action->toolTip()) {
        setExclusionPolicy(ExclusionPolicy::None);
        addAction(action);
        guards().append(this);
    }
    ~AvailabilityGuard() override { guards().removeAll(this); }

    static QList<AvailabilityGuard*>& guards() {
        static QList<AvailabilityGuard*> list;
        return list;
    }

    void apply() {
        const bool on = available_();
        if (on == isEnabled() && checked_)
            return;
        checked_ = true;
        setEnabled(on);
        action_->setToolTip(on ? ownTip_ : notAvailableTip(ownTip_));
    }

    // Menus that hold the action ask again as they open.
    void followMenus() {
        for (QObject* o : action_->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(o)) {
                menu->setToolTipsVisible(true);
                connect(menu, &QMenu::aboutToShow, this, &AvailabilityGuard::apply,
                        Qt::UniqueConnection);
            }
    }

private:
    QAction* action_;
    std::function<bool()> available_;
    QString ownTip_;
    bool checked_ = false;
};

AvailabilityGuard* guardOf(const QAction* action) {
    for (AvailabilityGuard* g : AvailabilityGuard::guards())
        if (g->actions().contains(const_cast<QAction*>(action)))
            return g;
    return nullptr;
}

} // namespace

void bindAvailability(QAction* action, std::function<bool()> available) {
    // Bound actions follow the registries below the windows from the first binding on.
    static const bool listening = (setRegistryChangeListener(recheckAvailability), true);
    Q_UNUSED(listening);
    delete guardOf(action);
    auto* guard = new AvailabilityGuard(action, std::move(available));
    guard->followMenus();
    guard->apply();
}

bool isAvailable(const QAction* action) {
    const AvailabilityGuard* g = guardOf(action);
    return !g || g->isEnabled();
}

void recheckAvailability() {
    // A copy: applying may not change the list, but be safe against re-entry.
    const QList<AvailabilityGuard*> all = AvailabilityGuard::guards();
    for (AvailabilityGuard* g : all)
        g->apply();
}

QString notAvailableTip(const QString& tip) {
    const QString note = QStringLiteral("Not available yet");
    return tip.isEmpty() ? note : tip + QStringLiteral(" (not available yet)");
}

} // namespace tarnwell
