// A medium taken out with the tool: the board library answers it absent and unmounted, with no
// free space, its mount point is empty as after the kernel's unmount, and its files are back
// when it is inserted again.
#include "nxfaccess.h"
#include "nxsimtestsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

using namespace NxSimTest;

namespace nx_faccessremoval_test {

QByteArray readHost(QString const& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every entry below a host folder, by relative path: a file's contents, "<dir>" for a folder.
QMap<QString, QByteArray> tree(QString const& dir)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(dir).relativeFilePath(path);
        out[name] = it.fileInfo().isDir() ? QByteArray("<dir>") : readHost(path);
    }
    return out;
}

void writeHost(QString const& path, QByteArray const& bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

std::string show(QMap<QString, QByteArray> const& t)
{
    std::string out;
    for (auto it = t.begin(); it != t.end(); ++it)
        out += it.key().toStdString() + "=" + it.value().toStdString() + " ";
    return out;
}

// The removable media.
const struct {
    e_storagedevice device;
    const char* name;
    const char* mount;
} tc_c_media[] = {{STORAGE_SD, "sd", "/tmp/SD"}, {STORAGE_USB, "usb", "/tmp/USB"}};

} // namespace nx_faccessremoval_test

TEST_F(BoardTest, ARemovedMediumIsUnavailableAndItsFilesComeBackWithIt)
{
    using namespace nx_faccessremoval_test;
    NxFaccess fa;
    ASSERT_EQ(nxsim({"media", "insert", "usb"}).exitCode, 0);
    for (auto const& m : tc_c_media) {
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

// While the medium is out, its empty mount point gets what the instrument makes there (the
// remote screenshot makes its folder before it finds no card) or what a person puts there.
// Put back, the medium has all its files as they were, beside that; where a name is taken on
// both sides the medium's entry has it and the other one is set aside, named by the tool.
TEST_F(BoardTest, WhatIsMadeInTheEmptyMountPointNeitherReplacesNorHidesTheMediumsFiles)
{
    using namespace nx_faccessremoval_test;
    NxFaccess fa;
    ASSERT_EQ(nxsim({"media", "insert", "usb"}).exitCode, 0);
    for (auto const& m : tc_c_media) {
        SCOPED_TRACE(m.name);
        const QString mount = m_root.host(QString::fromLatin1(m.mount));
        const QString aside = m_root.host(QStringLiteral("/tmp/.nxsim-set-aside-") + QString::fromLatin1(m.name));
        writeHost(mount + "/6103/Trend/2026-03-05_08-12-05/0001.trd", "trend");
        writeHost(mount + "/6103/Screenshot/old.png", "old shot");
        writeHost(mount + "/6103/Photograph/.hidden", "dot file");
        m_root.makeDir(QString::fromLatin1(m.mount) + "/6103/Alarm");
        const QMap<QString, QByteArray> card = tree(mount);
        ASSERT_EQ(card.size(), 9) << show(card);

        ASSERT_EQ(nxsim({"media", "remove", m.name}).exitCode, 0);
        ASSERT_TRUE(tree(mount).isEmpty());
        // Made meanwhile: in the medium's folders, a file of a name the medium has and one of
        // a name it has not; a file of its own.
        writeHost(mount + "/6103/Screenshot/old.png", "made meanwhile");
        writeHost(mount + "/6103/Screenshot/x.png", "x");
        writeHost(mount + "/update.pkg", "package");
        QMap<QString, QByteArray> both = card;
        both["6103/Screenshot/x.png"] = "x";
        both["update.pkg"] = "package";

        ToolResult in = nxsim({"media", "insert", m.name});
        ASSERT_EQ(in.exitCode, 0) << in.err.toStdString();
        EXPECT_TRUE(in.out.endsWith(aside + "/6103/Screenshot/old.png")) << in.out.toStdString();
        EXPECT_TRUE(fa.isMounted(m.device));
        EXPECT_EQ(tree(mount), both) << show(tree(mount));
        EXPECT_EQ(readHost(aside + "/6103/Screenshot/old.png"), QByteArray("made meanwhile"));
        const int fd = fa.openFile(std::string(m.mount) + "/6103/Screenshot/old.png", OPEN_READONLY);
        EXPECT_GE(fd, 0);
        if (fd >= 0)
            fa.closeFile(fd);

        // A second round: all of it out, and back, with nothing more to set aside.
        ASSERT_EQ(nxsim({"media", "remove", m.name}).exitCode, 0);
        EXPECT_FALSE(fa.isMounted(m.device));
        EXPECT_TRUE(tree(mount).isEmpty()) << show(tree(mount));
        in = nxsim({"media", "insert", m.name});
        ASSERT_EQ(in.exitCode, 0) << in.err.toStdString();
        EXPECT_TRUE(in.out.isEmpty()) << in.out.toStdString();
        EXPECT_EQ(tree(mount), both) << show(tree(mount));
        EXPECT_EQ(readHost(aside + "/6103/Screenshot/old.png"), QByteArray("made meanwhile"));
        EXPECT_FALSE(QDir(m_root.host(QStringLiteral("/tmp/.nxsim-removed-") + QString::fromLatin1(m.name))).exists());
    }
}

// A board whose files an earlier insertion left aside (the medium in, its files still waiting
// beside it): the next removal and insertion bring them back, merged with what the medium
// holds; a file whose name is taken on both sides stays where it is, named by the tool.
TEST_F(BoardTest, FilesLeftAsideComeBackWithTheNextRoundAndNothingIsOverwritten)
{
    using namespace nx_faccessremoval_test;
    const QString mount = m_root.host(QStringLiteral("/tmp/SD"));
    const QString away = m_root.host(QStringLiteral("/tmp/.nxsim-removed-sd"));
    writeHost(away + "/6103/Trend/2026-03-05_08-12-05/0001.trd", "trend");
    m_root.makeDir(QStringLiteral("/tmp/SD/6103/Screenshot"));

    ASSERT_EQ(nxsim({"media", "remove", "sd"}).exitCode, 0);
    ASSERT_EQ(nxsim({"media", "insert", "sd"}).exitCode, 0);
    EXPECT_EQ(readHost(mount + "/6103/Trend/2026-03-05_08-12-05/0001.trd"), QByteArray("trend"));
    EXPECT_TRUE(QDir(mount + "/6103/Screenshot").exists());
    EXPECT_FALSE(QDir(away).exists());

    writeHost(away + "/6103/Trend/2026-03-05_08-12-05/0001.trd", "the older one");
    const ToolResult out = nxsim({"media", "remove", "sd"});
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_TRUE(out.err.contains(QStringLiteral("nothing was overwritten"))) << out.err.toStdString();
    EXPECT_EQ(readHost(mount + "/6103/Trend/2026-03-05_08-12-05/0001.trd"), QByteArray("trend"));
    EXPECT_EQ(readHost(away + "/6103/Trend/2026-03-05_08-12-05/0001.trd"), QByteArray("the older one"));
    EXPECT_TRUE(QDir(away + "/6103/Screenshot").exists());
}
