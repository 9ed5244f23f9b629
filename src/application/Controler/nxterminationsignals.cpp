#include "Controler/nxterminationsignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <cstddef>
#include <iterator>
#include <fcntl.h>
#include <unistd.h>

namespace NxControler {

namespace {
int l_g_terminationPipe[2] = {-1, -1};
// A service manager's stop, Ctrl+C, and the terminal closed under the program.
constexpr int l_g_terminationSignals[] = {SIGTERM, SIGINT, SIGHUP};
// What each signal did before the handlers came, given back when they go.
struct sigaction l_g_previousActions[std::size(l_g_terminationSignals)];

// A hang-up ignored at start is nohup's: the program is to outlive its terminal. SIGINT
// ignored at start is only a shell's background job, and stays a stop.
bool keptIgnored(int sig, struct sigaction const& previous)
{
    return sig == SIGHUP && previous.sa_handler == SIG_IGN;
}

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
    for (std::size_t i = 0; i < std::size(l_g_terminationSignals); ++i) {
        const int sig = l_g_terminationSignals[i];
        sigaction(sig, nullptr, &l_g_previousActions[i]);
        if (!keptIgnored(sig, l_g_previousActions[i]))
            sigaction(sig, &action, nullptr);
    }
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
    if (l_g_terminationPipe[0] >= 0) {
        for (std::size_t i = 0; i < std::size(l_g_terminationSignals); ++i)
            sigaction(l_g_terminationSignals[i], &l_g_previousActions[i], nullptr);
    }
    delete m_notifier;
    m_notifier = nullptr;
    for (int& fd : l_g_terminationPipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

} // namespace NxControler
