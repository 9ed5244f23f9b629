#include "Controler/nxterminationsignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace NxControler {

namespace {
int l_g_terminationPipe[2] = {-1, -1};
// A service manager's stop, Ctrl+C, and the terminal closed under the program.
constexpr int l_g_terminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Async-signal-safe: one byte into the pipe.
void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(l_g_terminationPipe[1], &byte, 1);
}
} // namespace

void NxTerminationSignals::install()
{
    if (l_g_terminationPipe[0] >= 0 || ::pipe2(l_g_terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int sig : l_g_terminationSignals)
        sigaction(sig, &action, nullptr);
}

NxTerminationSignals::NxTerminationSignals(QObject* parent) : QObject(parent)
{
    install();
    if (l_g_terminationPipe[0] < 0)
        return;
    // A byte already in the pipe makes the notifier fire at the first pass of the event loop.
    m_notifier = new QSocketNotifier(l_g_terminationPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(l_g_terminationPipe[0], bytes, sizeof bytes) > 0) {
        }
        emit terminationRequested();
    });
}

NxTerminationSignals::~NxTerminationSignals()
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int sig : l_g_terminationSignals)
        sigaction(sig, &action, nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    for (int& fd : l_g_terminationPipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

} // namespace NxControler
