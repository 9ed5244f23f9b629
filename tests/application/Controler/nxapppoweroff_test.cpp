#include "Configuration/Sections/nxconfwap.h"
#include "Configuration/Serializers/nxconfuserprofilserializer.h"
#include "Configuration/nxconfiguration.h"
#include "nxappprocess.h"
#include "nxsimeeprom.h"
#include "nxsimsoc.h"
#include "nxtestbus.h"
#include "nxtestroot.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

#include "nxtestwait.h"

#include <sys/stat.h>

// The instrument as it runs: NxApp and the board manager on a private bus and instrument
// root, driven through nxsim.
namespace {

const QString DOC = QStringLiteral("/tmp/User_part/shutdownStatus.json");
const QString USER1 = QStringLiteral("/tmp/User_part/user1_profile/Profile.up");

QString nxsim(QStringList const& arguments)
{
    return NxTest::runTool(QStringLiteral(NX_SIM_TOOL), arguments);
}

bool boardManagerUp()
{
    return NxTest::boardManagerOnTestBus();
}

// A program still running at the end is killed, as a power cut would stop it.
class Program : public NxTest::AppProcess {
public:
    explicit Program(QString const& path) : AppProcess(path, Ending::Kill) {}
};

// A start-up under the sanitizers on a loaded machine takes seconds: the wait for it is
// generous, the program still has to get there.
constexpr int STARTUP_WAIT_MS = 90000;

class NxAppPowerOffTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        for (const char* dir : {"/tmp/SD", "/tmp/USB", "/tmp/User_part", "/opt"})
            m_root.makeDir(dir);
        // The instrument's software image brings its factory monitoring profiles.
        ASSERT_TRUE(NxTest::installFactoryProfiles(m_root.root()));
        m_bus = std::make_unique<NxTest::PrivateSystemBus>();
        ASSERT_TRUE(m_bus->isRunning());
        m_manager = std::make_unique<Program>(QStringLiteral(NX_BOARDMANAGER_BIN));
        ASSERT_TRUE(NxTest::waitFor(boardManagerUp));
    }
    void TearDown() override
    {
        m_manager.reset();
        m_bus.reset();
    }
    QJsonObject document() const
    {
        QFile f(m_root.host(DOC));
        return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
    }
    ino_t inode(QString const& path) const
    {
        struct stat st {};
        return ::stat(QFile::encodeName(m_root.host(path)).constData(), &st) == 0 ? st.st_ino : 0;
    }
    static QString kind(QJsonObject const& json)
    {
        return json.value("PowerOffStatus").toObject().value("Value").toString();
    }

    std::unique_ptr<NxTest::PrivateSystemBus> m_bus;
    std::unique_ptr<Program> m_manager;
};

TEST_F(NxAppPowerOffTest, PowerKeyThenSigtermRunTheOrderedShutdown)
{
    {
        Program app(QStringLiteral(NX_APP_BIN));
        // Up: no document from a previous run, so the start-up shows the sudden power loss.
        ASSERT_TRUE(NxTest::waitFor([&] { return app.output().contains("message 3"); })) << app.report();
        const ino_t user1Before = inode(USER1);
        ASSERT_NE(user1Before, ino_t(0));
        // The key is held until the poller has seen it, as a finger would hold it.
        nxsim({"key", "press", "26"});
        ASSERT_TRUE(NxTest::waitFor([&] {
            return app.output().contains(QStringLiteral("key pressed %1").arg(int(Qt::Key_Q)));
        })) << app.report();
        nxsim({"key", "release", "26"});
        ASSERT_TRUE(app.process().waitForFinished(30000)) << app.report();
        EXPECT_EQ(app.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(app.process().exitCode(), 0);
        const QString out = app.output();
        // The user's document was replaced by the power-off's save, before the final sequence.
        EXPECT_NE(inode(USER1), user1Before);
        const int saved = out.indexOf("profile 0 saved");
        const int final = out.indexOf("NxCore::shutdown()");
        EXPECT_GE(saved, 0) << out.toStdString();
        EXPECT_GT(final, saved) << out.toStdString();
        EXPECT_FALSE(out.contains("Call failed")) << out.toStdString();
    }
    EXPECT_EQ(kind(document()), "Manual shutdown");
    EXPECT_TRUE(document().value("PowerOffDateTime").toObject().contains("Value"));
    EXPECT_EQ(nxsim({"get", "power", "state"}), "off");
    EXPECT_EQ(nxsim({"get", "power", "shutdowns"}), "1");
    EXPECT_EQ(nxsim({"get", "battery", "prepared_for_shutdown"}), "1");

    // The next run reads the document (no sudden-loss message), deletes it, and stops on SIGTERM.
    Program again(QStringLiteral(NX_APP_BIN));
    ASSERT_TRUE(NxTest::waitFor([&] { return !QFile::exists(m_root.host(DOC)) && again.output().contains("start-up done"); }, STARTUP_WAIT_MS))
        << again.report();
    EXPECT_FALSE(again.output().contains("message 3"));
    // Frames of the board go round at their real cadence, every buffer back in its pool.
    ASSERT_TRUE(NxTest::waitFor([] { return NxSim::Soc::boardCounts().released[0] >= 35; })) << again.report();
    EXPECT_EQ(NxSim::Soc::state(), "running");
    again.process().terminate();
    ASSERT_TRUE(again.process().waitForFinished(30000));
    EXPECT_EQ(again.process().exitCode(), 0);
    EXPECT_TRUE(again.output().contains("NxCore::shutdown()"));
    EXPECT_FALSE(again.errors().contains("start-up done"));
    // Both threads of the frame road ended in order within their limits.
    for (const char* line : {"did not end", "ERROR read pipe", "ERROR timeout poll", "Error write msg Frame",
                             "error read dev soc sdma", "warning the list is empty"})
        EXPECT_FALSE(again.output().contains(line)) << line << "\n" << again.report();
    const NxSim::SocCounts frames = NxSim::Soc::boardCounts();
    EXPECT_EQ(NxSim::Soc::state(), "closed");
    EXPECT_EQ(frames.pools, 24);
    EXPECT_EQ(frames.overruns[0], 0);
    EXPECT_EQ(frames.lost, 0);
    EXPECT_EQ(frames.badReleases, 0);
    EXPECT_EQ(kind(document()), "Manual shutdown");
    EXPECT_EQ(nxsim({"get", "power", "shutdowns"}), "2");
}

// The smallest, keyless model: its only settings key, F2 held, puts the network back to
// its defaults with the access point on. Written into the board's identity record.
void makeKeylessModel()
{
    char record[74];
    ASSERT_TRUE(NxSim::Eeprom::read(0, 0, sizeof record, record));
    record[2 + 5] = 0x01; // model 0x6101
    const uint16_t crc = NxSim::Eeprom::crc16(reinterpret_cast<unsigned char*>(record) + 2, sizeof record - 2);
    record[0] = char(crc >> 8);
    record[1] = char(crc & 0xFF);
    NxSim::Eeprom::setWriteEnabled(true);
    ASSERT_TRUE(NxSim::Eeprom::write(0, 0, sizeof record, record));
    NxSim::Eeprom::setWriteEnabled(false);
}

TEST_F(NxAppPowerOffTest, ASettingChangedBeforeThePowerOffIsBackAfterTheRestart)
{
    // The board manager reads the identity record once: it starts again on the new one.
    m_manager.reset();
    makeKeylessModel();
    m_manager = std::make_unique<Program>(QStringLiteral(NX_BOARDMANAGER_BIN));
    ASSERT_TRUE(NxTest::waitFor(boardManagerUp));
    const auto accessPointOn = [this] {
        QJsonObject json;
        QFile f(m_root.host(USER1));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        json = QJsonDocument::fromJson(f.readAll()).object();
        NxConf::NxConfiguration stored;
        return NxConf::NxConfUserProfilSerializer().read(json, &stored, false) == 0 && stored.wap(false)->enable();
    };
    // A first run ends in order, so that the next one starts without the message of a sudden
    // power loss, which holds the keys.
    {
        Program app(QStringLiteral(NX_APP_BIN));
        ASSERT_TRUE(NxTest::waitFor([&] { return app.output().contains("start-up done"); }, STARTUP_WAIT_MS)) << app.report();
        app.process().terminate();
        ASSERT_TRUE(app.process().waitForFinished(30000)) << app.report();
    }
    QString firstRun;
    {
        Program app(QStringLiteral(NX_APP_BIN));
        ASSERT_TRUE(NxTest::waitFor([&] { return app.output().contains("start-up done"); }, STARTUP_WAIT_MS)) << app.report();
        EXPECT_FALSE(accessPointOn());
        nxsim({"key", "press", "25"});
        ASSERT_TRUE(NxTest::waitFor([&] {
            return app.output().contains(QStringLiteral("key released %1").arg(int(Qt::Key_Z)));
        })) << app.report();
        nxsim({"key", "release", "25"});
        ASSERT_TRUE(NxTest::waitFor([&] { return app.output().contains("access point on"); })) << app.report();
        app.process().terminate();
        ASSERT_TRUE(app.process().waitForFinished(30000)) << app.report();
        EXPECT_EQ(app.process().exitCode(), 0);
        firstRun = app.output();
    }
    ASSERT_TRUE(accessPointOn()) << firstRun.toStdString();

    // Loaded at the next start: its own power-off saves it again instead of the defaults.
    Program again(QStringLiteral(NX_APP_BIN));
    ASSERT_TRUE(NxTest::waitFor([&] { return again.output().contains("start-up done"); }, STARTUP_WAIT_MS)) << again.report();
    EXPECT_TRUE(again.output().contains("profile document of user 1 loaded")) << again.report();
    again.process().terminate();
    ASSERT_TRUE(again.process().waitForFinished(30000));
    EXPECT_EQ(again.process().exitCode(), 0);
    EXPECT_TRUE(again.output().contains("profile 0 saved")) << again.report();
    EXPECT_TRUE(accessPointOn());
}

// Whether a process has its own handler for a signal: the caught mask of /proc/<pid>/status.
bool catchesSignal(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (QByteArray const& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1u;
    return false;
}

// A stop as soon as the program can take it, long before its event loop runs, is still the
// ordered power-off: the start-up ends, the profile is saved and the shutdown status written.
TEST_F(NxAppPowerOffTest, SigtermAtTheFirstInstantIsAnOrderedShutdown)
{
    Program app(QStringLiteral(NX_APP_BIN));
    const qint64 pid = app.process().processId();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(NxTest::waitFor([&] { return catchesSignal(pid, SIGTERM) || app.process().state() == QProcess::NotRunning; }));
    app.process().terminate();
    ASSERT_TRUE(app.process().waitForFinished(30000)) << app.report();
    EXPECT_EQ(app.process().exitStatus(), QProcess::NormalExit) << app.report();
    EXPECT_EQ(app.process().exitCode(), 0);
    EXPECT_TRUE(app.output().contains("NxCore::shutdown()")) << app.report();
    EXPECT_EQ(kind(document()), "Manual shutdown");
    EXPECT_EQ(nxsim({"get", "power", "state"}), "off");

    // The catalogues built beside the program are offered, and the selected one loads.
    EXPECT_FALSE(app.output().contains("language catalogue")) << app.report();
    QFile profile(m_root.host(QStringLiteral("/tmp/User_part/default_user_profile/Profile.up")));
    ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
    // The document's "Language" holds what the section writes, itself under "Language".
    const QJsonObject language =
        QJsonDocument::fromJson(profile.readAll()).object().value("Language").toObject().value("Language").toObject();
    const QJsonArray offered = language.value("Available_RO").toArray();
    ASSERT_FALSE(offered.isEmpty()) << QJsonDocument(language).toJson().toStdString();
    EXPECT_TRUE(
        offered.at(language.value("Value").toInt()).toString().contains(QRegularExpression("^\\d+: en-(GB|US)$")))
        << QJsonDocument(language).toJson().toStdString();
}

// Without the board manager the start-up error is said in words, with the reason.
TEST_F(NxAppPowerOffTest, WithoutTheBoardManagerTheStartUpErrorSaysWhy)
{
    m_manager.reset();
    Program app(QStringLiteral(NX_APP_BIN));
    ASSERT_TRUE(NxTest::waitFor([&] {
        return app.output().contains("start-up error -1: the instrument identity could not be initialised");
    })) << app.report();
    // The reason comes after the error, once the bus has been asked about the name.
    EXPECT_TRUE(NxTest::waitFor([&] {
        return app.output().contains("board manager not reachable on the system bus: the name "
                                     "com.tervane.Lumetra2.BoardManager has no owner");
    })) << app.report();
    app.process().terminate();
    ASSERT_TRUE(app.process().waitForFinished(30000)) << app.report();
    EXPECT_EQ(app.process().exitCode(), 0);
}

// ---- the photo key on the running instrument ----------------------------------------------

// The save folders of the card's photo folder ("<card>/<model>/Photograph"), oldest first.
QStringList nxAliveSaveFolders(QString const& card)
{
    QStringList folders;
    for (QString const& model : QDir(card).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir photos(card + QLatin1Char('/') + model + QStringLiteral("/Photograph"));
        for (QString const& name : photos.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            folders << photos.filePath(name);
    }
    return folders;
}

// Holds the photo key until a new save folder has its profile document and the photo folder
// its marker (the last file of a first save), then lets it go.
QString nxAliveSnapshot(Program& app, QString const& card)
{
    const int before = nxAliveSaveFolders(card).size();
    nxsim({"key", "press", "0"});
    const bool saved = NxTest::waitFor([&] {
        const QStringList folders = nxAliveSaveFolders(card);
        return folders.size() > before && !QDir(folders.last()).entryList({QStringLiteral("*.up")}).isEmpty() &&
               QFileInfo::exists(QFileInfo(folders.last()).path() + QStringLiteral("/Photograph.icp"));
    });
    nxsim({"key", "release", "0"});
    EXPECT_TRUE(saved) << app.report();
    return saved ? nxAliveSaveFolders(card).last() : QString();
}

// The pictures, checked and kept beside the view tests' shots when NX_VIEW_SHOTS names a folder.
void nxAliveKeep(QString const& folder, QString const& prefix)
{
    const QByteArray shots = qgetenv("NX_VIEW_SHOTS");
    for (QString const& png : QDir(folder).entryList({QStringLiteral("*.png")})) {
        QProcess check;
        check.start(QStringLiteral("pngcheck"), {QStringLiteral("-q"), folder + QLatin1Char('/') + png});
        EXPECT_TRUE(check.waitForFinished(10000) && check.exitCode() == 0) << png.toStdString();
        if (!shots.isEmpty())
            QFile::copy(folder + QLatin1Char('/') + png, QString::fromLocal8Bit(shots) + QLatin1Char('/') + prefix + png);
    }
}

// Waits until the application has written its window into the frame buffer that many times.
bool nxAliveRefreshes(QString const& fb, int count)
{
    QSet<qint64> seen;
    return NxTest::waitFor([&] {
        const QFileInfo info(fb);
        if (info.size() == 800 * 480 * 4)
            seen.insert(info.lastModified().toMSecsSinceEpoch());
        return seen.size() >= count;
    });
}

bool nxAliveKeySeen(Program& app, int qtKey)
{
    return NxTest::waitFor([&] { return app.output().contains(QStringLiteral("key pressed %1").arg(qtKey)); });
}

TEST_F(NxAppPowerOffTest, PhotoKeySavesTheLiveScreenAndTheHomeScreen)
{
    Program app(QStringLiteral(NX_APP_BIN));
    ASSERT_TRUE(NxTest::waitFor([&] { return app.output().contains("message 3"); }, STARTUP_WAIT_MS)) << app.report();
    // The power-loss notice is acknowledged: the waveform screen is back.
    nxsim({"key", "press", "13"});
    ASSERT_TRUE(nxAliveKeySeen(app, Qt::Key_Enter)) << app.report();
    nxsim({"key", "release", "13"});
    const QString fb = m_root.host(QStringLiteral("/dev/fb0"));
    ASSERT_TRUE(nxAliveRefreshes(fb, 8)) << app.report();

    const QString card = m_root.host(QStringLiteral("/tmp/SD"));
    const QString live = nxAliveSnapshot(app, card);
    ASSERT_FALSE(live.isEmpty());
    const QStringList livePngs = QDir(live).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    EXPECT_EQ(livePngs.size(), 5) << livePngs.join(' ').toStdString();
    EXPECT_TRUE(livePngs.value(0).endsWith(QStringLiteral("-0s0.png"))) << livePngs.join(' ').toStdString();
    nxAliveKeep(live, QStringLiteral("alive_"));
    ASSERT_TRUE(nxAliveRefreshes(fb, 3)) << "the save is over: the screen is refreshed again";

    // Back to the home screen, which shows no live data: one picture of it as it is.
    nxsim({"key", "press", "10"});
    ASSERT_TRUE(nxAliveKeySeen(app, Qt::Key_Escape)) << app.report();
    nxsim({"key", "release", "10"});
    ASSERT_TRUE(nxAliveRefreshes(fb, 3)) << app.report();
    const QString home = nxAliveSnapshot(app, card);
    ASSERT_FALSE(home.isEmpty());
    EXPECT_EQ(QDir(home).entryList({QStringLiteral("*.png")}).join(' ').toStdString(), "Home-0s0.png") << app.report();
    nxAliveKeep(home, QStringLiteral("alive_"));
}

} // namespace
