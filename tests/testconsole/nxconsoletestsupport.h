#pragma once

#include "nxtestroot.h"
#include "testconsole/nxconsoleclock.h"
#include "testconsole/nxconsoleinput.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <gtest/gtest.h>
#include <poll.h>

#include <ostream>

// Readable texts in the failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace NxConsoleTest {

// Every console message of the running test, in order, with the fake clock's waits
// between them as "[sleep N]" entries.
QStringList& transcript();

// Time of the console in a test: sleeps are recorded, not slept; a poll looks once
// without waiting (or asks the test's hook), and an endless loop goes round a set
// number of times.
class FakeConsoleClock : public NxTestConsole::NxConsoleClock {
public:
    void sleepSeconds(int seconds) override
    {
        m_sleptSeconds += seconds;
        transcript().append(QStringLiteral("[sleep %1]").arg(seconds));
        if (m_sleepHook)
            m_sleepHook(seconds);
    }
    int poll(pollfd* fds, nfds_t count, int timeoutMs) override
    {
        ++m_polls;
        if (m_pollHook)
            return m_pollHook(fds, count, timeoutMs);
        return ::poll(fds, count, 0);
    }
    bool keepLooping() override { return m_loopsLeft-- > 0; }

    long long m_sleptSeconds = 0;
    int m_polls = 0;
    int m_loopsLeft = 0;
    std::function<int(pollfd*, nfds_t, int)> m_pollHook;
    std::function<void(int)> m_sleepHook;
};

// A fresh board per test, the console's messages captured, and its input from a buffer.
class ConsoleTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs body with the lines as standard input; gives what it printed.
    QStringList run(const QByteArray& input, const std::function<void(NxTestConsole::NxConsoleInput&)>& body);
    // The messages that are not menus (a menu message starts with a line feed and "=>").
    static QStringList results(const QStringList& messages);

    FakeConsoleClock m_clock;

private:
    QtMessageHandler m_previousHandler = nullptr;
};

} // namespace NxConsoleTest
