/*
 * Runs the nxsim tool as a child process and checks its exit code and what it writes to stderr. A
 * refused argument gives exit code 2 and a message naming it, directly followed by the usage; an
 * accepted command gives 0. The calls of one test share one instrument root, so a board made by
 * the first call is there for the later ones.
 */
#include "nxsimtestsupport.h"

namespace {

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
        const NxSimTest::ToolResult r = NxSimTest::nxsim(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.said;
        // The refusal, then the usage (a board made on the way is announced before them).
        EXPECT_TRUE(r.err.contains(QLatin1String(c.said) + QLatin1String("\nusage: nxsim <command>\n")))
            << r.err.toStdString();
    }
}

TEST_F(NxSimToolTest, ANewBoardIsAnnouncedWithItsFolderOnce)
{
    const QString folder = m_root.host(QStringLiteral("/var/lib/nxsim"));
    const NxSimTest::ToolResult first = NxSimTest::nxsim({"key", "press", "3"});
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_TRUE(first.err.contains(QStringLiteral("nxsim: no board in %1 yet: created a new one").arg(folder)))
        << first.err.toStdString();
    // Same root as the first call, so the board is found and nothing is announced. The stderr text
    // is not trimmed by the helper, so even a lone newline would fail the check below.
    const NxSimTest::ToolResult second = NxSimTest::nxsim({"key", "release", "3"});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(second.err.isEmpty()) << second.err.toStdString();
}

} // namespace
