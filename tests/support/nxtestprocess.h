#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>

namespace NxTest {

// Runs `body` in a fresh copy of the test program, for behaviour that holds once per process
// (values read once and kept). The copy runs only the current test, fixture included, and
// its failures fail the test here with the copy's output.
inline void inOwnProcess(std::function<void()> const& body)
{
    static const char* const childMark = "NX_TEST_OWN_PROCESS";
    if (qEnvironmentVariableIsSet(childMark)) {
        body();
        return;
    }
    ::testing::TestInfo const* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(childMark), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromLatin1(info->test_suite_name()), QString::fromLatin1(info->name()))});
    const bool finished = child.waitForFinished(120000);
    if (!finished) {
        child.kill();
        child.waitForFinished(5000);
    }
    const QByteArray output = child.readAll();
    EXPECT_TRUE(finished) << output.constData();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.constData();
    EXPECT_EQ(child.exitCode(), 0) << output.constData();
}

// A copy of the test program running one child test in an instrument root of its own, to be
// killed as a power cut would stop it. The child tells how far it has come in lines on its
// standard output.
class CutChild {
public:
    CutChild(QString const& root, QString const& test, QMap<QString, QString> const& variables)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (auto it = variables.begin(); it != variables.end(); ++it)
            env.insert(it.key(), it.value());
        env.insert(QStringLiteral("NX_ROOT"), root);
        m_child.setProcessEnvironment(env);
        m_child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
        m_child.waitForStarted();
    }
    ~CutChild() { cut(); }
    // Hands the child's lines, trimmed, to `reached` until it answers true, and the lines
    // already there after that one too, so that figures read from them are the latest: false
    // when the child ends or a minute passes first.
    bool readUntil(std::function<bool(QByteArray const&)> const& reached)
    {
        QElapsedTimer timer;
        timer.start();
        bool done = false;
        while (!done && timer.elapsed() < 60000 && m_child.state() == QProcess::Running) {
            m_child.waitForReadyRead(20);
            while (m_child.canReadLine())
                done = reached(m_child.readLine().trimmed()) || done;
        }
        return done;
    }
    std::string errors() { return m_child.readAllStandardError().toStdString(); }
    // The cut: no chance to flush or close anything.
    void cut()
    {
        if (m_child.state() != QProcess::NotRunning)
            ::kill(pid_t(m_child.processId()), SIGKILL);
        m_child.waitForFinished();
    }

private:
    QProcess m_child;
};

} // namespace NxTest
