/*
 * Checks the mapping between instrument paths and the folder tree named by NX_ROOT: hostPath puts
 * the root in front of an absolute path and instrumentPath takes it off again. The environment is
 * shared by the whole process, so each test settles the root it needs before its first mapping.
 */
#include "nxhostpath.h"
#include "nxtestroot.h"

#include <QDir>
#include <gtest/gtest.h>

using NxPlatform::hostPath;
using NxPlatform::instrumentPath;

TEST(NxHostPath, WithoutRootPathsAreUnchanged)
{
    qunsetenv("NX_ROOT");
    EXPECT_EQ(hostPath(std::string("/tmp/SD")), "/tmp/SD");
    // A root of "/" has to count as no root, since plain prefixing would give "//tmp/SD".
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
    // The way back: the root is cut off, the bare root becomes "/" and not an empty string, and a
    // path outside it is kept.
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

// A relative root is the working folder's: every mapped path is absolute, as the file system
// code builds its folders from "/" ("root/tmp/User_part/Log" was never created).
TEST(NxHostPath, RelativeRootIsTakenFromTheWorkingFolder)
{
    NxTest::InstrumentRoot root;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root.root()));
    const std::string here = QDir::currentPath().toStdString();
    struct Case {
        const char* root;
        std::string mapped;
    };
    // The root is cleaned before use: in "./a/../relroot/" the "a/.." pair cancels and the last
    // slash goes, leaving here + "/relroot". Square brackets are ordinary characters.
    const Case cases[] = {{"relroot", here + "/relroot/tmp/SD"},
                          {"./a/../relroot/", here + "/relroot/tmp/SD"},
                          {"roots/x[1]root", here + "/roots/x[1]root/tmp/SD"},
                          {"/abs//./root/", "/abs/root/tmp/SD"}};
    for (const Case& c : cases) {
        qputenv("NX_ROOT", c.root);
        EXPECT_EQ(hostPath(std::string("/tmp/SD")), c.mapped) << c.root;
        EXPECT_EQ(instrumentPath(c.mapped), "/tmp/SD") << c.root;
    }
    // The working folder belongs to the whole process, so later tests would inherit it. The loop's
    // EXPECT checks do not return early, so a mismatch still reaches this line.
    QDir::setCurrent(before);
}
