/*
 * Turns termination signals into ordinary event-loop work. onSignal sends the signal number as one
 * byte into a socket pair, and a notifier owned by qApp calls handlePending, which saves the
 * changed texts before ending the program. The two ends and g_end are file-wide because a signal
 * handler receives no context. QCoreApplication must exist before installation.
 */
#include "core/TerminationSignals.h"

#include "core/RecoveryStore.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdlib>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace tarnwell {

#ifdef Q_OS_UNIX
namespace {

int g_pipe[2] = {-1, -1};
std::function<void(int)> g_end;

void onSignal(int signo) {
    const char byte = char(signo);
    // Nothing else is async-signal-safe here; a full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
}

void handlePending() {
    char byte = 0;
    if (::read(g_pipe[0], &byte, 1) != 1)
        return;
    recoveryStore().saveChanged();
    // The byte read back is the signal number: SIGTERM, 15, gives status 143.
    const int status = 128 + int(byte);
    if (g_end)
        g_end(status);
    else
        std::_Exit(status); // the engine's files survive this as they survive a kill
}

} // namespace

void installTerminationSignals(std::function<void(int status)> end) {
    g_end = std::move(end);
    if (g_pipe[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0)
        return;
    // The reader is in place before the handlers, so no signal finds an unconnected pair.
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { handlePending(); });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signo : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signo, &action, nullptr);
}
#else
void installTerminationSignals(std::function<void(int)>) {}
#endif

} // namespace tarnwell
