/*
 * Runs a thread that sleeps in poll() on the SoC event handles and a stop descriptor. The
 * constructor prepares the key table, the handles and the initial key state before starting the
 * thread, which then uses them without a lock. Each event is acknowledged by a read and passed to
 * its handler, and results leave the thread as posted events or queued calls. Key reads go through
 * m_scan, whose answer also decides whether the next poll has a time limit. The destructor sets
 * the stop flag, wakes the thread and joins it.
 */
#include "Controler/nxinterruptmanager.h"

#include "Acquisition/nxacqconfig.h"
#include "Common/nxevent.h"
#include "Common/nxlog.h"
#include "Context/Device/nxcontextdevice.h"
#include "SystemLog/nxsystemloglib.h"
#include "nxsocmanager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

void logError(log4cplus::Logger const& logger, const char* text)
{
    NX_ERROR(logger, "{}", text);
    NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, text);
}

int64_t monotonicMs()
{
    // The clock starts on the first call, so times begin near 0 and are never negative, which
    // keeps them apart from the scanner's -1 for an invalid timer.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}
} // namespace

NxInterruptManager::NxInterruptManager(QObject* contextManager, QObject* keyboardManager, QObject* parent)
    : NxInterruptManager(contextManager, keyboardManager, Options(), parent)
{
}

NxInterruptManager::NxInterruptManager(QObject* contextManager, QObject* keyboardManager, Options options,
                                       QObject* parent)
    : QThread(parent), m_contextManager(contextManager), m_keyboardManager(keyboardManager),
      m_options(std::move(options)), m_logger(NX_LOGGER("NxInterruptManager"))
{
    const uint16_t model = m_options.model ? m_options.model : NxCtx::NxContextDevice::GetModel();
    NxKeyboard::po_g_keyboardMapping =
        model == MODEL_BLIND ? NxKeyboard::to_g_keyboardMappingBlind : NxKeyboard::to_g_keyboardMappingStandard;
    // m_scan was built in the member initialisation with the table pointer of that moment; it is
    // rebuilt now that the model's table is chosen.
    m_scan = NxInterruptKeyScan(NxKeyboard::po_g_keyboardMapping);

    // Handles taken and acknowledged before the key register is read, so that a change
    // after that read is still pending when the loop starts polling.
    for (int i = 0; i < SOURCE_COUNT; ++i) {
        // The index is the event number itself, which lets run() switch on the position in the
        // array.
        m_handles[i] = NxSocManager::getSoCEventHandler(e_eventsoc(i));
        char ack[2];
        if (m_handles[i] >= 0) [[maybe_unused]]
            const ssize_t n = ::read(m_handles[i], ack, sizeof ack);
    }
    uint32_t keys = 0;
    if (readKeyRegister(&keys) == 0)
        m_scan.setInitialState(keys);
    else
        logError(m_logger, "NxSocManager::getSoCRegister() failed");

    m_stopFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Comes last: run() may begin at once and reads the handles, the scanner and the stop
    // descriptor.
    start(QThread::InheritPriority);
}

NxInterruptManager::~NxInterruptManager()
{
    // The flag is set before the wake-up, so the woken thread finds it. Nothing reads the eventfd,
    // so it stays readable and ends a poll in run() as well as one in pause().
    m_stopping = true;
    if (m_stopFd >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_stopFd, &one, sizeof one);
    }
    // Joined before the descriptor is closed, as the thread may still be polling it.
    wait();
    if (m_stopFd >= 0)
        ::close(m_stopFd);
}

int NxInterruptManager::readKeyRegister(uint32_t* value)
{
    if (m_options.readKeys)
        return m_options.readKeys(value);
    unsigned int word = 0;
    const int rc = NxAcquisition::NxAcqConfig::readRegisterFromFpga(KEY_REGISTER_IDENT, &word);
    *value = word;
    return rc;
}

bool NxInterruptManager::pause(int ms)
{
    // Polling the stop descriptor gives a sleep that a stop request cuts short. The flag, not
    // poll's result, decides the answer.
    pollfd stop{m_stopFd, POLLIN, 0};
    if (m_stopFd < 0) {
        QThread::msleep(ulong(ms));
        return !m_stopping;
    }
    while (::poll(&stop, 1, ms) < 0 && errno == EINTR) {
    }
    return !m_stopping;
}

void NxInterruptManager::run()
{
    pollfd fds[SOURCE_COUNT + 1];
    for (int i = 0; i < SOURCE_COUNT; ++i)
        fds[i] = {m_handles[i], POLLPRI, 0};
    // The stop request; negative descriptors are ignored by poll.
    fds[SOURCE_COUNT] = {m_stopFd, POLLIN, 0};

    // -1 waits without limit; a time limit is set only after a keyboard event that gave no action.
    int timeout = -1;
    while (!m_stopping) {
        for (auto& f : fds)
            f.revents = 0;
        const int rc = ::poll(fds, SOURCE_COUNT + 1, timeout);
        if (m_stopping)
            break;
        // Time limit reached: the keys are read again with no new event. A key with a long press
        // held since the last read is found down after about 5000 ms, past the 1000 ms limit, and
        // gives its long key.
        if (rc == 0) {
            manageKeyboardInterrupt();
            timeout = -1;
            continue;
        }
        if (rc < 0) {
            if (errno != EINTR)
                logError(m_logger, "NxInterruptManager::run() failed");
            continue;
        }
        for (int i = 0; i < SOURCE_COUNT && !m_stopping; ++i) {
            if (!(fds[i].revents & POLLPRI))
                continue;
            char ack[2];
            // Acknowledged before the handler runs, so a change during the handling raises a new
            // event instead of being lost.
            [[maybe_unused]] const ssize_t n = ::read(fds[i].fd, ack, sizeof ack);
            switch (i) {
            case EVENT_KEYBOARD:
                timeout = manageKeyboardInterrupt() ? IDLE_POLL_MS : -1;
                break;
            case EVENT_HPS_FAILURE:
                manageHpsKoInterrupt();
                break;
            case EVENT_FIFO_FULL:
                manageFifoFullInterrupt();
                break;
            case EVENT_FIFO_ALERT:
                manageFifoAlertInterrupt();
                break;
            case EVENT_SENSORS:
                manageSensorsInterrupt();
                break;
            default:
                break;
            }
        }
    }
}

// True asks run() for another read after IDLE_POLL_MS: either the register could not be read or
// the scan gave nothing, as when a key with a long press has just gone down.
bool NxInterruptManager::manageKeyboardInterrupt()
{
    uint32_t value = 0;
    if (readKeyRegister(&value) != 0) {
        logError(m_logger, "NxSocManager::getSoCRegister() failed");
        return true;
    }
    const auto actions = m_scan.scan(value, monotonicMs());
    for (size_t i = 0; i < actions.size(); ++i) {
        // Waits between actions but not before the first, so a press and its release are posted
        // about 200 ms apart. A stop during the wait drops the remaining actions.
        if (i > 0 && !pause(POST_SPACING_MS))
            break;
        NX_DEBUG(m_logger, "key {} {}", actions[i].type == QEvent::KeyPress ? "pressed" : "released",
                 int(actions[i].key));
        // The scan above runs even without a receiver, so the key state stays current. postEvent()
        // takes ownership of the event.
        if (m_keyboardManager)
            QCoreApplication::postEvent(
                m_keyboardManager, new QKeyEvent(actions[i].type, actions[i].key, Qt::NoModifier, QString(), false, 1));
    }
    return actions.empty();
}

void NxInterruptManager::manageHpsKoInterrupt()
{
    NX_WARN(m_logger, "HPS link failure reported");
    if (!m_options.hpsFailure)
        return;
    // The receiver decides which thread runs the callback; without a context manager it is the
    // application object's thread.
    QObject* context = m_contextManager ? m_contextManager : QCoreApplication::instance();
    if (context)
        QMetaObject::invokeMethod(context, m_options.hpsFailure, Qt::QueuedConnection);
}

void NxInterruptManager::manageSensorsInterrupt()
{
    // Posted rather than called, so the context manager handles it in its own thread; Qt deletes
    // the event after delivery.
    if (m_contextManager)
        QCoreApplication::postEvent(m_contextManager,
                                    new Nx::NxEvent(QStringLiteral("SENSOR_IRQ"), Nx::MODE_SENSORS, Nx::SUBMODE_STATUS,
                                                    0, 0, nullptr, Nx::NxTimeSpec()));
}
