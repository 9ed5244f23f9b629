// The medium's path check answers for the folders as they are now: a capture folder
// swapped for a link out of the medium between two files is refused at the next open.
#include "FileSystem/nxfilesystem.h"
#include "nxtestroot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace NxFileSystemFolderSwapTestCases {

using FS = NxFileSystem::NxFileSystem;

class FolderSwapTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        m_root.makeDir("/tmp/SD/6103/Transient/C/0001");
        m_root.makeDir("/outside/0001");
        FS::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
        ::umask(022);
    }
    int open(char const* path)
    {
        NxFileSystem::NxFileSystemERROR error = NxFileSystem::FS_NO_ERROR;
        return m_fs.openFileWrite(NxFileSystem::SD_CARD, path, 0, false, true, false, &error);
    }
    static bool link(QString const& target, QString const& at)
    {
        return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()) == 0;
    }
    FS m_fs;
};

TEST_F(FolderSwapTest, AFolderReplacedByALinkOutIsRefusedAtOnce)
{
    const int first = open("/6103/Transient/C/0001/L1.ctw");
    ASSERT_GE(first, 0);
    ::close(first);
    // The same folder and its parent, each swapped for a link out of the medium.
    struct Case {
        const char* swapped;
        const char* outside;
    };
    const Case cases[] = {{"/tmp/SD/6103/Transient/C/0001", "/outside/0001"}, {"/tmp/SD/6103/Transient/C", "/outside"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.swapped);
        const QString folder = m_root.host(c.swapped);
        ASSERT_TRUE(QDir().rename(folder, folder + ".old"));
        ASSERT_TRUE(link(m_root.host(c.outside), folder));
        EXPECT_FALSE(FS::isPathAllowed(m_root.host("/tmp/SD/6103/Transient/C/0001/L2.ctw")));
        EXPECT_EQ(open("/6103/Transient/C/0001/L2.ctw"), -1);
        EXPECT_FALSE(QFileInfo::exists(m_root.host("/outside/0001/L2.ctw")));
        EXPECT_FALSE(QFileInfo::exists(m_root.host("/outside/L2.ctw")));
        // Put back: allowed again.
        ASSERT_EQ(::unlink(QFile::encodeName(folder).constData()), 0);
        ASSERT_TRUE(QDir().rename(folder + ".old", folder));
        EXPECT_TRUE(FS::isPathAllowed(m_root.host("/tmp/SD/6103/Transient/C/0001/L2.ctw")));
    }
}

TEST_F(FolderSwapTest, ALinkToNothingOutsideIsNotCreatedThrough)
{
    // A link on the card to a file that does not exist yet, outside the medium: opening it
    // would create that file there.
    const QString outside = m_root.host("/outside/created.bin");
    ASSERT_TRUE(link(outside, m_root.host("/tmp/SD/6103/dangling.bin")));
    EXPECT_FALSE(FS::isPathAllowed(m_root.host("/tmp/SD/6103/dangling.bin")));
    EXPECT_EQ(open("/6103/dangling.bin"), -1);
    EXPECT_FALSE(QFileInfo::exists(outside));
    // The link itself may still be removed.
    EXPECT_TRUE(FS::isPathAllowed(m_root.host("/tmp/SD/6103/dangling.bin"), true));
    EXPECT_EQ(m_fs.unlink(m_root.host("/tmp/SD/6103/dangling.bin")), 0);
}

TEST_F(FolderSwapTest, AMountFolderThatIsALinkIsJudgedByWhereItLeads)
{
    // The medium's own folder a link to the card's real mount point: paths below it are
    // inside; the folder removed from under a path leaves nothing allowed there.
    m_root.makeDir("/media/card/6103");
    ASSERT_TRUE(link(m_root.host("/media/card"), m_root.host("/tmp/CARD")));
    FS::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/CARD"));
    EXPECT_TRUE(FS::isPathAllowed(m_root.host("/tmp/CARD/6103/x.bin")));
    EXPECT_TRUE(FS::isPathAllowed(m_root.host("/tmp/CARD/6103")));
    EXPECT_FALSE(FS::isPathAllowed(m_root.host("/tmp/CARD/missing/x.bin")));
    ASSERT_TRUE(QDir(m_root.host("/media/card/6103")).removeRecursively());
    EXPECT_FALSE(FS::isPathAllowed(m_root.host("/tmp/CARD/6103/x.bin")));
}

} // namespace NxFileSystemFolderSwapTestCases
