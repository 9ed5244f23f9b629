// A medium taken out with the tool: the board library answers it absent and unmounted, with no
// free space, its mount point is empty as after the kernel's unmount, and its files are back
// when it is inserted again.
#include "nxfaccess.h"
#include "nxsimboard.h"
#include "nxsimtestsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <fcntl.h>
#include <filesystem>
#include <random>
#include <unistd.h>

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
// holds; where a name is taken on both sides the medium's file has it and the older one is set
// aside, named by the tool.
TEST_F(BoardTest, FilesLeftAsideComeBackWithTheNextRoundAndNothingIsOverwritten)
{
    using namespace nx_faccessremoval_test;
    NxFaccess fa;
    const QString mount = m_root.host(QStringLiteral("/tmp/SD"));
    const QString away = m_root.host(QStringLiteral("/tmp/.nxsim-removed-sd"));
    const QString aside = m_root.host(QStringLiteral("/tmp/.nxsim-set-aside-sd"));
    const QString trend = QStringLiteral("/6103/Trend/2026-03-05_08-12-05/0001.trd");
    writeHost(away + trend, "trend");
    m_root.makeDir(QStringLiteral("/tmp/SD/6103/Screenshot"));

    ASSERT_EQ(nxsim({"media", "remove", "sd"}).exitCode, 0);
    ASSERT_EQ(nxsim({"media", "insert", "sd"}).exitCode, 0);
    EXPECT_EQ(readHost(mount + trend), QByteArray("trend"));
    EXPECT_TRUE(QDir(mount + "/6103/Screenshot").exists());
    EXPECT_FALSE(QDir(away).exists());

    writeHost(away + trend, "the older one");
    ToolResult out = nxsim({"media", "remove", "sd"});
    ASSERT_EQ(out.exitCode, 0) << out.err.toStdString();
    EXPECT_EQ(out.out, QStringLiteral("media sd: left by an earlier round, its name the medium's: set aside as ") +
                           aside + trend);
    EXPECT_FALSE(fa.isDeviceInserted(STORAGE_SD));
    EXPECT_TRUE(tree(mount).isEmpty()) << show(tree(mount));
    EXPECT_EQ(readHost(away + trend), QByteArray("trend"));
    EXPECT_EQ(readHost(aside + trend), QByteArray("the older one"));
    EXPECT_TRUE(QDir(away + "/6103/Screenshot").exists());

    out = nxsim({"media", "insert", "sd"});
    ASSERT_EQ(out.exitCode, 0) << out.err.toStdString();
    EXPECT_TRUE(out.out.isEmpty()) << out.out.toStdString();
    EXPECT_EQ(readHost(mount + trend), QByteArray("trend"));
    EXPECT_EQ(readHost(aside + trend), QByteArray("the older one"));
    EXPECT_FALSE(QDir(away).exists());
}

// Round after round a file of the card's name is made in the empty mount point: each round's
// one is set aside under a folder of its own, the card's file is back every time, and the
// status says what each command did.
TEST_F(BoardTest, EveryRoundSetsAsideUnderANameOfItsOwn)
{
    using namespace nx_faccessremoval_test;
    for (auto const& m : tc_c_media) {
        SCOPED_TRACE(m.name);
        const QString mount = m_root.host(QString::fromLatin1(m.mount));
        const QString base = m_root.host(QStringLiteral("/tmp/.nxsim-set-aside-") + QString::fromLatin1(m.name));
        const QString status = QStringLiteral("media %1").arg(QString::fromLatin1(m.name), -5);
        auto statusLine = [&status] {
            for (QString const& line : nxsim({"status"}).out.split('\n'))
                if (line.startsWith(status))
                    return line.mid(status.size()).trimmed();
            return QString();
        };
        ASSERT_EQ(nxsim({"media", "insert", m.name}).exitCode, 0);
        writeHost(mount + "/6103/card.txt", "the card's");
        for (int round = 1; round <= 4; ++round) {
            SCOPED_TRACE(round);
            ToolResult r = nxsim({"media", "remove", m.name});
            ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
            EXPECT_TRUE(statusLine().startsWith("absent,")) << statusLine().toStdString();
            EXPECT_TRUE(tree(mount).isEmpty()) << show(tree(mount));
            writeHost(mount + "/6103/card.txt", QByteArray("made in round ") + QByteArray::number(round));

            r = nxsim({"media", "insert", m.name});
            ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
            const QString aside = round == 1 ? base : base + "-" + QString::number(round);
            EXPECT_TRUE(r.out.endsWith("set aside as " + aside + "/6103/card.txt")) << r.out.toStdString();
            EXPECT_TRUE(statusLine().startsWith("inserted, mounted")) << statusLine().toStdString();
            EXPECT_EQ(readHost(mount + "/6103/card.txt"), QByteArray("the card's"));
            for (int earlier = 1; earlier <= round; ++earlier)
                EXPECT_EQ(readHost((earlier == 1 ? base : base + "-" + QString::number(earlier)) + "/6103/card.txt"),
                          QByteArray("made in round ") + QByteArray::number(earlier));
        }
    }
}

// A removal or insertion whose files cannot all move is undone: every entry is where it was,
// the medium stays as it was, and the tool says so with exit code 1. Each of the move's renames
// fails in turn (the board's fault switch), and the waiting folder's name is held by a file.
TEST_F(BoardTest, AMoveThatCannotFinishIsUndoneAndTheMediumStaysAsItWas)
{
    using namespace nx_faccessremoval_test;
    // The renames of each move below: the removal moves a file, a folder of a merged one and
    // a file whose name a stale one gives up; the insertion also sets two entries aside.
    const struct {
        bool insert;
        int renames;
    } moves[] = {{false, 4}, {true, 5}};
    NxFaccess fa;
    const QString tmp = m_root.host(QStringLiteral("/tmp"));
    const QString mount = m_root.host(QStringLiteral("/tmp/SD"));
    const QString away = m_root.host(QStringLiteral("/tmp/.nxsim-removed-sd"));
    for (auto const& m : moves) {
        for (int failing = 0; failing <= m.renames + 1; ++failing) {
            // 0: the waiting folder's name held by a file; beyond the last rename: no failure.
            const bool awayFile = failing == 0;
            const bool fails = failing <= m.renames;
            SCOPED_TRACE(std::string(m.insert ? "insertion" : "removal") + ", failing rename " +
                         std::to_string(failing));
            QDir(tmp).removeRecursively();
            ASSERT_TRUE(NxSim::Media::setInserted(STORAGE_SD, true).failure.empty());
            writeHost(mount + "/6103/Trend/0001.trd", "trend");
            writeHost(mount + "/6103/Alarm/a.log", "alarm");
            writeHost(mount + "/update.pkg", "package");
            writeHost(away + "/6103/Trend/0001.trd", "left by an earlier round");
            if (m.insert) {
                ASSERT_TRUE(NxSim::Media::setInserted(STORAGE_SD, false).failure.empty());
                writeHost(mount + "/update.pkg", "made meanwhile");
                writeHost(mount + "/6103/Trend/0001.trd", "made meanwhile too");
                writeHost(mount + "/6103/Photo/p.png", "photo");
            }
            if (awayFile) {
                QDir(away).removeRecursively();
                writeHost(away, "a file where the waiting folder goes");
            }
            const QMap<QString, QByteArray> before = tree(tmp);
            ASSERT_TRUE(NxSim::board().setInt("media_sd", "fail_move", awayFile ? 0 : failing));

            const ToolResult r = nxsim({"media", m.insert ? "insert" : "remove", "sd"});
            ASSERT_TRUE(NxSim::board().setInt("media_sd", "fail_move", 0));
            if (!fails) {
                EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
                EXPECT_EQ(fa.isDeviceInserted(STORAGE_SD), m.insert);
                continue;
            }
            EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
            // One line (after the tool's word on a board it has just made).
            const QString said = r.err.trimmed().section('\n', -1) + '\n';
            EXPECT_TRUE(said.startsWith("nxsim: media sd: ")) << r.err.toStdString();
            EXPECT_TRUE(said.endsWith(QStringLiteral("; the medium stays %1, its files where they were, nothing was "
                                                     "overwritten\n")
                                          .arg(m.insert ? "absent" : "inserted")))
                << r.err.toStdString();
            EXPECT_EQ(fa.isDeviceInserted(STORAGE_SD), !m.insert);
            EXPECT_EQ(fa.isMounted(STORAGE_SD), !m.insert);
            EXPECT_EQ(tree(tmp), before) << show(tree(tmp)) << "\nbefore: " << show(before);
            // Once the cause is gone the same command goes through.
            if (awayFile)
                QFile::remove(away);
            const ToolResult again = nxsim({"media", m.insert ? "insert" : "remove", "sd"});
            EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
            EXPECT_EQ(fa.isDeviceInserted(STORAGE_SD), m.insert);
        }
    }
}

namespace nx_faccessremoval_test {

uint64_t walkSeed()
{
    bool ok = false;
    const qulonglong given = qgetenv("NX_MEDIAWALK_SEED").toULongLong(&ok);
    return ok ? uint64_t(given) : (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
}

// A file made where no entry holds its name, its folders made as needed; false when the name
// or one of its folders' names is taken by another kind of entry, or the file is there.
bool create(QString const& hostPath, QByteArray const& content)
{
    if (!QDir().mkpath(hostPath.left(hostPath.lastIndexOf('/'))))
        return false;
    const int fd = ::open(QFile::encodeName(hostPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    ::close(fd);
    return written;
}

// The files (not folders) of a tree below one of its folders (all of them for none), by their
// path there.
QMap<QString, QByteArray> filesBelow(QMap<QString, QByteArray> const& all, QString const& folder)
{
    const QString prefix = folder.isEmpty() ? QString() : folder + '/';
    QMap<QString, QByteArray> out;
    for (auto it = all.begin(); it != all.end(); ++it)
        if (it.key().startsWith(prefix) && it.value() != "<dir>")
            out[it.key().mid(prefix.size())] = it.value();
    return out;
}

} // namespace nx_faccessremoval_test

// Removals, insertions and writes of clashing names (files and folders, nested, in the empty
// mount points, on the media, stale ones where a removed medium's files wait), some moves made
// to fail by the board's fault switch and a few through the tool: after every step every file
// ever written is under the root exactly once, a successful command did all it says, a failed
// one left every entry where it was, and the status tells which. NX_MEDIAWALK_SEED replays a
// walk, NX_MEDIAWALK_STEPS lengthens it.
TEST_F(BoardTest, MediaWalkKeepsEveryFileAndTheStatusTellsWhatWasDone)
{
    using namespace nx_faccessremoval_test;
    const uint64_t seed = walkSeed();
    bool ok = false;
    int steps = qgetenv("NX_MEDIAWALK_STEPS").toInt(&ok);
    if (!ok || steps <= 0)
        steps = 160;
    std::error_code ec;
    const std::string replay = "media walk seed " + std::to_string(seed) +
                               ", replayed by: NX_MEDIAWALK_SEED=" + std::to_string(seed) + " " +
                               std::filesystem::read_symlink("/proc/self/exe", ec).string() +
                               " --gtest_filter=BoardTest.MediaWalkKeepsEveryFileAndTheStatusTellsWhatWasDone";
    std::printf("%s\n", replay.c_str());
    std::fflush(stdout);
    SCOPED_TRACE(replay);
    std::mt19937_64 random(seed);
    auto below = [&random](int n) { return int(random() % uint64_t(n)); };

    NxFaccess fa;
    const QString tmp = m_root.host(QStringLiteral("/tmp"));
    const char* const folders[] = {"a", "b", "6103"};
    const char* const names[] = {"a", "f", "g"};
    auto somePath = [&] {
        QString path;
        for (int depth = below(3); depth > 0; --depth)
            path += QString::fromLatin1(folders[below(3)]) + '/';
        return path + QString::fromLatin1(names[below(3)]);
    };
    // The folders of the media in at power-on, which the tool's status keeps, there from the start.
    m_root.makeDir(QStringLiteral("/tmp/SD"));
    m_root.makeDir(QStringLiteral("/tmp/User_part"));
    QSet<QByteArray> written;
    int toolSteps = 0;
    int moves = 0, failed = 0, setAsideCount = 0;
    for (int step = 0; step < steps; ++step) {
        auto const& m = tc_c_media[below(2)];
        const QString name = QString::fromLatin1(m.name);
        const QString mount = QString::fromLatin1(m.mount).mid(5); // below /tmp
        const QString away = QStringLiteral(".nxsim-removed-") + name;
        const bool in = fa.isDeviceInserted(m.device);
        const bool mounted = fa.isMounted(m.device);
        const QByteArray content = QByteArray("content of step ") + QByteArray::number(step);
        std::string did;
        const int action = below(100);
        if (action < 30) {
            // Made in the mount point: on the medium, or in it empty while the medium is out.
            const QString path = somePath();
            did = "write " + (mount + '/' + path).toStdString();
            if (create(tmp + '/' + mount + '/' + path, content))
                written.insert(content);
        } else if (action < 38) {
            const QString path = somePath();
            did = "make folder " + (mount + '/' + path).toStdString();
            QDir().mkpath(tmp + '/' + mount + '/' + path);
        } else if (action < 43) {
            // A file an earlier round left where the removed medium's files wait.
            const QString path = somePath();
            did = "stale " + (away + '/' + path).toStdString();
            if (in && create(tmp + '/' + away + '/' + path, content))
                written.insert(content);
        } else if (action < 50) {
            // Through the library: refused while the medium is not mounted.
            const QString path = QString::fromLatin1(names[below(3)]);
            did = "library write " + (mount + '/' + path).toStdString();
            if (!QFileInfo::exists(tmp + '/' + mount + '/' + path)) {
                const int fd = fa.openFile((QString::fromLatin1(m.mount) + '/' + path).toStdString(), OPEN_READWRITE);
                EXPECT_EQ(fd >= 0, mounted) << "step " << step << ": " << did;
                if (fd >= 0) {
                    EXPECT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
                    fa.closeFile(fd);
                    written.insert(content);
                }
            }
        } else {
            // Mostly the other way round; now and then the same again.
            const bool insert = below(5) == 0 ? in : !in;
            const int failing = below(5) == 0 ? 1 + below(4) : 0;
            const bool tool = toolSteps < 8 && below(8) == 0;
            did = std::string(insert ? "insert " : "remove ") + m.name +
                  (failing ? ", rename " + std::to_string(failing) + " failing" : "") + (tool ? ", by the tool" : "");
            const QMap<QString, QByteArray> before = tree(tmp);
            ASSERT_TRUE(NxSim::board().setInt(std::string("media_") + m.name, "fail_move", failing));
            bool done = false;
            QStringList setAside;
            if (tool) {
                ++toolSteps;
                const ToolResult r = nxsim({"media", insert ? "insert" : "remove", name});
                EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 1) << "step " << step << ": " << did;
                done = r.exitCode == 0;
                EXPECT_EQ(r.err.contains(QStringLiteral("nxsim: media ") + name + ": "), !done)
                    << "step " << step << ": " << did << ": " << r.err.toStdString();
                for (QString const& line : r.out.split('\n', Qt::SkipEmptyParts))
                    setAside << line.mid(line.indexOf(QStringLiteral("set aside as ")) + 13);
                const QString line =
                    nxsim({"status"}).out.section(QStringLiteral("media ") + name, 1, 1).section('\n', 0, 0);
                EXPECT_TRUE(line.trimmed().startsWith((done ? insert : in) ? "inserted, mounted" : "absent,"))
                    << "step " << step << ": " << did << ": status " << line.toStdString();
            } else {
                const NxSim::Media::Change change = NxSim::Media::setInserted(m.device, insert);
                done = change.failure.empty();
                EXPECT_TRUE(change.notPutBack.empty()) << "step " << step << ": " << did;
                for (std::string const& path : change.setAside)
                    setAside << QString::fromStdString(path);
            }
            ASSERT_TRUE(NxSim::board().setInt(std::string("media_") + m.name, "fail_move", 0));
            ++moves;
            failed += done ? 0 : 1;
            setAsideCount += setAside.size();
            const QMap<QString, QByteArray> after = tree(tmp);
            const std::string where = "step " + std::to_string(step) + ": " + did + "\n  before: " + show(before) +
                                      "\n  after: " + show(after);
            // Only an injected fault makes a move fail; a move with fewer renames does not meet it.
            EXPECT_TRUE(done || failing) << where;
            EXPECT_EQ(fa.isDeviceInserted(m.device), done ? insert : in) << where;
            EXPECT_EQ(fa.isMounted(m.device), done ? insert : mounted) << where;
            if (!done) {
                EXPECT_TRUE(after == before) << where;
                EXPECT_TRUE(setAside.isEmpty()) << where;
            } else if (insert != in) {
                const QMap<QString, QByteArray> mountBefore = filesBelow(before, mount);
                const QMap<QString, QByteArray> mountAfter = filesBelow(after, mount);
                const QMap<QString, QByteArray> awayBefore = filesBelow(before, away);
                // The medium's files have their names where they went; what gave a name up is
                // set aside, in a folder that was not there, at the same path.
                const QMap<QString, QByteArray> medium = insert ? awayBefore : mountBefore;
                const QMap<QString, QByteArray> there = insert ? mountAfter : filesBelow(after, away);
                for (auto it = medium.begin(); it != medium.end(); ++it)
                    EXPECT_EQ(there.value(it.key()), it.value()) << it.key().toStdString() << "\n" << where;
                for (QString const& path : setAside) {
                    const QString relative = QDir(tmp).relativeFilePath(path);
                    EXPECT_FALSE(before.contains(relative.section('/', 0, 0))) << path.toStdString() << "\n" << where;
                    EXPECT_TRUE(after.contains(relative)) << path.toStdString() << "\n" << where;
                }
                if (insert) {
                    EXPECT_FALSE(after.contains(away)) << where;
                } else {
                    for (auto it = after.begin(); it != after.end(); ++it)
                        EXPECT_FALSE(it.key().startsWith(mount + '/')) << it.key().toStdString() << "\n" << where;
                }
            } else {
                // Again as it is: nothing moves (an inserted medium's mount point is made).
                EXPECT_TRUE(filesBelow(after, QString()) == filesBelow(before, QString())) << where;
            }
        }
        // Every file ever written is under the root, once.
        QMap<QByteArray, int> found;
        const QMap<QString, QByteArray> now = tree(tmp);
        for (auto it = now.begin(); it != now.end(); ++it)
            if (it.value() != "<dir>")
                ++found[it.value()];
        for (QByteArray const& w : written)
            EXPECT_EQ(found.value(w), 1) << w.toStdString() << " after step " << step << ": " << did
                                         << "\n  now: " << show(now);
        EXPECT_EQ(found.size(), written.size()) << "after step " << step << ": " << did;
        if (HasFailure())
            return;
    }
    std::printf("media walk: %d steps, %d files written, %d moves (%d by the tool), %d failed and undone, %d "
                "entries set aside\n",
                steps, int(written.size()), moves, toolSteps, failed, setAsideCount);
}
