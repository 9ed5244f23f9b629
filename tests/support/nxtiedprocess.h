#pragma once

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace NxTest {

// A helper program of a test, ended with the test process however that ends: a test
// that crashes runs no destructor and no exit handler, and would leave its private bus
// daemon or stand-in services running.
class TiedProcess : public QProcess {
public:
    using QProcess::QProcess;

protected:
    void setupChildProcess() override
    {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The test may have gone before the request was made.
        if (::getppid() != m_parent)
            ::_exit(1);
    }

private:
    const pid_t m_parent = ::getpid();
};

} // namespace NxTest
