#include "Campaign/Screenshot/nxcampaignreaderscreenshot.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxlocator.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "nxcampaigntestfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

#include <dirent.h>

using NxCamp::NxCampaignParser;

namespace {

class NxCampaignParserTest : public NxTest::CampaignTest {
protected:
    // Every signal of the walker in order, as "kind path".
    void record(NxCampaignParser& parser)
    {
        QObject::connect(&parser, &NxCampaignParser::parsingStarted, [this] { events << "started"; });
        QObject::connect(&parser, &NxCampaignParser::newFileParse, [this](QString p) { events << "file " + p; });
        QObject::connect(&parser, &NxCampaignParser::newDirParse, [this](QString p) { events << "dir " + p; });
        QObject::connect(&parser, &NxCampaignParser::parsingError, [this](QString p) { events << "error " + p; });
        QObject::connect(&parser, &NxCampaignParser::parsingFinished, [this, &parser](QString p) {
            events << "finished " + p;
            finishedStatus = parser.status(false);
        });
    }
    bool ended() const
    {
        return !events.isEmpty() && (events.last().startsWith("finished") || events.last().startsWith("error"));
    }
    int at(QString const& event) const { return events.indexOf(event); }

    QStringList events;
    int finishedStatus = -1;
};

} // namespace

TEST_F(NxCampaignParserTest, FilesFirstThenEachSubDirectoryWithinTheDepth)
{
    cardFile("6103/Trend/a");
    cardFile("6103/Trend/b");
    for (const char* d : {"D1", "D2"}) {
        cardFile(QString("6103/Trend/%1/f").arg(d));
        cardFile(QString("6103/Trend/%1/S/deep").arg(d));
    }
    const QString root = sd("");
    NxCampaignParser parser(m_root.host("/tmp/SD"));
    record(parser);
    ASSERT_TRUE(parser.startParsing("/6103/Trend", 2));
    ASSERT_TRUE(waitFor([&] { return ended(); }));

    const QString top = m_root.host("/tmp/SD") + "/6103/Trend";
    EXPECT_EQ(events.first(), "started");
    EXPECT_EQ(events.last(), "finished /6103/Trend") << "the start path as given";
    EXPECT_EQ(finishedStatus, 0);
    EXPECT_EQ(events.size(), 1 + 2 + 2 * 3 + 1) << events.join("\n").toStdString();
    for (const char* d : {"D1", "D2"}) {
        const QString dir = top + "/" + d;
        // The directory's own files come right after it, its sub-directory is only announced.
        EXPECT_EQ(at("file " + dir + "/f"), at("dir " + dir) + 1);
        EXPECT_EQ(at("dir " + dir + "/S"), at("dir " + dir) + 2);
        EXPECT_EQ(at("file " + dir + "/S/deep"), -1);
        EXPECT_GT(at("dir " + dir), at("file " + top + "/a"));
        EXPECT_GT(at("dir " + dir), at("file " + top + "/b"));
    }
}

TEST_F(NxCampaignParserTest, DepthCountsTheLevelsOpened)
{
    cardFile("P/x/y/z/f");
    const struct {
        unsigned char depth;
        bool seesY;
        bool seesZFile;
    } cases[] = {{1, false, false}, {2, true, false},  {3, true, false},
                 {4, true, true},   {0, false, false}, {129, false, false}};
    for (auto const& c : cases) {
        events.clear();
        NxCampaignParser parser(m_root.host("/tmp/SD"));
        record(parser);
        ASSERT_TRUE(parser.startParsing("/P", c.depth));
        ASSERT_TRUE(waitFor([&] { return ended(); }));
        const QString top = m_root.host("/tmp/SD") + "/P";
        EXPECT_NE(at("dir " + top + "/x"), -1) << int(c.depth);
        EXPECT_EQ(at("dir " + top + "/x/y") != -1, c.seesY) << int(c.depth);
        EXPECT_EQ(at("file " + top + "/x/y/z/f") != -1, c.seesZFile) << int(c.depth);
    }
}

TEST_F(NxCampaignParserTest, LinksAreNeitherFilesNorDirectoriesAndDotsAreNeverAnnounced)
{
    const QString target = cardFile("L/real.png");
    cardDir("L/sub");
    QFile::link(target, sd("L/link.png"));
    QFile::link(sd("L/sub"), sd("L/linkdir"));
    NxCampaignParser parser(m_root.host("/tmp/SD"));
    record(parser);
    ASSERT_TRUE(parser.startParsing(m_root.host("/tmp/SD") + "/L", 1)) << "a path holding the root is kept";
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    const QString top = m_root.host("/tmp/SD") + "/L";
    EXPECT_NE(at("file " + top + "/real.png"), -1);
    EXPECT_NE(at("dir " + top + "/sub"), -1);
    EXPECT_EQ(events.filter("link").size(), 0) << events.join("\n").toStdString();
    EXPECT_EQ(events.filter(QRegularExpression("/\\.\\.?$")).size(), 0);
}

TEST_F(NxCampaignParserTest, RefusalsStopAndReset)
{
    cardFile("R/a/f");
    NxCampaignParser parser(m_root.host("/tmp/SD"));
    record(parser);
    EXPECT_FALSE(parser.startParsing("", 2));
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(parser.stopParsing()) << "idle: nothing to stop";
    EXPECT_EQ(parser.status(false), 0);

    ASSERT_TRUE(parser.startParsing("/R", 2));
    EXPECT_FALSE(parser.startParsing("/R", 2)) << "one walk at a time";
    EXPECT_FALSE(parser.stopParsing());
    EXPECT_EQ(parser.status(false), 2);
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    EXPECT_EQ(events.last(), "error /R");
    EXPECT_EQ(parser.status(false), 3);
    EXPECT_FALSE(parser.startParsing("/R", 2)) << "stopped until reset";
    EXPECT_EQ(parser.status(true), 3);
    events.clear();
    ASSERT_TRUE(parser.startParsing("/R", 2));
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    EXPECT_EQ(events.last(), "finished /R");
}

TEST_F(NxCampaignParserTest, MissingStartDirectoryIsAnErrorThenTheEnd)
{
    NxCampaignParser parser(m_root.host("/tmp/SD"));
    record(parser);
    ASSERT_TRUE(parser.startParsing("/absent", 2));
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    ASSERT_EQ(events.size(), 3) << events.join("\n").toStdString();
    EXPECT_EQ(events.at(1), "error " + m_root.host("/tmp/SD") + "/absent");
    EXPECT_EQ(events.at(2), "finished /absent");
}

TEST(NxCampaignParser, WithoutTheStorageThreadNothingIsWalkedAndTheListIsNotAwaited)
{
    ASSERT_FALSE(Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::isProvided());
    NxCampaignParser parser(QStringLiteral("/nowhere"));
    QSignalSpy started(&parser, &NxCampaignParser::parsingStarted);
    EXPECT_FALSE(parser.startParsing(QStringLiteral("/6103/Photograph"), 2));
    EXPECT_EQ(started.count(), 0);
    EXPECT_EQ(parser.status(false), NxCampaignParser::Idle);

    NxCamp::NxCampaignRemover remover;
    NxCamp::NxCampaignReaderScreenshot reader(&parser, &remover);
    QList<bool> statuses;
    QObject::connect(&reader, &NxCamp::NxCampaignReader::newDataStatus, [&](bool s) { statuses << s; });
    EXPECT_FALSE(reader.startParsing(QStringLiteral("/6103/Photograph"), 2, true, true, false));
    EXPECT_EQ(statuses, (QList<bool>{false, true}));
    EXPECT_EQ(reader.getCampaignCount(), 0);
}

// Leaf folders are listed several at a time ahead of the walk: every folder is still
// announced once, its files right after it and before the next folder, in the listing's order.
TEST_F(NxCampaignParserTest, LeavesListedAheadKeepTheWalksOrder)
{
    const int folders = 2 * NxCampaignParser::LEAVES_TOGETHER + 7;
    for (int c = 1; c <= folders; ++c) {
        cardFile(QStringLiteral("6103/Transient/C/%1/a.ctc").arg(c, 4, 10, QLatin1Char('0')));
        cardFile(QStringLiteral("6103/Transient/C/%1/b.ctw").arg(c, 4, 10, QLatin1Char('0')));
    }
    cardFile("6103/Transient/C/state.tss");
    NxCampaignParser parser(m_root.host("/tmp/SD"));
    record(parser);
    ASSERT_TRUE(parser.startParsing("/6103/Transient/C", 2));
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    EXPECT_EQ(events.last(), "finished /6103/Transient/C");
    EXPECT_EQ(events.filter(QRegularExpression("^error")).size(), 0);
    const QString top = m_root.host("/tmp/SD") + "/6103/Transient/C";
    EXPECT_EQ(events.size(), 1 + 1 + 3 * folders + 1) << "each folder and file once";
    QStringList seen;
    for (int i = 0; i < events.size(); ++i) {
        if (!events[i].startsWith("dir "))
            continue;
        const QString dir = events[i].mid(4);
        seen << dir;
        // Its two files follow it at once, in either order.
        ASSERT_LT(i + 2, events.size());
        EXPECT_TRUE(events[i + 1].startsWith("file " + dir + "/")) << events[i + 1].toStdString();
        EXPECT_TRUE(events[i + 2].startsWith("file " + dir + "/")) << events[i + 2].toStdString();
    }
    EXPECT_EQ(seen.size(), folders);
    EXPECT_EQ(QSet<QString>(seen.begin(), seen.end()).size(), folders);
}

// A folder listed ahead that is gone by the time its listing was asked fails on its own:
// one error for it, and the walk goes on with the others.
TEST_F(NxCampaignParserTest, ALeafGoneBeforeItsListingFailsAloneInTheWalk)
{
    const int folders = 10;
    for (int c = 1; c <= folders; ++c)
        cardFile(QStringLiteral("6103/Transient/C/%1/a.ctc").arg(c, 4, 10, QLatin1Char('0')));
    NxCampaignParser parser(m_root.host("/tmp/SD"));
    record(parser);
    // The first leaf the walk enters takes the others' listings with it: one of them goes
    // while the campaign folder's listing is examined, before they are asked.
    QString removed;
    QObject::connect(&parser, &NxCampaignParser::newDirParse, [&](QString p) {
        if (!removed.isEmpty())
            return;
        const QString top = p.section('/', 0, -2);
        for (int c = folders; c >= 1; --c) {
            const QString other = top + QStringLiteral("/%1").arg(c, 4, 10, QLatin1Char('0'));
            if (other != p) {
                removed = other;
                QDir(other).removeRecursively();
                return;
            }
        }
    });
    ASSERT_TRUE(parser.startParsing("/6103/Transient/C", 2));
    ASSERT_TRUE(waitFor([&] { return ended() && events.last().startsWith("finished"); }));
    EXPECT_EQ(events.count("error " + removed), 1) << events.join("\n").toStdString();
    EXPECT_EQ(events.filter(QRegularExpression("^dir ")).size(), folders);
    EXPECT_EQ(events.filter(QRegularExpression("^file ")).size(), folders - 1);
}

// The records of folders the walk has closed serve its next folders: each folder, whatever
// the one its record listed before (more files, fewer, none, one gone before its listing),
// is still announced with exactly its own files, and a second walk by the same walker shows
// the same as the first.
TEST_F(NxCampaignParserTest, FoldersListedByRecordsOfClosedOnesShowTheirOwnFiles)
{
    const int folders = 3 * NxCampaignParser::LEAVES_TOGETHER + 5;
    QMap<QString, QStringList> files;
    const QString top = m_root.host("/tmp/SD") + "/6103/Transient/C";
    for (int c = 1; c <= folders; ++c) {
        const QString name = QStringLiteral("%1").arg(c, 4, 10, QLatin1Char('0'));
        QDir().mkpath(top + "/" + name);
        for (int f = 0; f < (c * 7) % 5; ++f) {
            cardFile(QStringLiteral("6103/Transient/C/%1/f%2.ctc").arg(name).arg(f));
            files[top + "/" + name] << "file " + top + "/" + name + QStringLiteral("/f%1.ctc").arg(f);
        }
    }
    NxCampaignParser parser(m_root.host("/tmp/SD"));
    record(parser);
    QString removed;
    bool removing = true;
    QObject::connect(&parser, &NxCampaignParser::newDirParse, [&](QString p) {
        // In the first walk, a folder listed ahead goes before its listing is asked.
        if (!removing || !removed.isEmpty())
            return;
        removed = p.section('/', 0, -2) + (p.endsWith("0040") ? "/0041" : "/0040");
        QDir(removed).removeRecursively();
    });
    auto walked = [&](QStringList const& seen, bool withRemoved) {
        int dirs = 0;
        for (int i = 0; i < seen.size(); ++i) {
            if (!seen[i].startsWith("dir "))
                continue;
            ++dirs;
            const QString dir = seen[i].mid(4);
            QStringList own;
            for (int k = i + 1; k < seen.size() && seen[k].startsWith("file "); ++k)
                own << seen[k];
            own.sort();
            QStringList expected = dir == removed ? QStringList() : files.value(dir);
            expected.sort();
            EXPECT_EQ(own.join("\n").toStdString(), expected.join("\n").toStdString()) << dir.toStdString();
        }
        EXPECT_EQ(dirs, withRemoved ? folders : folders - 1);
    };
    ASSERT_TRUE(parser.startParsing("/6103/Transient/C", 2));
    ASSERT_TRUE(waitFor([&] { return ended() && events.last().startsWith("finished"); }));
    ASSERT_FALSE(removed.isEmpty());
    EXPECT_EQ(events.count("error " + removed), 1);
    walked(events, true);
    files.remove(removed);

    removing = false;
    events.clear();
    ASSERT_TRUE(parser.startParsing("/6103/Transient/C", 2));
    ASSERT_TRUE(waitFor([&] { return ended() && events.last().startsWith("finished"); }));
    EXPECT_EQ(events.filter(QRegularExpression("^error")).size(), 0);
    walked(events, false);
}

namespace {

// The folders at or below top that this process holds open, as the kernel names them.
QStringList heldFoldersUnder(QString const& top)
{
    QStringList held;
    for (QFileInfo const& fd : QDir("/proc/self/fd").entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = fd.symLinkTarget();
        if ((target == top || target.startsWith(top + "/")) && QFileInfo(target).isDir())
            held << target;
    }
    return held;
}

// Polls, without the event loop, until the folders are no longer held (false after 3 s).
bool releasedWithoutTheWalk(QStringList const& folders, QString const& top)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        const QStringList held = heldFoldersUnder(top);
        bool any = false;
        for (QString const& f : folders)
            any = any || held.contains(f);
        if (!any)
            return true;
        if (t.elapsed() > 3000)
            return false;
        QThread::yieldCurrentThread();
    }
}

} // namespace

// A folder done with its last sub-directory is closed in the same hand-over as that one's
// listing, and so are its ancestors in the same position: by the time the walk sees the
// leaf's files, the storage thread closes them without waiting on the walk. The signals
// stay those of a walk that closes each folder on its way back.
TEST_F(NxCampaignParserTest, FoldersDoneWithTheirLastSubDirectoryCloseWithItsListing)
{
    const struct {
        const char* name;
        QStringList leaves;
    } cases[] = {{"one leaf", {"0s2"}}, {"leaves listed together", {"0s2", "1s", "10mn"}}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(sd("6103")).removeRecursively();
        cardFile("6103/Trend/C/a.tred");
        for (QString const& leaf : c.leaves)
            cardFile("6103/Trend/C/" + leaf + "/0001.trd");
        const QString top = QFileInfo(sd("6103/Trend")).canonicalFilePath();
        const QString campaign = top + "/C";
        events.clear();
        NxCampaignParser parser(m_root.host("/tmp/SD"));
        record(parser);
        QStringList stillHeld;
        int leafFiles = 0;
        QObject::connect(&parser, &NxCampaignParser::newFileParse, [&](QString p) {
            if (!p.endsWith("/0001.trd"))
                return;
            ++leafFiles;
            if (!releasedWithoutTheWalk({top, campaign}, top))
                stillHeld << p;
        });
        ASSERT_TRUE(parser.startParsing("/6103/Trend", 3));
        ASSERT_TRUE(waitFor([&] { return ended(); }));
        EXPECT_EQ(leafFiles, c.leaves.size());
        EXPECT_TRUE(stillHeld.isEmpty()) << stillHeld.join("\n").toStdString();
        EXPECT_EQ(events.last(), "finished /6103/Trend");
        EXPECT_EQ(events.filter(QRegularExpression("^error")).size(), 0) << events.join("\n").toStdString();
        // Each folder, then its own files, then its sub-directories.
        const QString sdTop = m_root.host("/tmp/SD") + "/6103/Trend";
        EXPECT_EQ(at("dir " + sdTop + "/C"), 1);
        EXPECT_EQ(at("file " + sdTop + "/C/a.tred"), 2);
        EXPECT_EQ(events.size(), 1 + 2 + 2 * c.leaves.size() + 1);
        EXPECT_TRUE(waitFor([&] { return heldFoldersUnder(top).isEmpty(); }));
    }
}

// A walk stopped inside the last sub-directory, its ancestors' closes already handed over:
// it ends stopped, once, and leaves no folder open.
TEST_F(NxCampaignParserTest, AWalkStoppedBehindClosesAlreadyHandedOverEndsOnceWithNothingOpen)
{
    cardFile("6103/Trend/C/a.tred");
    cardFile("6103/Trend/C/0s2/0001.trd");
    const QString top = QFileInfo(sd("6103/Trend")).canonicalFilePath();
    NxCampaignParser parser(m_root.host("/tmp/SD"));
    record(parser);
    QObject::connect(&parser, &NxCampaignParser::newDirParse, [&](QString p) {
        if (p.endsWith("/0s2"))
            parser.stopParsing();
    });
    ASSERT_TRUE(parser.startParsing("/6103/Trend", 3));
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    EXPECT_EQ(events.last(), "error /6103/Trend") << events.join("\n").toStdString();
    EXPECT_EQ(events.filter(QRegularExpression("^(error|finished)")).size(), 1);
    EXPECT_EQ(parser.status(false), NxCampaignParser::Stopped);
    EXPECT_TRUE(waitFor([&] { return heldFoldersUnder(top).isEmpty(); })) << heldFoldersUnder(top).join(" ").toStdString();
    // Nothing more comes once the storage is done with what was handed over.
    const int seen = events.size();
    QCoreApplication::processEvents();
    EXPECT_EQ(events.size(), seen);
}

namespace {

// The walk's order computed from the folders' own listings: every file of a folder in listing
// order, then each sub-directory in listing order, entered while the depth lasts.
void walkOrder(QString const& dir, int depth, QStringList* out)
{
    QStringList files, dirs;
    if (DIR* d = ::opendir(QFile::encodeName(dir).constData())) {
        while (struct dirent* e = ::readdir(d)) {
            const QString name = QFile::decodeName(e->d_name);
            if (name == "." || name == "..")
                continue;
            (e->d_type == DT_DIR ? dirs : files) << dir + "/" + name;
        }
        ::closedir(d);
    }
    for (QString const& f : files)
        *out << "file " + f;
    for (QString const& s : dirs) {
        *out << "dir " + s;
        if (depth > 1)
            walkOrder(s, depth - 1, out);
    }
}

} // namespace

// Folders side by side, each closed with its last sub-directory: the records of the first ones
// serve the next ones, at every level, and the walk keeps its order.
TEST_F(NxCampaignParserTest, RecordsOfFoldersClosedWithTheirLastSubDirectoryServeTheNextOnes)
{
    for (const char* kind : {"Trend", "Alarm"}) {
        for (int c = 1; c <= 3; ++c) {
            cardFile(QStringLiteral("6103/%1/C%2/TREND01.tred").arg(kind).arg(c));
            for (int p = 1; p <= 3; ++p)
                cardFile(QStringLiteral("6103/%1/C%2/P%3/000%3.trd").arg(kind).arg(c).arg(p));
        }
    }
    const QString top = m_root.host("/tmp/SD") + "/6103";
    QStringList expected{"started"};
    walkOrder(top, 4, &expected);
    expected << "finished /6103";
    NxCampaignParser parser(m_root.host("/tmp/SD"));
    record(parser);
    for (int walk = 0; walk < 2; ++walk) {
        events.clear();
        ASSERT_TRUE(parser.startParsing("/6103", 4));
        ASSERT_TRUE(waitFor([&] { return ended(); }));
        // Nothing comes behind the end.
        QCoreApplication::processEvents();
        EXPECT_EQ(events.join("\n").toStdString(), expected.join("\n").toStdString()) << "walk " << walk;
    }
}
