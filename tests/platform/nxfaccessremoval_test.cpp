// A medium taken out with the tool: the board library answers it absent and unmounted, with no
// free space, its mount point is empty as after the kernel's unmount, and its files are back
// when it is inserted again.
#include "nxfaccess.h"
#include "nxsimtestsupport.h"

#include <QDir>
#include <QFile>

using namespace NxSimTest;

namespace nx_faccessremoval_test {

QByteArray readHost(QString const& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace nx_faccessremoval_test

TEST_F(BoardTest, ARemovedMediumIsUnavailableAndItsFilesComeBackWithIt)
{
    using nx_faccessremoval_test::readHost;
    NxFaccess fa;
    const struct {
        e_storagedevice device;
        const char* name;
        const char* mount;
    } media[] = {{STORAGE_SD, "sd", "/tmp/SD"}, {STORAGE_USB, "usb", "/tmp/USB"}};
    ASSERT_EQ(nxsim({"media", "insert", "usb"}).exitCode, 0);
    for (auto const& m : media) {
        const QString mount = QString::fromLatin1(m.mount);
        const QString photo = mount + QStringLiteral("/6103/Photograph/2026-03-05_08-12-05/screen.png");
        m_root.makeDir(mount + QStringLiteral("/6103/Photograph/2026-03-05_08-12-05"));
        {
            QFile f(m_root.host(photo));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("picture");
        }
        ASSERT_EQ(nxsim({"media", "remove", m.name}).exitCode, 0);
        EXPECT_FALSE(fa.isDeviceInserted(m.device)) << m.name;
        EXPECT_FALSE(fa.isMounted(m.device)) << m.name;
        int status = 0;
        EXPECT_EQ(fa.getFreeSpace(m.mount, &status), -1) << m.name;
        EXPECT_LT(status, 0) << m.name;
        EXPECT_LT(fa.openFile(photo.toStdString(), OPEN_READONLY), 0) << m.name;
        // Nothing left to list where the medium was.
        const QDir shown(m_root.host(mount));
        EXPECT_TRUE(shown.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
            << m.name << ": " << shown.entryList().join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(m_root.host(photo))) << m.name;

        // Removed twice, it stays out; inserted, its files are back as they were.
        ASSERT_EQ(nxsim({"media", "remove", m.name}).exitCode, 0);
        ASSERT_EQ(nxsim({"media", "insert", m.name}).exitCode, 0);
        EXPECT_TRUE(fa.isMounted(m.device)) << m.name;
        EXPECT_GE(fa.getFreeSpace(m.mount, &status), 0) << m.name;
        EXPECT_EQ(readHost(m_root.host(photo)), QByteArray("picture")) << m.name;
        const int fd = fa.openFile(photo.toStdString(), OPEN_READONLY);
        EXPECT_GE(fd, 0) << m.name;
        if (fd >= 0)
            fa.closeFile(fd);
    }
}
