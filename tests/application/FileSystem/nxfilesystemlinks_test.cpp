/*
 * Builds a card folder with one plain file, two links leading out of the card and one link back to
 * the folder itself, then runs the recursive copy and the size sum over it. Both must pass the
 * links by. The copy is checked on the key, the sum by repeating it once the links are gone.
 */
#include "FileSystem/nxfilesystem.h"
#include "nxfaccess.h"
#include "nxtestroot.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <gtest/gtest.h>

namespace {

using FSLinks = NxFileSystem::NxFileSystem;

// A campaign folder on the card is outside input: links in it point anywhere.
class FileSystemLinksTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        m_root.makeDir("/tmp/SD");
        m_root.makeDir("/tmp/USB");
        FSLinks::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
        FSLinks::setMountDir(NxFileSystem::USB_KEY, m_root.host("/tmp/USB"));
        NxSim::Media::setInserted(NxFileSystem::USB_KEY, true);
        // Far larger than the 1000 bytes of a.bin, so a followed link shows clearly in the size
        // sum.
        m_root.writeFile("/etc/outside/big", QByteArray(200000, 'o'));
        m_root.writeFile("/tmp/SD/C/a.bin", QByteArray(1000, 'a'));
        ASSERT_TRUE(QFile::link(m_root.host("/etc/outside"), m_root.host("/tmp/SD/C/dirlink")));
        ASSERT_TRUE(QFile::link(m_root.host("/etc/outside/big"), m_root.host("/tmp/SD/C/filelink")));
        // A loop back to the campaign itself.
        ASSERT_TRUE(QFile::link(m_root.host("/tmp/SD/C"), m_root.host("/tmp/SD/C/loop")));
    }
};

TEST_F(FileSystemLinksTest, CopySkipsLinksAndKeepsPlainFiles)
{
    std::atomic_bool running{true};
    EXPECT_TRUE(FSLinks::copyFoldersAndFiles(m_root.host("/tmp/SD/C"), m_root.host("/tmp/USB/C"), &running));
    QFile copy(m_root.host("/tmp/USB/C/a.bin"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray(1000, 'a'));
    // exists() follows links and the targets are still there, so a link recreated on the key would
    // fail here too.
    for (const char* link : {"dirlink", "filelink", "loop"})
        EXPECT_FALSE(QFileInfo(m_root.host("/tmp/USB/C/") + link).exists()) << link;
}

TEST_F(FileSystemLinksTest, SizeSumLeavesLinkTargetsOut)
{
    const int64_t withLinks = FSLinks::directorySize(m_root.host("/tmp/SD/C"), 0);
    // Removes the link itself, not its target.
    for (const char* link : {"dirlink", "filelink", "loop"})
        ASSERT_TRUE(QFile::remove(m_root.host("/tmp/SD/C/") + link));
    EXPECT_EQ(withLinks, FSLinks::directorySize(m_root.host("/tmp/SD/C"), 0));
}

} // namespace
