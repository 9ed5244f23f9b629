#include "nxhostpath.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

using NxPlatform::hostPath;
using NxPlatform::instrumentPath;

TEST(NxHostPath, WithoutRootPathsAreUnchanged)
{
    qunsetenv("NX_ROOT");
    EXPECT_EQ(hostPath(std::string("/tmp/SD")), "/tmp/SD");
    qputenv("NX_ROOT", "/");
    EXPECT_EQ(hostPath(std::string("/tmp/SD")), "/tmp/SD");
    qunsetenv("NX_ROOT");
}

TEST(NxHostPath, RootIsPrefixedToAbsolutePathsOnly)
{
    NxTest::InstrumentRoot root;
    const std::string r = root.root().toStdString();
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {{"/tmp/SD", r + "/tmp/SD"},
                          {"/opt/settings.ini", r + "/opt/settings.ini"},
                          {"/dev/fb0", r + "/dev/fb0"},
                          {"relative/file", "relative/file"},
                          {":/NxApp/images/splash/ecran_dev", ":/NxApp/images/splash/ecran_dev"},
                          {"", ""},
                          {r + "/tmp/USB", r + "/tmp/USB"}}; // already mapped: not twice
    for (const Case& c : cases)
        EXPECT_EQ(hostPath(c.in), c.out) << c.in;
    EXPECT_EQ(hostPath(QStringLiteral("/tmp/User_part")), root.root() + QStringLiteral("/tmp/User_part"));
    EXPECT_EQ(instrumentPath(r + "/tmp/SD/a.log"), "/tmp/SD/a.log");
    EXPECT_EQ(instrumentPath(r), "/");
    EXPECT_EQ(instrumentPath(std::string("/elsewhere")), "/elsewhere");
    // A sibling folder sharing the root's name as a prefix is not under the root.
    EXPECT_EQ(hostPath(r + "x/tmp"), r + r + "x/tmp");
}

TEST(NxHostPath, TrailingSlashOfTheRootIsIgnored)
{
    NxTest::InstrumentRoot root;
    qputenv("NX_ROOT", (root.root() + "//").toLocal8Bit());
    EXPECT_EQ(hostPath(std::string("/tmp/SD")), root.root().toStdString() + "/tmp/SD");
}
