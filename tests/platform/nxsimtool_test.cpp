#include "nxsimtestsupport.h"

#include <QProcess>

namespace {

struct ToolRun {
    int exitCode = -1;
    QString err;
};

ToolRun runTool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(NX_SIM_TOOL), args);
    ToolRun r;
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

class NxSimToolTest : public NxSimTest::BoardTest {};

TEST_F(NxSimToolTest, ARefusedArgumentIsNamedBeforeTheUsage)
{
    struct Case {
        QStringList args;
        const char* said;
    };
    const Case cases[] = {
        {{}, "nxsim: no command given"},
        {{"frobnicate"}, "nxsim: unknown command 'frobnicate'"},
        {{"key", "prss", "3"}, "nxsim: key: 'prss' is not accepted here"},
        {{"media", "insert", "floppy"}, "nxsim: media: 'floppy' is not accepted here"},
        {{"key", "press", "99"}, "nxsim: key: the arguments do not fit (missing, extra or out of range): press 99"},
        {{"battery"}, "nxsim: battery: the arguments do not fit (missing, extra or out of range): none"},
    };
    for (const Case& c : cases) {
        const ToolRun r = runTool(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.said;
        // The refusal, then the usage (a board made on the way is announced before them).
        EXPECT_TRUE(r.err.contains(QLatin1String(c.said) + QLatin1String("\nusage: nxsim <command>\n")))
            << r.err.toStdString();
    }
}

TEST_F(NxSimToolTest, ANewBoardIsAnnouncedWithItsFolderOnce)
{
    const QString folder = m_root.host(QStringLiteral("/var/lib/nxsim"));
    const ToolRun first = runTool({"key", "press", "3"});
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_TRUE(first.err.contains(QStringLiteral("nxsim: no board in %1 yet: created a new one").arg(folder)))
        << first.err.toStdString();
    const ToolRun second = runTool({"key", "release", "3"});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(second.err.isEmpty()) << second.err.toStdString();
}

} // namespace
