/*
 * Checks how the user manager selects, repairs and switches user folders, using real files below a
 * private root. The current user is the one whose folder the link /tmp/User_part/system points at;
 * the folders userN_profile lie beside it, next to default_user_profile, from which an incomplete
 * one is filled. A successful switch emits changingUser, moves the link and emits userChanged, and
 * its return code is 0. The tests compare return codes, signals, log lines and the files left on
 * disk. The folder helpers behind the repair are called directly at the end.
 */
#include "boardmanager/Core/nxusermgr.h"

#include "boardmanager/Core/settings.h"
#include "nxbmtesthelpers.h"
#include "tools/AtomicFile/nxatomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets a root with the default profile in place but no manager yet. The constructor
// already selects a user, so links, folders and settings that should influence the start must be
// arranged before make() is called.
class NxUserMgrTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override { NxBmTest::makeDefaultProfile(m_root); }

    // Builds the adaptor (its start-up switch included) and records its signals.
    NxUserMgr& make()
    {
        m_object = std::make_unique<QObject>();
        m_mgr = new NxUserMgr(m_object.get());
        // Connected only after the constructor has run, so signals emitted by the start-up switch
        // do not reach m_events.
        QObject::connect(m_mgr, &NxUserMgr::changingUser, [this] { m_events << QStringLiteral("changing"); });
        QObject::connect(m_mgr, &NxUserMgr::userChanged,
                         [this](const QString& user) { m_events << QStringLiteral("changed ") + user; });
        return *m_mgr;
    }
    QString host(const char* path) const { return m_root.host(QString::fromLatin1(path)); }
    // Follows links, so a link whose target is gone counts as missing.
    bool exists(const char* path) const { return QFileInfo::exists(host(path)); }
    QString link() const { return NxBmTest::linkTarget(m_root); }
    void pointLinkAt(const char* instrumentTarget)
    {
        // QFile::link does not replace an existing file, so an old link has to go first. The
        // result is ignored because there may be none.
        QFile::remove(host("/tmp/User_part/system"));
        ASSERT_TRUE(QFile::link(host(instrumentTarget), host("/tmp/User_part/system")));
    }

    // Parent of the manager and so its owner; m_mgr is only a pointer to it.
    std::unique_ptr<QObject> m_object;
    NxUserMgr* m_mgr = nullptr;
    QStringList m_events;
};

TEST_F(NxUserMgrTest, StartWithoutLinkSelectsUser1FromTheDefault)
{
    NxUserMgr& mgr = make();
    EXPECT_EQ(link(), QStringLiteral("/tmp/User_part/user1_profile"));
    EXPECT_TRUE(exists("/tmp/User_part/user1_profile/Profile.up"));
    // The hidden file .state has to come along with the copy, while .cache must not appear in it.
    EXPECT_TRUE(exists("/tmp/User_part/user1_profile/.state"));
    EXPECT_TRUE(exists("/tmp/User_part/user1_profile/Conf/Display.json"));
    EXPECT_FALSE(exists("/tmp/User_part/user1_profile/.cache"));
    QString user;
    EXPECT_EQ(mgr.readCurrentUser(user), 0);
    EXPECT_EQ(user, QStringLiteral("user1"));
}

TEST_F(NxUserMgrTest, StartOnTheDefaultFolderSwitchesToUser1)
{
    // A link to the default folder can be read, but it names none of the four users, so the start
    // must not keep it.
    pointLinkAt("/tmp/User_part/default_user_profile");
    make();
    EXPECT_EQ(link(), QStringLiteral("/tmp/User_part/user1_profile"));
}

TEST_F(NxUserMgrTest, StartKeepsAValidCurrentUserAndEnablesAllFour)
{
    // user3 is current and marked as disabled at the same time. The start keeps it all the same
    // and enables all four users, including user2 and user4, which have no entry yet.
    m_root.writeFile(QStringLiteral("/opt/settings.ini"), "[Users]\nstateuser1=false\nstateuser3=false\n");
    m_root.makeDir(QStringLiteral("/tmp/User_part/user3_profile"));
    pointLinkAt("/tmp/User_part/user3_profile");
    NxUserMgr& mgr = make();
    EXPECT_EQ(link(), QStringLiteral("/tmp/User_part/user3_profile"));
    for (const char* user : {"user1", "user2", "user3", "user4"})
        EXPECT_TRUE(mgr.isUserEnabled(QString::fromLatin1(user))) << user;
    // On the medium already: nothing is left to be written later, when this root may be gone.
    QSettings file(host("/opt/settings.ini"), QSettings::IniFormat);
    // stateuser1 was false in the file and stateuser4 was not there, so a changed entry and a new
    // one are both looked at.
    EXPECT_TRUE(file.value(QStringLiteral("Users/stateuser1")).toBool());
    EXPECT_TRUE(file.value(QStringLiteral("Users/stateuser4")).toBool());
}

TEST_F(NxUserMgrTest, ReadingWithoutLinkOrWithAPlainFileFails)
{
    NxUserMgr& mgr = make();
    // Filled beforehand, so the check below shows that a failed read empties the result instead of
    // leaving the old name in it.
    QString user = QStringLiteral("x");
    QFile::remove(host("/tmp/User_part/system"));
    EXPECT_EQ(mgr.readCurrentUser(user), 5);
    EXPECT_TRUE(user.isEmpty());
    // The content of a plain file is not taken for a user name, even when it reads "user2": only a
    // link counts.
    m_root.writeFile(QStringLiteral("/tmp/User_part/system"), "user2");
    EXPECT_EQ(mgr.readCurrentUser(user), 5);
    pointLinkAt("/tmp/User_part/default_user_profile");
    EXPECT_EQ(mgr.readCurrentUser(user), 0);
    // The name is the folder's name without "_profile". Reading reports default_user, although
    // setCurrentUserLink refuses it as a user.
    EXPECT_EQ(user, QStringLiteral("default_user"));
}

TEST_F(NxUserMgrTest, OnlyTheFourExactNamesAreUsers)
{
    NxUserMgr& mgr = make();
    m_events.clear();
    // A name becomes part of a path, so only the exact user1 to user4 may pass. The list tries
    // other case, blanks at either end, steps out of the folder, and names that exist in the
    // partition without being users.
    for (const char* name :
         {"User1", "user5", "", "user0", " user2", "user2 ", "../user2", "user2/../../..", "default_user", "system"}) {
        EXPECT_EQ(mgr.setCurrentUserLink(QString::fromLatin1(name)), 2) << name;
        EXPECT_FALSE(mgr.isUserEnabled(QString::fromLatin1(name))) << name;
    }
    EXPECT_TRUE(m_events.isEmpty());
    EXPECT_EQ(link(), QStringLiteral("/tmp/User_part/user1_profile"));
    // The three entries are default_user_profile, user1_profile and the link. One more would be
    // something created from a refused name.
    EXPECT_EQ(QDir(host("/tmp/User_part")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 3);
}

TEST_F(NxUserMgrTest, SwitchingToTheCurrentUserDoesNothing)
{
    NxUserMgr& mgr = make();
    m_events.clear();
    // With this file gone the current folder is incomplete. If the switch did any work, the repair
    // would bring the file back.
    QFile::remove(host("/tmp/User_part/user1_profile/Profile.up"));
    EXPECT_EQ(mgr.setCurrentUserLink(QStringLiteral("user1")), 0);
    EXPECT_TRUE(m_events.isEmpty());
    EXPECT_FALSE(exists("/tmp/User_part/user1_profile/Profile.up"));
}

TEST_F(NxUserMgrTest, ACompleteFolderIsOnlyLinked)
{
    NxUserMgr& mgr = make();
    m_events.clear();
    // Everything the default has is present by name. The different contents and the additional
    // Extra.txt must not make the folder count as incomplete.
    m_root.writeFile(QStringLiteral("/tmp/User_part/user2_profile/Profile.up"), "mine");
    m_root.writeFile(QStringLiteral("/tmp/User_part/user2_profile/.state"), "1");
    m_root.writeFile(QStringLiteral("/tmp/User_part/user2_profile/Conf/Display.json"), "mine");
    m_root.writeFile(QStringLiteral("/tmp/User_part/user2_profile/Extra.txt"), "extra");
    EXPECT_EQ(mgr.setCurrentUserLink(QStringLiteral("user2")), 0);
    EXPECT_EQ(link(), QStringLiteral("/tmp/User_part/user2_profile"));
    EXPECT_EQ(m_events, (QStringList{QStringLiteral("changing"), QStringLiteral("changed user2")}));
    QFile profile(host("/tmp/User_part/user2_profile/Profile.up"));
    ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
    // The default's file holds "{}", so "mine" proves that nothing was copied over the user's
    // document.
    EXPECT_EQ(profile.readAll(), QByteArray("mine"));
    EXPECT_TRUE(exists("/tmp/User_part/user2_profile/Extra.txt"));
}

TEST_F(NxUserMgrTest, AnIncompleteFolderIsReplacedByTheDefault)
{
    NxUserMgr& mgr = make();
    // .state and Conf/Display.json are missing, which makes the folder incomplete. The repair
    // empties it before copying, so the user's own Profile.up and Conf/Other.json are lost; the
    // hidden folder .keep is left by the emptying.
    m_root.writeFile(QStringLiteral("/tmp/User_part/user3_profile/Profile.up"), "mine");
    m_root.writeFile(QStringLiteral("/tmp/User_part/user3_profile/Conf/Other.json"), "mine");
    m_root.writeFile(QStringLiteral("/tmp/User_part/user3_profile/.keep/kept"), "kept");
    EXPECT_EQ(mgr.setCurrentUserLink(QStringLiteral("user3")), 0);
    EXPECT_EQ(link(), QStringLiteral("/tmp/User_part/user3_profile"));
    EXPECT_TRUE(exists("/tmp/User_part/user3_profile/Conf/Display.json"));
    EXPECT_TRUE(exists("/tmp/User_part/user3_profile/.state"));
    EXPECT_FALSE(exists("/tmp/User_part/user3_profile/Conf/Other.json"));
    EXPECT_TRUE(exists("/tmp/User_part/user3_profile/.keep/kept"));
    QFile profile(host("/tmp/User_part/user3_profile/Profile.up"));
    ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
    // This is the default's content: the file was replaced even though one of that name existed.
    EXPECT_EQ(profile.readAll(), QByteArray("{}"));
}

TEST_F(NxUserMgrTest, ALinkedProfileFolderNeverLeadsTheRepairOutside)
{
    NxUserMgr& mgr = make();
    m_root.writeFile(QStringLiteral("/outside/precious"), "keep");
    // The folder behind the link lacks the default's files, so a repair is due. Emptying or
    // filling it through the link would change /outside.
    ASSERT_TRUE(QFile::link(host("/outside"), host("/tmp/User_part/user2_profile")));
    EXPECT_EQ(mgr.setCurrentUserLink(QStringLiteral("user2")), 0);
    EXPECT_TRUE(exists("/outside/precious"));
    EXPECT_FALSE(exists("/outside/Profile.up"));
    // The link itself was replaced by a real folder with the copy in it, while /outside has
    // neither lost nor gained a file.
    EXPECT_FALSE(QFileInfo(host("/tmp/User_part/user2_profile")).isSymLink());
    EXPECT_TRUE(exists("/tmp/User_part/user2_profile/Profile.up"));
}

TEST_F(NxUserMgrTest, AFolderInPlaceOfTheLinkFailsAndDisablesTheUser)
{
    NxUserMgr& mgr = make();
    QFile::remove(host("/tmp/User_part/system"));
    // The inner folder keeps "system" from being empty, so it cannot be removed as an empty folder
    // to make room for the link.
    m_root.makeDir(QStringLiteral("/tmp/User_part/system/inside"));
    m_events.clear();
    // 6 is returned after changingUser alone: userChanged is not emitted when the link could not
    // be put in place.
    EXPECT_EQ(mgr.setCurrentUserLink(QStringLiteral("user2")), 6);
    EXPECT_EQ(m_events, QStringList{QStringLiteral("changing")});
    EXPECT_FALSE(mgr.isUserEnabled(QStringLiteral("user2")));
    // The failure has disabled user2, so a second try is refused with 2, the same code as for an
    // unknown name.
    EXPECT_EQ(mgr.setCurrentUserLink(QStringLiteral("user2")), 2);
    EXPECT_TRUE(exists("/tmp/User_part/system/inside"));
    // The failed attempt must not leave a half-made link behind under this name either.
    EXPECT_FALSE(exists("/tmp/User_part/system.new"));
}

TEST_F(NxUserMgrTest, AFailedCopyIsAProcessErrorAndKeepsTheLink)
{
    NxUserMgr& mgr = make();
    // A hidden folder survives the emptying and blocks the copy of a file of its name.
    m_root.writeFile(QStringLiteral("/tmp/User_part/default_user_profile/.lock"), "");
    // user4 has a folder where the default has a file, so the copy cannot put that file in place.
    m_root.makeDir(QStringLiteral("/tmp/User_part/user4_profile/.lock"));
    // The copy fails with 4 before the link is touched, so user1 stays current. As after a failed
    // link, the chosen user is disabled.
    EXPECT_EQ(mgr.setCurrentUserLink(QStringLiteral("user4")), 4);
    EXPECT_EQ(link(), QStringLiteral("/tmp/User_part/user1_profile"));
    EXPECT_FALSE(mgr.isUserEnabled(QStringLiteral("user4")));
}

using NxBmTest::DebugLines;

// A user partition as it leaves the factory: the folder, perhaps an empty default
// folder, no link, no user folder; or no partition folder at all. One root per case:
// the settings file is the process's.
class NxUserMgrFreshPartition : public ::testing::TestWithParam<const char*> {};

TEST_P(NxUserMgrFreshPartition, FirstStartSelectsUser1AndTheNextKeepsIt)
{
    NxTest::InstrumentRoot root;
    if (*GetParam())
        root.makeDir(QString::fromLatin1(GetParam()));
    {
        // The inner scope ends the first manager and its log, so the second log further down holds
        // only lines of the second start.
        DebugLines log;
        QObject object;
        NxUserMgr mgr(&object);
        // The whole list is compared: the missing link is reported once, then user1 is selected,
        // although there are no default documents to give it.
        EXPECT_EQ(log.lines(), (QStringList{QStringLiteral("Init of NxUsers failed: failed to get the current user"),
                                            QStringLiteral("Current user selected at start: user1")}));
        QString user;
        EXPECT_EQ(mgr.readCurrentUser(user), 0);
        EXPECT_EQ(user, QStringLiteral("user1"));
    }
    EXPECT_EQ(NxBmTest::linkTarget(root), QStringLiteral("/tmp/User_part/user1_profile"));
    const QDir folder(root.host(QStringLiteral("/tmp/User_part/user1_profile")));
    EXPECT_TRUE(folder.exists());
    // Hidden and system entries are counted too, so the folder is truly empty and yet accepted as
    // the current user's.
    EXPECT_TRUE(folder.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));

    // The application writes the user's documents; the next start finds the link.
    root.writeFile(QStringLiteral("/tmp/User_part/user1_profile/Profile.up"), "{}");
    DebugLines log;
    QObject object;
    NxUserMgr mgr(&object);
    // An empty log means that the link could be read at once and no new selection was made.
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(NxBmTest::linkTarget(root), QStringLiteral("/tmp/User_part/user1_profile"));
    EXPECT_TRUE(QFileInfo::exists(root.host(QStringLiteral("/tmp/User_part/user1_profile/Profile.up"))));
}

INSTANTIATE_TEST_SUITE_P(Factory, NxUserMgrFreshPartition,
                         ::testing::Values("", "/tmp/User_part", "/tmp/User_part/default_user_profile"));

TEST(NxUserMgrFreshStart, NoUserSelectableIsLogged)
{
    NxTest::InstrumentRoot root;
    // A folder in the link's place makes the switch fail for whichever user is tried.
    root.makeDir(QStringLiteral("/tmp/User_part/system/inside"));
    DebugLines log;
    QObject object;
    NxUserMgr mgr(&object);
    EXPECT_EQ(log.lines().value(0), QStringLiteral("Init of NxUsers failed: failed to get the current user"));
    // Only the first and the last line are fixed; what the attempts log in between is left open.
    // value() gives an empty string for an index outside the list, so an empty log fails the check
    // instead of crashing.
    EXPECT_EQ(log.lines().value(log.lines().size() - 1), QStringLiteral("No user could be selected at start"));
}

TEST(NxUserMgrFreshStart, ResetWithoutDefaultFolderKeepsTheUsersFiles)
{
    NxTest::InstrumentRoot root;
    QObject object;
    NxUserMgr mgr(&object);
    root.writeFile(QStringLiteral("/tmp/User_part/user2_profile/Profile.up"), "mine");
    QStringList events;
    QObject::connect(&mgr, &NxUserMgr::changingUser, [&events] { events << QStringLiteral("changing"); });
    QObject::connect(&mgr, &NxUserMgr::userChanged, [&events](const QString& u) { events << u; });
    // With no default folder there is nothing to restore from, so the reset has to give up before
    // it emits a signal or deletes anything.
    mgr.factoryReset(QStringLiteral("user2"), QDBusMessage());
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(root.host(QStringLiteral("/tmp/User_part/user2_profile/Profile.up"))));

    // An empty default folder is a default: the reset empties the user's folder.
    root.makeDir(QStringLiteral("/tmp/User_part/default_user_profile"));
    // The same call now goes through. It reports the reset with the pair of signals that a switch
    // emits.
    mgr.factoryReset(QStringLiteral("user2"), QDBusMessage());
    EXPECT_EQ(events, (QStringList{QStringLiteral("changing"), QStringLiteral("user2")}));
    EXPECT_FALSE(QFileInfo::exists(root.host(QStringLiteral("/tmp/User_part/user2_profile/Profile.up"))));
}

TEST(NxUserMgrFolders, CompletenessComparesNamesRecursively)
{
    NxTest::InstrumentRoot root;
    NxBmTest::makeDefaultProfile(root);
    const QString ref = root.host(QStringLiteral("/tmp/User_part/default_user_profile"));
    // Each case takes one entry out of a full copy. Files count at any depth, as do folders and
    // the hidden file .state; .cache may be missing.
    const struct {
        const char* missing;
        bool complete;
    } cases[] = {{"", true},      {"Profile.up", false}, {".state", false}, {"Conf/Display.json", false},
                 {"Conf", false}, {".cache", true}};
    for (const auto& c : cases) {
        const QString target = root.host(QStringLiteral("/copy"));
        // cp would put its copy inside an existing /copy, as /copy/default_user_profile, so the
        // result of the previous case has to go first.
        QDir(target).removeRecursively();
        ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), ref, target}), 0);
        const QString missing = target + QLatin1Char('/') + QLatin1String(c.missing);
        // With an empty name the path is that of the copy itself, and the guard keeps the first
        // case from deleting it all.
        if (*c.missing) {
            if (QFileInfo(missing).isDir())
                QDir(missing).removeRecursively();
            else
                QFile::remove(missing);
        }
        EXPECT_EQ(NxUserMgr::isFolderComplete(ref, target), c.complete) << c.missing;
    }
}

// The default folder's document being written (the instrument's temporary beside it) leaves a
// user's folder complete, and a copy of the default without it.
TEST(NxUserMgrFolders, ADefaultsWriteUnderWayIsNoFileOfTheFolder)
{
    NxTest::InstrumentRoot root;
    NxBmTest::makeDefaultProfile(root);
    const QString ref = root.host(QStringLiteral("/tmp/User_part/default_user_profile"));
    const QString target = root.host(QStringLiteral("/copy"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), ref, target}), 0);
    QString temporary;
    // The temporary stays beside Profile.up until discard() is called, so the checks in between
    // see a write that is still open.
    const int fd = NxFileSystem::NxAtomicFile::create(ref + QStringLiteral("/Profile.up"), &temporary);
    ASSERT_GE(fd, 0);
    // The temporary is in the default but not in the copy. If it counted, complete user folders
    // would look incomplete during a write, and a switch would then replace their contents.
    EXPECT_TRUE(NxUserMgr::isFolderComplete(ref, target));
    const QString fresh = root.host(QStringLiteral("/fresh"));
    EXPECT_EQ(NxUserMgr::copyDirectoryRecursively(ref, fresh), 0);
    // The name is taken from the path that create() returned, so the check does not depend on how
    // temporaries are named.
    EXPECT_FALSE(QFileInfo::exists(fresh + QLatin1Char('/') + QFileInfo(temporary).fileName()));
    EXPECT_TRUE(NxUserMgr::isFolderComplete(ref, fresh));
    NxFileSystem::NxAtomicFile::discard(fd, temporary);
}

TEST(NxUserMgrFolders, EmptyingRemovesLinksWithoutFollowingThem)
{
    NxTest::InstrumentRoot root;
    root.writeFile(QStringLiteral("/outside/precious"), "keep");
    root.writeFile(QStringLiteral("/f/a"), "a");
    root.writeFile(QStringLiteral("/f/.b"), "b");
    root.writeFile(QStringLiteral("/f/sub/c"), "c");
    root.writeFile(QStringLiteral("/f/.hidden/d"), "d");
    ASSERT_TRUE(QFile::link(root.host(QStringLiteral("/outside")), root.host(QStringLiteral("/f/out"))));
    // A second link one level down, because a recursive removal could follow a link there as well
    // as at the top.
    ASSERT_TRUE(QFile::link(root.host(QStringLiteral("/outside")), root.host(QStringLiteral("/f/sub/out"))));
    // Files, hidden files, the folder sub and both links go. The folder .hidden stays, which is
    // what lets a user's hidden folders survive a repair.
    EXPECT_EQ(NxUserMgr::removeDirectoryContent(root.host(QStringLiteral("/f"))), 0);
    EXPECT_EQ(QDir(root.host(QStringLiteral("/f")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral(".hidden")});
    EXPECT_TRUE(QFileInfo::exists(root.host(QStringLiteral("/outside/precious"))));
    // A folder that does not exist has nothing to remove, and that counts as success.
    EXPECT_EQ(NxUserMgr::removeDirectoryContent(root.host(QStringLiteral("/missing"))), 0);
}

TEST(NxUserMgrFolders, CopyRefusesToOverwrite)
{
    NxTest::InstrumentRoot root;
    NxBmTest::makeDefaultProfile(root);
    const QString ref = root.host(QStringLiteral("/tmp/User_part/default_user_profile"));
    // The parent /new does not exist yet, so the copy has to create the missing levels of the path
    // as well.
    EXPECT_EQ(NxUserMgr::copyDirectoryRecursively(ref, root.host(QStringLiteral("/new/deep"))), 0);
    EXPECT_TRUE(NxUserMgr::isFolderComplete(ref, root.host(QStringLiteral("/new/deep"))));
    // Repeating the same copy meets its own files and is refused with 6, so a target has to be
    // emptied before it is filled again.
    EXPECT_EQ(NxUserMgr::copyDirectoryRecursively(ref, root.host(QStringLiteral("/new/deep"))), 6);
    // No file is in the way here, only a folder that the default has too, and that is enough for
    // the refusal.
    root.makeDir(QStringLiteral("/other/Conf"));
    EXPECT_EQ(NxUserMgr::copyDirectoryRecursively(ref, root.host(QStringLiteral("/other"))), 6);
}

} // namespace
