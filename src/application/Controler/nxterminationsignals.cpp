#include "Controler/nxterminationsignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
struct sigaction l_g_previousAlarm;
bool l_g_alarmCaught = false;
// The power-off a stop asks for is given this long; 0 gives it for ever.
volatile sig_atomic_t l_g_powerOffBound = 0;
volatile sig_atomic_t l_g_powerOffWatched = 0;
char l_g_overdueLine[160];

// A hang-up ignored at start is nohup's: the program is to outlive its terminal. SIGINT
// ignored at start is only a shell's background job, and stays a stop.
bool keptIgnored(int sig, struct sigaction const& previous)
{
    return sig == SIGHUP && previous.sa_handler == SIG_IGN;
}

// Async-signal-safe: one byte into the pipe, and the first stop starts the power-off's clock.
void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(l_g_terminationPipe[1], &byte, 1);
    if (l_g_powerOffWatched == 0 && l_g_powerOffBound > 0) {
        l_g_powerOffWatched = 1;
        ::alarm(unsigned(l_g_powerOffBound));
    }
}

// A power-off that has not ended by then never will (the GUI thread no longer runs): the
// program ends, saying so, rather than ignore every further stop.
void onPowerOffOverdue(int)
{
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, l_g_overdueLine, std::strlen(l_g_overdueLine));
    ::signal(SIGABRT, SIG_DFL);
    std::abort();
}
} // namespace

void NxTerminationSignals::install(unsigned powerOffBoundSeconds)
{
    std::snprintf(l_g_overdueLine, sizeof l_g_overdueLine,
                  "the ordered power-off asked by a stop signal did not end within %u s: the program ends\n",
                  powerOffBoundSeconds);
    l_g_powerOffBound = sig_atomic_t(powerOffBoundSeconds);
    if (!l_g_alarmCaught) {
        struct sigaction overdue {};
        overdue.sa_handler = onPowerOffOverdue;
        sigemptyset(&overdue.sa_mask);
        sigaction(SIGALRM, &overdue, &l_g_previousAlarm);
        l_g_alarmCaught = true;
    }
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
    if (!l_g_alarmCaught)
        install();
    else
        install(unsigned(l_g_powerOffBound));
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
    // The power-off is over: nothing is watched any longer.
    ::alarm(0);
    l_g_powerOffWatched = 0;
    if (l_g_alarmCaught) {
        sigaction(SIGALRM, &l_g_previousAlarm, nullptr);
        l_g_alarmCaught = false;
    }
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
