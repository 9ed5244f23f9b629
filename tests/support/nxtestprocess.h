#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <functional>
#include <gtest/gtest.h>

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

} // namespace NxTest
