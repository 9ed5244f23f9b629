#include "../../Configuration/nxtestprofile.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxalarmparameters.h"
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Sections/nxconflcd.h"
#include "Configuration/Sections/nxconfprofile.h"
#include "Configuration/Sections/nxconftransient.h"
#include "Configuration/Sections/nxconfwifi.h"
#include "Configuration/Serializers/nxconfuserprofilserializer.h"
#include "Configuration/Serializers/nxdocumentfile.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "Context/Profile/nxcontextprofile.h"
#include "Context/Services/nxcontrolpanelcommand.h"
#include "FileSystem/nxfilesystem.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxbmtesthelpers.h"
#include "nxheldsync.h"
#include "nxpowercutseed.h"
#include "nxtestbus.h"
#include "nxtestlog.h"
#include "nxtestroot.h"

#include <QDBusConnectionInterface>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <poll.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using NxCtx::NxContextProfile;

namespace {

using ProfileTestLive = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using ProfileTestMachines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>;

const QString USER1 = QString::fromLatin1(NxCtx::pc_g_filenameProfile1);
const QString USER2 = QString::fromLatin1(NxCtx::pc_g_filenameProfile2);
const QString USER3 = QString::fromLatin1(NxCtx::pc_g_filenameProfile3);
const QString DEFAULT = QString::fromLatin1(NxCtx::pc_g_filenameDefaultProfile);
const QString SSI = QString::fromLatin1(NxCtx::pc_g_filenameProfileSsi);

template <typename Done> bool profileWaitForMs(Done done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

template <typename Done> bool profileWaitFor(Done done)
{
    return profileWaitForMs(done, 15000);
}

// A private root and bus, a fresh configuration and state machines; the user folders
// are there as the board manager makes them.
class ProfileContextTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.isRunning());
        ::umask(022);
        for (const char* folder :
             {"/tmp/User_part/user1_profile", "/tmp/User_part/user2_profile", "/tmp/User_part/user3_profile"})
            m_root.makeDir(folder);
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host("/tmp/User_part"));
        ProfileTestLive::provide(std::make_unique<NxConf::NxConfiguration>());
        ProfileTestMachines::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        // An identity without adjustment coefficients is not a readable one.
        ProfileTestLive::get()->ssi(false)->setCoeffs({1, 2});
    }
    void TearDown() override
    {
        m_context.reset();
        ProfileTestMachines::provide(nullptr);
        ProfileTestLive::provide(nullptr);
    }

    // The start-up routine's checks, then the context as the context manager builds it.
    NxContextProfile& startUp()
    {
        NxContextProfile::checkDefaultProfile();
        NxContextProfile::checkSsiProfile(nullptr);
        m_context = std::make_unique<NxContextProfile>(nullptr);
        return *m_context;
    }

    QByteArray bytes(QString const& path) const
    {
        QFile file(m_root.host(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QJsonObject document(QString const& path) const
    {
        QJsonObject json;
        NxConf::NxDocumentFile::fromBytes(bytes(path), json);
        return json;
    }
    mode_t mode(QString const& path) const
    {
        struct stat st {};
        return ::stat(QFile::encodeName(m_root.host(path)).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
    }
    // The live configuration as a user document would hold it.
    static QJsonObject live()
    {
        QJsonObject json;
        NxConf::NxConfUserProfilSerializer().write(json);
        return json;
    }
    // The same as a file holds it.
    static QJsonObject stored(QJsonObject const& json)
    {
        QJsonObject out;
        NxConf::NxDocumentFile::fromBytes(NxConf::NxDocumentFile::toBytes(json), out);
        return out;
    }
    static int brightness() { return ProfileTestLive::get()->lcd(false)->brightnessLevel(); }
    static void setBrightness(unsigned char level)
    {
        ASSERT_EQ(ProfileTestLive::get()->lcd(false)->setBrightnessLevel(level), 0);
    }
    static int brightnessIn(QJsonObject const& json)
    {
        NxConf::NxConfiguration target;
        EXPECT_EQ(NxConf::NxConfUserProfilSerializer().read(json, &target, false), 0);
        return target.lcd(false)->brightnessLevel();
    }
    // A user document differing from the defaults by its brightness.
    void writeUserDocument(QString const& path, unsigned char level) const
    {
        ProfileTestLive::provide(nullptr);
        // The serializer writes the live configuration: give it the one to store.
        auto held = std::make_unique<NxConf::NxConfiguration>();
        held->ssi(false)->setCoeffs({1, 2});
        held->lcd(false)->setBrightnessLevel(level);
        ProfileTestLive::provide(std::move(held));
        QJsonObject json;
        NxConf::NxConfUserProfilSerializer().write(json);
        ProfileTestLive::provide(std::make_unique<NxConf::NxConfiguration>());
        ProfileTestLive::get()->ssi(false)->setCoeffs({1, 2});
        ASSERT_TRUE(NxConf::NxDocumentFile::writeDocument(m_root.host(path), json, 0600));
    }
    void writeSsi(NxConf::NxProfileId current) const
    {
        ProfileTestLive::get()->profile(false)->setCurrentProfile(current);
        QJsonObject json;
        NxConf::NxConfSsiSerializer().write(json);
        ProfileTestLive::get()->profile(false)->setCurrentProfile(NxConf::PROFILE_USER1);
        ASSERT_TRUE(NxConf::NxDocumentFile::writeDocument(m_root.host(SSI), json, 0644));
    }
    static NxConf::NxProfileId currentProfile() { return ProfileTestLive::get()->profile(false)->currentProfile(); }
    static void setProfileStatus(NxCtx::NxProfileStatus status)
    {
        ProfileTestMachines::get()->profileState()->setStatus(status);
    }
    static NxCtx::NxProfileStatus profileStatus() { return ProfileTestMachines::get()->profileState()->status(); }

    NxTest::PrivateSystemBus m_bus;
    std::unique_ptr<NxContextProfile> m_context;
};

// ---- start-up -------------------------------------------------------------------------------

TEST_F(ProfileContextTest, EmptyUserPartitionGetsEveryDocumentAndLoadsUserOne)
{
    NxContextProfile& context = startUp();

    QJsonObject defaults;
    ASSERT_TRUE(NxConf::NxDocumentFile::fromBytes(bytes(DEFAULT), defaults));
    EXPECT_EQ(mode(DEFAULT), 0600u);
    const QJsonObject identity = document(SSI);
    ASSERT_TRUE(identity.contains("SystemStaticInformation"));
    NxConf::NxConfProfile names;
    ASSERT_EQ(names.read(identity.value("ProfileConfiguration").toObject()), 0);
    EXPECT_EQ(names.currentProfile(), NxConf::PROFILE_USER1);
    EXPECT_EQ(names.profileName(NxConf::PROFILE_USER1), "USER1");
    EXPECT_EQ(names.profileName(NxConf::PROFILE_USER2), "USER2");
    EXPECT_EQ(names.profileName(NxConf::PROFILE_USER3), "USER3");

    // Three user documents, alike, owner-only.
    for (QString const& user : {USER1, USER2, USER3}) {
        EXPECT_EQ(bytes(user), bytes(USER1)) << user.toStdString();
        EXPECT_EQ(mode(user), 0600u) << user.toStdString();
    }
    EXPECT_EQ(document(USER1), defaults);

    QSignalSpy ends(&context, &NxContextProfile::endLoadProfile);
    EXPECT_EQ(context.loadCurrentConfigFromProfile(NxConf::PROFILE_USER1), 0);
    EXPECT_EQ(ends.count(), 1);
    EXPECT_EQ(profileStatus(), NxCtx::PROFILE_NO_OPERATION);
}

TEST_F(ProfileContextTest, ExistingDocumentsAreLeftAloneAndAMissingFolderGetsNone)
{
    m_root.writeFile(DEFAULT, "kept");
    writeUserDocument(USER2, 9);
    const QByteArray user2 = bytes(USER2);
    QDir(m_root.host("/tmp/User_part/user3_profile")).removeRecursively();
    startUp();
    EXPECT_EQ(bytes(DEFAULT), QByteArray("kept"));
    EXPECT_EQ(bytes(USER2), user2);
    EXPECT_FALSE(bytes(USER1).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(m_root.host("/tmp/User_part/user3_profile")));
}

TEST_F(ProfileContextTest, ABadIdentityDocumentIsRewrittenAndUserOneLoaded)
{
    writeSsi(NxConf::PROFILE_USER3);
    // Cut by its last byte: the closing brace.
    const QByteArray truncated = bytes(SSI).trimmed().chopped(1);
    writeUserDocument(USER1, 5);
    writeUserDocument(USER3, 11);
    struct Case {
        const char* name;
        QByteArray content;
    };
    const Case cases[] = {
        {"one byte short", truncated},
        {"no profile member", NxConf::NxDocumentFile::toBytes(QJsonObject{
                                  {"SystemStaticInformation", document(SSI).value("SystemStaticInformation")}})},
        {"not a document", "{ not json"}};
    for (Case const& c : cases) {
        m_root.writeFile(SSI, c.content);
        ProfileTestLive::get()->profile(false)->setCurrentProfile(NxConf::PROFILE_USER2);
        EXPECT_TRUE(NxContextProfile::checkSsiProfile(nullptr)) << c.name;
        NxConf::NxConfProfile names;
        ASSERT_EQ(names.read(document(SSI).value("ProfileConfiguration").toObject()), 0) << c.name;
        // The profile section as it stood: the live one, not the broken file's.
        EXPECT_EQ(names.currentProfile(), NxConf::PROFILE_USER2) << c.name;
    }

    // From a fresh start, a truncated document gives profile 0, user 1's document.
    m_root.writeFile(SSI, truncated);
    ProfileTestLive::provide(std::make_unique<NxConf::NxConfiguration>());
    ProfileTestLive::get()->ssi(false)->setCoeffs({1, 2});
    startUp().activate();
    EXPECT_EQ(currentProfile(), NxConf::PROFILE_USER1);
    EXPECT_EQ(brightness(), 5);
}

TEST_F(ProfileContextTest, BoardIdentityWinsOverTheDocumentWhichKeepsItsProfile)
{
    writeSsi(NxConf::PROFILE_USER2);
    NxConf::NxConfSsi board;
    board = *ProfileTestLive::get()->ssi(false);
    const unsigned char serial[NxConf::NxConfSsi::NUMBER_SIZE] = {'S', 'I', 'M', '0', '0', '0', '4', '2', 0, 0};
    ASSERT_EQ(board.setSerialNumber(serial), 0);
    EXPECT_TRUE(NxContextProfile::checkSsiProfile(&board));
    EXPECT_EQ(ProfileTestLive::get()->ssi(false)->serialNumberText(), QStringLiteral("SIM00042"));
    EXPECT_TRUE(bytes(SSI).contains("SIM00042"));
    EXPECT_EQ(currentProfile(), NxConf::PROFILE_USER2);
}

TEST_F(ProfileContextTest, UnwritableUserPartitionIsReportedNotFatal)
{
    QDir(m_root.host("/tmp/User_part")).removeRecursively();
    m_root.writeFile("/tmp/User_part", "a file where the folder should be");
    EXPECT_EQ(NxContextProfile::checkDefaultProfile(), 1);
    EXPECT_FALSE(NxContextProfile::checkSsiProfile(nullptr));
    NxContextProfile context(nullptr);
    QSignalSpy ends(&context, &NxContextProfile::endLoadProfile);
    EXPECT_EQ(context.loadCurrentConfigFromProfile(NxConf::PROFILE_USER1), 5);
    EXPECT_EQ(ends.count(), 1);
}

// ---- saving and loading ---------------------------------------------------------------------

TEST_F(ProfileContextTest, SavedSettingsComeBackExactlyAndOwnerOnly)
{
    NxContextProfile& context = startUp();
    setBrightness(7);
    // A text holding a backslash-u sequence is kept as it is, not turned into a character.
    ASSERT_EQ(ProfileTestLive::get()->wifi(false)->setSsid(QStringLiteral("net\\u0041x")), 0);
    const QJsonObject saved = live();
    ASSERT_EQ(context.saveCurrentConfigToProfile(NxConf::PROFILE_USER2), 0);
    EXPECT_EQ(mode(USER2), 0600u);
    EXPECT_EQ(profileStatus(), NxCtx::PROFILE_NO_OPERATION);

    ProfileTestLive::provide(std::make_unique<NxConf::NxConfiguration>());
    ASSERT_EQ(context.loadCurrentConfigFromProfile(NxConf::PROFILE_USER2), 0);
    EXPECT_EQ(brightness(), 7);
    EXPECT_EQ(ProfileTestLive::get()->wifi(false)->ssid(), QStringLiteral("net\\u0041x"));
    EXPECT_EQ(live(), saved);
}

// A user's document holding an alarm slot the instrument does not take, loaded over another
// user's settings: the slot is empty, not the other user's; saved again, the document keeps the
// slot as it was stored; a reset of that document drops it.
TEST_F(ProfileContextTest, ARefusedAlarmSlotIsEmptyAndKeptInItsDocumentUntilReset)
{
    NxContextProfile& context = startUp();
    const QJsonObject neutralText = NxTest::refusedSlotText();
    const QLatin1String member(NxConf::NxConfSerializer::ALARM);
    QJsonObject json = live();
    QJsonObject alarm = json.value(member).toObject();
    alarm.insert(NxConf::NxConfAlarm::slotKey(2), neutralText);
    json.insert(member, alarm);
    ASSERT_TRUE(NxConf::NxDocumentFile::writeDocument(m_root.host(USER2), json, 0600));
    const auto slotOf = [&](QString const& path) {
        return document(path).value(member).toObject().value(NxConf::NxConfAlarm::slotKey(2)).toObject();
    };

    // User 1's slot 02 watches the phases' RMS voltage.
    NxConf::NxAlarmParameters users;
    users.setType(NxConf::NxAlarmMeasurement(NxConf::ALARM_MEAS_VRMS));
    users.setFrameType(NxConf::NxPeriod(NxConf::PERIOD_10_12C));
    ASSERT_EQ(ProfileTestLive::get()->alarm(false)->setAlarmParameters(1, users), 0);
    ASSERT_EQ(context.loadCurrentConfigFromProfile(NxConf::PROFILE_USER2), 0);
    EXPECT_TRUE(ProfileTestLive::get()->alarm(false)->getAlarmParameters(1) == NxConf::NxAlarmParameters());
    ASSERT_EQ(context.saveCurrentConfigToProfile(NxConf::PROFILE_USER2), 0);
    EXPECT_EQ(slotOf(USER2), neutralText);

    ASSERT_EQ(context.resetUserProfile(NxConf::PROFILE_USER2), 0);
    ASSERT_EQ(context.saveCurrentConfigToProfile(NxConf::PROFILE_USER2), 0);
    QJsonObject empty;
    NxConf::NxAlarmParameters().write(empty);
    EXPECT_EQ(slotOf(USER2), empty);
}

TEST_F(ProfileContextTest, RefusedAndFailedOperationsChangeNothing)
{
    NxContextProfile& context = startUp();
    writeUserDocument(USER2, 3);
    const QByteArray user2 = bytes(USER2);
    setBrightness(8);
    QSignalSpy ends(&context, &NxContextProfile::endLoadProfile);

    for (NxCtx::NxProfileStatus busy : {NxCtx::PROFILE_SWITCHING, NxCtx::PROFILE_DOCUMENT, NxCtx::PROFILE_ID_WRITE,
                                        NxCtx::PROFILE_ID_READ, NxCtx::PROFILE_MONITOR_LOAD}) {
        setProfileStatus(busy);
        EXPECT_EQ(context.saveCurrentConfigToProfile(NxConf::PROFILE_USER2), 5) << int(busy);
        EXPECT_EQ(context.loadCurrentConfigFromProfile(NxConf::PROFILE_USER2), 5) << int(busy);
        EXPECT_EQ(context.loadMonitorConfiguration("Mine"), 5) << int(busy);
        EXPECT_EQ(context.saveUserProfileIdtoSsiFile(), 5) << int(busy);
        EXPECT_EQ(context.loadUserProfileIdfromSsiFile(), 5) << int(busy);
        EXPECT_EQ(profileStatus(), busy);
    }
    setProfileStatus(NxCtx::PROFILE_NO_OPERATION);
    // A refused load still ends, so that the start-up goes on.
    EXPECT_EQ(ends.count(), 5);
    EXPECT_EQ(bytes(USER2), user2);
    EXPECT_EQ(brightness(), 8);

    // An unreadable document: 5, nothing live changes.
    ASSERT_TRUE(QFile::remove(m_root.host(USER3)));
    ASSERT_TRUE(QDir().mkdir(m_root.host(USER3)));
    EXPECT_EQ(context.loadCurrentConfigFromProfile(NxConf::PROFILE_USER3), 5);
    EXPECT_EQ(brightness(), 8);
    // A folder gone: the save fails, nothing is left behind.
    QDir(m_root.host("/tmp/User_part/user2_profile")).removeRecursively();
    EXPECT_EQ(context.saveCurrentConfigToProfile(QStringLiteral("/tmp/User_part/user2_profile/Profile.up")), 5);
    EXPECT_FALSE(QFileInfo::exists(m_root.host("/tmp/User_part/user2_profile")));
}

TEST_F(ProfileContextTest, ARejectedDocumentGivesTheSerializerResult)
{
    NxContextProfile& context = startUp();
    m_root.writeFile(USER2, "not a document");
    EXPECT_NE(context.loadCurrentConfigFromProfile(NxConf::PROFILE_USER2), 0);
    EXPECT_EQ(profileStatus(), NxCtx::PROFILE_NO_OPERATION);
}

// A child saving the live configuration is killed at random moments: what is left is
// always the whole previous document or the whole new one.
TEST_F(ProfileContextTest, KilledSavesLeaveTheOldOrTheNewDocument)
{
    NxContextProfile& context = startUp();
    setBrightness(2);
    ASSERT_EQ(context.saveCurrentConfigToProfile(NxConf::PROFILE_USER1), 0);
    const QByteArray before = bytes(USER1);
    setBrightness(10);
    ASSERT_EQ(context.saveCurrentConfigToProfile(NxConf::PROFILE_USER1), 0);
    const QByteArray after = bytes(USER1);
    ASSERT_NE(before, after);

    const NxTest::PowerCutSeed seed(12345u);
    std::mt19937 random(seed.value());
    std::uniform_int_distribution<int> delay(0, 3000);
    for (int round = 0; round < 40; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Alternately the one and the other, as fast as it can.
            for (unsigned char level = 2;; level = level == 2 ? 10 : 2) {
                ProfileTestLive::get()->lcd(false)->setBrightnessLevel(level);
                context.saveCurrentConfigToProfile(NxConf::PROFILE_USER1);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const QByteArray left = bytes(USER1);
        EXPECT_TRUE(left == before || left == after) << "round " << round << ": " << left.size() << " bytes";
        EXPECT_EQ(mode(USER1), 0600u);
    }
    // The temporaries of killed saves never stand in the way of the next one.
    setBrightness(4);
    ASSERT_EQ(context.saveCurrentConfigToProfile(NxConf::PROFILE_USER1), 0);
    ProfileTestLive::provide(std::make_unique<NxConf::NxConfiguration>());
    ASSERT_EQ(context.loadCurrentConfigFromProfile(NxConf::PROFILE_USER1), 0);
    EXPECT_EQ(brightness(), 4);
}

// ---- the document written shortly after a change ---------------------------------------------

TEST_F(ProfileContextTest, AConfirmedChangeReachesTheUsersDocumentShortlyAfter)
{
    writeUserDocument(USER1, 3);
    NxContextProfile& context = startUp();
    // Before the user's document is loaded, the built-in settings never replace it.
    setBrightness(8);
    QCoreApplication::processEvents();
    EXPECT_FALSE(
        profileWaitForMs([&] { return brightnessIn(document(USER1)) != 3; }, NxContextProfile::AUTOSAVE_DELAY_MS * 3));
    ASSERT_EQ(context.loadCurrentConfigFromProfile(NxConf::PROFILE_USER1), 0);
    ASSERT_EQ(brightness(), 3);

    // Changes in a row go into one document, written on its own without a power-off.
    setBrightness(5);
    setBrightness(6);
    ASSERT_TRUE(profileWaitFor([&] { return brightnessIn(document(USER1)) == 6; }));
    EXPECT_EQ(mode(USER1), 0600u);
    EXPECT_EQ(document(USER1), stored(live()));
}

// The power-off's save of the user's document while the autosave's write of it waits for a
// slow card: the older write is given up, the power-off's own goes to the card without waiting
// for it, and the state machines stay free while the card syncs.
TEST_F(ProfileContextTest, ThePowerOffsSaveNeverWaitsForAnAutosaveOnASlowCard)
{
    writeUserDocument(USER1, 3);
    NxContextProfile& context = startUp();
    ASSERT_EQ(context.loadCurrentConfigFromProfile(NxConf::PROFILE_USER1), 0);
    {
        // The card keeps the first sync of the document, the autosave's.
        NxTest::HeldSync card({QStringLiteral("user1_profile/Profile.up")}, 1);
        setBrightness(5);
        ASSERT_TRUE(profileWaitFor([&] { return card.holding() == 1; }));
        setBrightness(7);
        // Should the save wait for the card, the card answers after a while.
        std::promise<void> saved;
        bool machinesHeld = false;
        std::thread answer([&card, &machinesHeld, done = saved.get_future()] {
            std::future<NxCtx::NxProfileStatus> asked;
            if (done.wait_for(std::chrono::seconds(3)) != std::future_status::ready) {
                // The save still waits for the card: meanwhile the state machines are free.
                asked = std::async(std::launch::async, [] { return profileStatus(); });
                machinesHeld = asked.wait_for(std::chrono::milliseconds(500)) != std::future_status::ready;
            }
            card.release();
        });
        QElapsedTimer timer;
        timer.start();
        const int result = context.saveCurrentConfigToProfile(NxConf::PROFILE_USER1);
        const qint64 took = timer.elapsed();
        const int stillHeld = card.holding();
        saved.set_value();
        answer.join();
        EXPECT_EQ(result, 0);
        EXPECT_FALSE(machinesHeld) << "the save holds the state machines while it waits for the card";
        EXPECT_EQ(stillHeld, 1) << "saved only once the card had answered the autosave";
        EXPECT_LT(took, 1500);
        EXPECT_EQ(profileStatus(), NxCtx::PROFILE_NO_OPERATION);
        EXPECT_EQ(brightnessIn(document(USER1)), 7);
    }
    // The card has answered the autosave's write: what it held of it goes, never over the
    // newer document.
    EXPECT_TRUE(profileWaitFor([&] {
        return QDir(m_root.host("/tmp/User_part/user1_profile")).entryList(QDir::Files | QDir::Hidden) ==
               QStringList{"Profile.up"};
    }));
    EXPECT_EQ(brightnessIn(document(USER1)), 7);
}

// The autosave skips a document whose text it holds already: after a load, a reset or a
// switch, what it measures against is what the document holds then, whoever wrote it.
TEST_F(ProfileContextTest, ASettingConfirmedAfterALoadAResetOrASwitchIsWritten)
{
    QByteArray four; // the user's document as written with brightness 4
    struct Case {
        const char* name;
        std::function<void(NxContextProfile&)> change;
    };
    const Case cases[] = {
        {"an earlier document put back by another writer, loaded",
         [&](NxContextProfile& c) {
             m_root.writeFile(USER1, four);
             ASSERT_EQ(c.loadCurrentConfigFromProfile(NxConf::PROFILE_USER1), 0);
         }},
        {"the loaded user reset", [](NxContextProfile& c) { ASSERT_EQ(c.resetUserProfile(NxConf::PROFILE_USER1), 0); }},
        {"reset, then loaded",
         [](NxContextProfile& c) {
             ASSERT_EQ(c.resetUserProfile(NxConf::PROFILE_USER1), 0);
             ASSERT_EQ(c.loadCurrentConfigFromProfile(NxConf::PROFILE_USER1), 0);
         }},
        {"reset while away, switched back",
         [](NxContextProfile& c) {
             ASSERT_EQ(c.switchUserProfile(NxConf::PROFILE_USER1, NxConf::PROFILE_USER2), 0);
             ASSERT_EQ(c.resetUserProfile(NxConf::PROFILE_USER1), 0);
             ASSERT_EQ(c.switchUserProfile(NxConf::PROFILE_USER2, NxConf::PROFILE_USER1), 0);
         }},
    };
    for (Case const& c : cases) {
        m_context.reset();
        writeUserDocument(USER1, 3);
        writeUserDocument(USER2, 4);
        NxContextProfile& context = startUp();
        ASSERT_EQ(context.loadCurrentConfigFromProfile(NxConf::PROFILE_USER1), 0) << c.name;
        // Each written shortly after: the autosave holds the last text.
        setBrightness(4);
        ASSERT_TRUE(profileWaitFor([&] { return brightnessIn(document(USER1)) == 4; })) << c.name;
        four = bytes(USER1);
        setBrightness(6);
        ASSERT_TRUE(profileWaitFor([&] { return brightnessIn(document(USER1)) == 6; })) << c.name;

        c.change(context);
        ASSERT_FALSE(HasFatalFailure()) << c.name;
        ASSERT_NE(brightnessIn(document(USER1)), 6) << c.name;
        // Confirmed within one autosave delay: the settings come back to the text written before.
        setBrightness(7);
        setBrightness(6);
        EXPECT_TRUE(profileWaitFor([&] { return brightnessIn(document(USER1)) == 6; })) << c.name;
        EXPECT_EQ(document(USER1), stored(live())) << c.name;
    }
}

// A setting confirmed, then a power cut at a random point after it: once the autosave's write
// is in place, the setting is in the document the next start reads; before that the document
// is the previous one, whole. The child tells when the saved document is in place, so a slow
// card moves the cut, never the verdict.
TEST_F(ProfileContextTest, ASettingConfirmedBeforeAKillIsThereAfterTheRestart)
{
    NxContextProfile& context = startUp();
    ASSERT_EQ(context.loadCurrentConfigFromProfile(NxConf::PROFILE_USER1), 0);
    setBrightness(2);
    // Saved at once: this process never runs the autosave itself, whose thread a child made
    // by fork would not have.
    ASSERT_EQ(context.saveCurrentConfigToProfile(NxConf::PROFILE_USER1), 0);

    const NxTest::PowerCutSeed seed(20261219u);
    std::mt19937 random(seed.value());
    std::uniform_int_distribution<int> cut(0, NxContextProfile::AUTOSAVE_DELAY_MS + 500);
    int previous = 2;
    for (int round = 0; round < 12; ++round) {
        const int wanted = previous == 10 ? 1 : previous + 1;
        // Every other round the cut comes after the child told that the document is saved.
        const bool afterSaved = round % 2 == 1;
        const int at = afterSaved ? cut(random) / 4 : cut(random);
        int told[2];
        ASSERT_EQ(::pipe(told), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(told[0]);
            ProfileTestLive::get()->lcd(false)->setBrightnessLevel((unsigned char)wanted);
            const char confirmed = 'c';
            if (::write(told[1], &confirmed, 1) != 1)
                ::_exit(2);
            bool saved = false;
            for (;;) { // the instrument runs on until the cut
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                if (!saved && brightnessIn(document(USER1)) == wanted) {
                    saved = true;
                    const char byte = 's';
                    if (::write(told[1], &byte, 1) != 1)
                        ::_exit(2);
                }
            }
        }
        ::close(told[1]);
        auto next = [&](int timeoutMs) {
            pollfd p{told[0], POLLIN, 0};
            char byte = 0;
            return ::poll(&p, 1, timeoutMs) == 1 && ::read(told[0], &byte, 1) == 1 ? byte : char(0);
        };
        ASSERT_EQ(next(30000), 'c') << "round " << round;
        if (afterSaved) {
            ASSERT_EQ(next(30000), 's') << "round " << round << ": the document is never saved";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(at));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const bool saved = afterSaved || next(0) == 's';
        ::close(told[0]);

        // The next start reads the user's document.
        const int kept = brightnessIn(document(USER1));
        if (saved)
            EXPECT_EQ(kept, wanted) << "round " << round << ", cut " << at << " ms after it was saved";
        else
            EXPECT_TRUE(kept == wanted || kept == previous) << "round " << round << ": " << kept;
        previous = kept;
        // This process goes on from what the document holds, as a restart would: it loads
        // it, whichever child wrote it.
        ASSERT_EQ(context.loadCurrentConfigFromProfile(NxConf::PROFILE_USER1), 0) << "round " << round;
        ASSERT_EQ(brightness(), kept) << "round " << round;
    }
}

// ---- resets ---------------------------------------------------------------------------------

TEST_F(ProfileContextTest, ResetCopiesTheDefaultOrKeepsTheUsersDocument)
{
    NxContextProfile& context = startUp();
    writeUserDocument(USER2, 6);
    const QByteArray mine = bytes(USER2);
    EXPECT_EQ(context.resetUserProfile(NxConf::PROFILE_NONE), 6);
    EXPECT_EQ(context.resetUserProfile(NxConf::NxProfileId(7)), 6);

    ASSERT_TRUE(QFile::rename(m_root.host(DEFAULT), m_root.host(DEFAULT + ".away")));
    EXPECT_EQ(context.resetUserProfile(NxConf::PROFILE_USER2), 6);
    EXPECT_EQ(bytes(USER2), mine);

    ASSERT_TRUE(QFile::rename(m_root.host(DEFAULT + ".away"), m_root.host(DEFAULT)));
    EXPECT_EQ(context.resetUserProfile(NxConf::PROFILE_USER2), 0);
    EXPECT_EQ(bytes(USER2), bytes(DEFAULT));
    EXPECT_EQ(mode(USER2), 0600u);
}

TEST_F(ProfileContextTest, AUserNeverSelectedIsResetIntoAFolderOfHisOwn)
{
    NxContextProfile& context = startUp();
    const QString folder = m_root.host("/tmp/User_part/user3_profile");
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_EQ(context.resetUserProfile(NxConf::PROFILE_USER3), 0);
    EXPECT_EQ(bytes(USER3), bytes(DEFAULT));
    EXPECT_EQ(mode(USER3), 0600u);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// ---- monitoring profiles --------------------------------------------------------------------

TEST_F(ProfileContextTest, MonitoringProfileSwapsInAndGivesTheUsersSettingsBack)
{
    m_root.writeFile("/tmp/User_part/monitor_profiles/Mine.mup",
                     NxTest::monitorProfile([](NxConf::NxConfigurationWithoutMonitorMgnt& c) {
                         c.transient(false)->setNbCyclesBeforeTrigger(3);
                     }));
    ProfileTestLive::get()->scanMonitorConfigFiles(false);
    NxContextProfile& context = startUp();
    ASSERT_EQ(context.loadCurrentConfigFromProfile(NxConf::PROFILE_USER1), 0);
    setBrightness(9);
    ASSERT_EQ(ProfileTestLive::get()->transient(false)->setNbCyclesBeforeTrigger(2), 0);
    const QJsonObject users = live();
    ASSERT_NE(ProfileTestLive::get()->transient(false)->nbCyclesBeforeTrigger(), 3);

    // Not in the pool: 10, after the user's document was saved; nothing live changed.
    EXPECT_EQ(context.loadMonitorConfiguration("Unknown"), 10);
    EXPECT_EQ(brightnessIn(document(USER1)), 9);
    EXPECT_EQ(live(), users);
    EXPECT_EQ(profileStatus(), NxCtx::PROFILE_NO_OPERATION);

    ASSERT_EQ(context.loadMonitorConfiguration("Mine"), 0);
    EXPECT_EQ(ProfileTestLive::get()->transient(false)->nbCyclesBeforeTrigger(), 3);
    EXPECT_EQ(profileStatus(), NxCtx::PROFILE_NO_OPERATION);
    // A power-off during the session keeps the user's own document.
    const QByteArray stored = bytes(USER1);
    EXPECT_EQ(context.saveCurrentConfigToProfile(NxConf::PROFILE_USER1), 0);
    EXPECT_EQ(bytes(USER1), stored);

    EXPECT_EQ(context.unloadMonitorConfiguration(), 0);
    EXPECT_EQ(live(), users);
}

// The end of a monitoring profile's load allows recording again: the screens that hear it read
// the configuration, which the load has released by then (a page open on the trend hung there).
TEST_F(ProfileContextTest, TheEndOfAMonitoringProfilesLoadIsToldWithTheConfigurationFree)
{
    m_root.writeFile("/tmp/User_part/monitor_profiles/Mine.mup", NxTest::monitorProfile([](auto&) {}));
    ProfileTestLive::get()->scanMonitorConfigFiles(false);
    NxContextProfile& context = startUp();
    ASSERT_EQ(context.loadCurrentConfigFromProfile(NxConf::PROFILE_USER1), 0);
    QObject* machines = nullptr;
    {
        auto sm = ProfileTestMachines::get();
        sm->coreState()->setStatus(NxControler::NxStatusCore(NxControler::STATUS_CORE_STANDARD));
        machines = sm.get();
    }
    // A reader of the configuration on another thread, asked as each change is told: it gets
    // it at once unless the teller holds it.
    std::vector<std::future<bool>> readers;
    std::vector<bool> toldAllowed;
    QObject::connect(static_cast<NxCtx::NxContextStateMachines*>(machines),
                     &NxCtx::NxContextStateMachines::newRecordAllowed, [&](bool on) {
                         toldAllowed.push_back(on);
                         readers.push_back(
                             std::async(std::launch::async, [] { return ProfileTestLive::isProvided(); }));
                         readers.back().wait_for(std::chrono::seconds(2));
                         if (readers.back().wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                             toldAllowed.back() = !on; // marked: told while the configuration was held
                     });
    ASSERT_EQ(context.loadMonitorConfiguration("Mine"), 0);
    for (auto& reader : readers)
        EXPECT_TRUE(reader.get());
    // The user's document saved first, then the load.
    EXPECT_EQ(toldAllowed, (std::vector<bool>{false, true, false, true}))
        << "told allowed again while the configuration was held";
    EXPECT_EQ(context.unloadMonitorConfiguration(), 0);
}

// ---- remote control -------------------------------------------------------------------------

TEST_F(ProfileContextTest, RemoteRequestSetsOnlyAUserProfile)
{
    NxContextProfile& context = startUp();
    struct Case {
        int value;
        int answer;
        NxConf::NxProfileId current;
    };
    const Case cases[] = {{7, 26, NxConf::PROFILE_USER1},  {3, 26, NxConf::PROFILE_USER1},
                          {-1, 26, NxConf::PROFILE_USER1}, {2, 0, NxConf::PROFILE_USER3},
                          {2, 0, NxConf::PROFILE_USER3},   {0, 0, NxConf::PROFILE_USER1}};
    for (Case const& c : cases) {
        EXPECT_EQ(context.execControlPanelRequest(NxCtx::CP_PROFILE, c.value, nullptr), c.answer) << c.value;
        EXPECT_EQ(currentProfile(), c.current) << c.value;
    }
}

// The current user's settings replaced by a remote document, as 'CONT:USER CURRENT' does, then
// handed over: the slots that document holds and the instrument refuses are the ones his
// document keeps and is told of, not those his previous document held, even where an autosave
// ran between the two with the previous ones.
TEST_F(ProfileContextTest, ARemoteDocumentsRefusedSlotsReplaceThePreviousOnes)
{
    const auto text = [](NxConf::AlarmMeasurement type, NxConf::Period period, NxConf::AlarmTarget target) {
        NxConf::NxAlarmParameters p;
        p.setType(NxConf::NxAlarmMeasurement(type));
        p.setFrameType(NxConf::NxPeriod(period));
        p.setChannelConfig(NxConf::NxAlarmTarget(target));
        QJsonObject t;
        p.write(t);
        return t;
    };
    const QJsonObject before = text(NxConf::ALARM_MEAS_VDC, NxConf::PERIOD_200MS, NxConf::ALARM_TARGET_N);
    const QJsonObject refused = text(NxConf::ALARM_MEAS_ADC, NxConf::PERIOD_200MS, NxConf::ALARM_TARGET_N);
    const QJsonObject taken = text(NxConf::ALARM_MEAS_VRMS, NxConf::PERIOD_10_12C, NxConf::ALARM_TARGET_3L);
    QJsonObject empty;
    NxConf::NxAlarmParameters().write(empty);
    const QLatin1String member(NxConf::NxConfSerializer::ALARM);
    const auto with = [&](std::vector<std::pair<int, QJsonObject>> const& given) {
        QJsonObject json = live();
        QJsonObject alarm = json.value(member).toObject();
        for (auto const& one : given)
            alarm.insert(NxConf::NxConfAlarm::slotKey(one.first), one.second);
        json.insert(member, alarm);
        // As it arrives: text.
        return stored(json);
    };
    const auto slotOf = [&](int number) {
        return document(USER1).value(member).toObject().value(NxConf::NxConfAlarm::slotKey(number)).toObject();
    };
    NxContextProfile& context = startUp();
    ASSERT_TRUE(NxConf::NxDocumentFile::writeDocument(m_root.host(USER1), with({{2, before}}), 0600));
    ASSERT_EQ(context.loadCurrentConfigFromProfile(NxConf::PROFILE_USER1), 0);

    const QJsonObject sent = with({{2, empty}, {6, refused}, {7, taken}});
    ASSERT_EQ(NxConf::NxConfUserProfilSerializer().read(sent), 0);
    // An autosave before the hand-over: the previous document's slot is still held then.
    ASSERT_EQ(context.saveCurrentConfigToProfile(NxConf::PROFILE_USER1), 0);
    ASSERT_EQ(slotOf(7), taken);
    NxTest::LogLines log("NxContextProfile");
    NxCtx::NxCpProfileDocument request;
    request.document = sent;
    request.take = [&sent] { return NxConf::NxConfUserProfilSerializer().read(sent) == 0; };
    EXPECT_EQ(context.execControlPanelRequest(NxCtx::CP_PROFILE_DOCUMENT, 0, &request), 0);
    EXPECT_EQ(log.count("alarm 06 of the profile of user 1 not supported"), 1);
    EXPECT_EQ(log.count("alarm 02 of"), 0);
    ASSERT_TRUE(profileWaitFor([&] { return slotOf(6) == refused; })) << "the refused slot's text was lost";
    EXPECT_EQ(slotOf(2), empty) << "the previous document's refused slot came back";
    EXPECT_EQ(slotOf(7), taken);
}

// ---- with the board manager -----------------------------------------------------------------

// Whether the board manager is on the bus of this test, seen through a connection of its own
// (the process's default one stays on the first bus it met).
bool profileServiceUp()
{
    const QString name = QStringLiteral("nx_profile_test_bus");
    bool up = false;
    {
        QDBusConnection bus =
            QDBusConnection::connectToBus(QString::fromLocal8Bit(qgetenv("DBUS_SYSTEM_BUS_ADDRESS")), name);
        up = bus.isConnected() && bus.interface()->isServiceRegistered(NxBmTest::c_service);
    }
    QDBusConnection::disconnectFromBus(name);
    return up;
}

// The real NxBoardManager on the private bus, started on a user partition with its
// default folder as the instrument leaves it.
class ProfileBoardManagerTest : public ProfileContextTest {
protected:
    void SetUp() override
    {
        ProfileContextTest::SetUp();
        m_root.makeDir("/opt");
        NxContextProfile::checkDefaultProfile();
        m_manager = std::make_unique<NxBmTest::ServiceProcess>();
        ASSERT_TRUE(profileWaitFor([this] { return profileServiceUp() && !NxBmTest::linkTarget(m_root).isEmpty(); }))
            << m_manager->process().readAllStandardError().toStdString();
    }
    void TearDown() override
    {
        ProfileContextTest::TearDown();
        m_manager.reset();
    }
    QString link() const { return NxBmTest::linkTarget(m_root); }

    std::unique_ptr<NxBmTest::ServiceProcess> m_manager;
};

TEST_F(ProfileBoardManagerTest, IdentityHoldingProfileTwoLoadsUserThree)
{
    writeSsi(NxConf::PROFILE_USER3);
    writeUserDocument(USER3, 11);
    NxContextProfile& context = startUp();
    EXPECT_EQ(currentProfile(), NxConf::PROFILE_USER3);
    QSignalSpy ends(&context, &NxContextProfile::endLoadProfile);
    context.activate();
    EXPECT_EQ(ends.count(), 1);
    EXPECT_EQ(brightness(), 11);
    EXPECT_EQ(link(), "/tmp/User_part/user3_profile");
}

TEST_F(ProfileBoardManagerTest, SwitchSavesTheOldUserThenLoadsTheNewOne)
{
    writeUserDocument(USER2, 12);
    NxContextProfile& context = startUp();
    context.activate();
    ASSERT_EQ(link(), "/tmp/User_part/user1_profile");
    context.connectConfigSignals();
    const QByteArray identity = bytes(SSI);
    setBrightness(1);

    QSignalSpy ends(&context, &NxContextProfile::endLoadProfile);
    ASSERT_EQ(context.execControlPanelRequest(NxCtx::CP_PROFILE, 1, nullptr), 0);
    ASSERT_TRUE(profileWaitFor([&] { return ends.count() == 1; }));
    // User 1's document was written from his settings before user 2's was read.
    EXPECT_EQ(brightnessIn(document(USER1)), 1);
    EXPECT_EQ(brightness(), 12);
    EXPECT_EQ(link(), "/tmp/User_part/user2_profile");
    EXPECT_EQ(bytes(SSI), identity);
}

TEST_F(ProfileBoardManagerTest, ARefusedLoadLeavesTheBoardManagersLink)
{
    NxContextProfile& context = startUp();
    context.activate();
    ASSERT_EQ(link(), "/tmp/User_part/user1_profile");
    setProfileStatus(NxCtx::PROFILE_ID_WRITE);
    EXPECT_EQ(context.loadCurrentConfigFromProfile(NxConf::PROFILE_USER3), 5);
    setProfileStatus(NxCtx::PROFILE_NO_OPERATION);
    EXPECT_EQ(link(), "/tmp/User_part/user1_profile");

    EXPECT_EQ(context.systemSetProfileFolder(NxConf::PROFILE_NONE), 6);
    EXPECT_EQ(context.systemSetProfileFolder(NxConf::PROFILE_USER3), 0);
    EXPECT_EQ(link(), "/tmp/User_part/user3_profile");
}

TEST_F(ProfileBoardManagerTest, AUserChosenForTheFirstTimeStartsFromTheDefaultProfile)
{
    // As the board manager leaves a fresh partition: only user 1's folder.
    QDir(m_root.host("/tmp/User_part/user2_profile")).removeRecursively();
    NxContextProfile& context = startUp();
    context.activate();
    setBrightness(3);
    ASSERT_EQ(context.switchUserProfile(NxConf::PROFILE_USER1, NxConf::PROFILE_USER2), 0);
    EXPECT_EQ(link(), "/tmp/User_part/user2_profile");
    EXPECT_EQ(document(USER2), document(DEFAULT));
    EXPECT_EQ(stored(live()), document(DEFAULT));
}

TEST_F(ProfileContextTest, WithoutTheBoardManagerTheFolderSwitchAnswersSeven)
{
    NxContextProfile& context = startUp();
    EXPECT_EQ(context.systemSetProfileFolder(NxConf::PROFILE_USER2), 7);
    // The load itself goes on.
    EXPECT_EQ(context.loadCurrentConfigFromProfile(NxConf::PROFILE_USER2), 0);
}

// ---- the identity document through the storage thread --------------------------------------

// The storage thread of the application, for the test's lifetime.
struct ProfileTestStorage {
    ProfileTestStorage() : thread(NxWriterReaderStorage::NxStorageManager::start()) {}
    ~ProfileTestStorage()
    {
        NxWriterReaderStorage::NxStorageManager::stop(thread);
        Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
    }
    NxWriterReaderStorage::NxStorageManagerThread* thread;
};

TEST_F(ProfileContextTest, RenameRewritesTheIdentityDocumentThroughTheStorageThread)
{
    ProfileTestStorage storage;
    NxContextProfile& context = startUp();
    context.connectConfigSignals();
    const auto recorded = [this] {
        NxConf::NxConfProfile names;
        return names.read(document(SSI).value("ProfileConfiguration").toObject()) == 0 &&
               names.profileName(NxConf::PROFILE_USER2) == "BOB";
    };
    ASSERT_EQ(ProfileTestLive::get()->profile(false)->setProfileName(NxConf::PROFILE_USER2, "BOB"), 0);
    EXPECT_TRUE(profileWaitFor([&] { return recorded() && profileStatus() == NxCtx::PROFILE_NO_OPERATION; }));

    // While a write is pending a second one is refused.
    EXPECT_EQ(context.saveUserProfileIdtoSsiFile(), 0);
    EXPECT_EQ(profileStatus(), NxCtx::PROFILE_ID_WRITE);
    EXPECT_EQ(context.saveUserProfileIdtoSsiFile(), 5);
    EXPECT_TRUE(profileWaitFor([&] { return profileStatus() == NxCtx::PROFILE_NO_OPERATION; }));
    EXPECT_TRUE(recorded());

    // Reading it back ends as well.
    EXPECT_EQ(context.loadUserProfileIdfromSsiFile(), 0);
    EXPECT_EQ(profileStatus(), NxCtx::PROFILE_ID_READ);
    EXPECT_TRUE(profileWaitFor([&] { return profileStatus() == NxCtx::PROFILE_NO_OPERATION; }));
}

} // namespace

// Slots stored in forms this instrument cannot read (a quantity or a period it does not know,
// a value that is no slot) are refused as a slot it does not take is: the rest of the user's
// document loads, those slots are empty and the document keeps their texts.
TEST_F(ProfileContextTest, AnUnreadableAlarmSlotIsLeftOutAloneAndKept)
{
    NxContextProfile& context = startUp();
    const QLatin1String member(NxConf::NxConfSerializer::ALARM);
    NxConf::NxAlarmParameters users;
    users.setType(NxConf::NxAlarmMeasurement(NxConf::ALARM_MEAS_VRMS));
    users.setFrameType(NxConf::NxPeriod(NxConf::PERIOD_10_12C));
    QJsonObject usersText;
    users.write(usersText);
    const auto with = [&usersText](const char* key, const char* value) {
        QJsonObject text = usersText;
        text.insert(QLatin1String(key), QJsonObject{{"Value", QLatin1String(value)}});
        return text;
    };
    const QJsonValue unreadable[] = {with("AlarmType", "Vxyz"), with("Period", "7min"), with("Targets", "L9"),
                                     QJsonValue(QStringLiteral("garbage")), QJsonValue(42)};
    for (QJsonValue const& stored : unreadable) {
        SCOPED_TRACE(QJsonDocument(QJsonArray{stored}).toJson(QJsonDocument::Compact).toStdString());
        QJsonObject json = live();
        QJsonObject alarm = json.value(member).toObject();
        alarm.insert(NxConf::NxConfAlarm::slotKey(1), usersText);
        alarm.insert(NxConf::NxConfAlarm::slotKey(3), stored);
        json.insert(member, alarm);
        ASSERT_TRUE(NxConf::NxDocumentFile::writeDocument(m_root.host(USER2), json, 0600));
        // The previous user's slot 03 is not the new user's.
        ASSERT_EQ(ProfileTestLive::get()->alarm(false)->setAlarmParameters(0, NxConf::NxAlarmParameters()), 0);
        ASSERT_EQ(ProfileTestLive::get()->alarm(false)->setAlarmParameters(2, users), 0);

        EXPECT_EQ(context.loadCurrentConfigFromProfile(NxConf::PROFILE_USER2), 0);
        const bool first = ProfileTestLive::get()->alarm(false)->getAlarmParameters(0) == users;
        const bool third = ProfileTestLive::get()->alarm(false)->getAlarmParameters(2) == NxConf::NxAlarmParameters();
        EXPECT_TRUE(first);
        EXPECT_TRUE(third);
        ASSERT_EQ(context.saveCurrentConfigToProfile(NxConf::PROFILE_USER2), 0);
        EXPECT_EQ(document(USER2).value(member).toObject().value(NxConf::NxConfAlarm::slotKey(3)), stored);
        EXPECT_EQ(document(USER2).value(member).toObject().value(NxConf::NxConfAlarm::slotKey(1)), QJsonValue(usersText));
    }
}
