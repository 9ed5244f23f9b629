#include "nxappprocess.h"
#include "nxsimeeprom.h"
#include "nxtestbus.h"
#include "nxtestroot.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include "nxtestwait.h"

#include <arpa/inet.h>
#include <cmath>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

// The measurement queries of the running instrument: NxApp and the board manager on a private
// bus and instrument root, the simulated board measuring its scenario, asked over the remote
// port as a client would.
namespace {

QString measSim(QStringList const& arguments)
{
    return NxTest::runTool(QStringLiteral(NX_SIM_TOOL), arguments);
}

bool measBoardManagerUp()
{
    return NxTest::boardManagerOnTestBus();
}

// Polled between remote answers: a short read wait.
class MeasProgram : public NxTest::AppProcess {
public:
    explicit MeasProgram(QString const& path) : AppProcess(path, Ending::Terminate, 1) {}
    std::string report() { return AppProcess::report(6000, 3000); }
};

// One connection to the remote port; while it waits, the program's output is drained.
class MeasClient {
public:
    MeasClient(unsigned short port, MeasProgram& app) : m_app(app)
    {
        m_fd = NxTest::connectLoopback(port);
    }
    ~MeasClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool connected() const { return m_fd >= 0; }
    void send(std::string const& text) { ::send(m_fd, text.data(), text.size(), MSG_NOSIGNAL); }
    // The answer of a query as a definite-length block: its document, empty when none came.
    QJsonObject query(std::string const& command)
    {
        send(command + "\n");
        if (!need(2) || m_in[0] != '#' || m_in[1] < '1' || m_in[1] > '9')
            return {};
        const size_t digits = size_t(m_in[1] - '0');
        if (!need(2 + digits))
            return {};
        const size_t length = std::stoul(m_in.substr(2, digits));
        if (!need(2 + digits + length))
            return {};
        const QByteArray document = QByteArray::fromStdString(m_in.substr(2 + digits, length));
        m_in.erase(0, 2 + digits + length);
        QJsonParseError e{};
        const QJsonObject json = QJsonDocument::fromJson(document, &e).object();
        EXPECT_EQ(e.error, QJsonParseError::NoError) << command;
        return json;
    }
    // The one-line answer of a query, with its terminator; empty when none came.
    std::string line(std::string const& command)
    {
        send(command + "\n");
        QElapsedTimer timer;
        timer.start();
        size_t end = std::string::npos;
        // A file sent as a block ends with a terminator of its own, left before this answer.
        if (m_in.rfind("\n\r", 0) == 0)
            m_in.erase(0, 2);
        while ((end = m_in.find("\n\r")) == std::string::npos && timer.elapsed() < 20000)
            if (!receive())
                break;
        if (end == std::string::npos)
            return {};
        const std::string answer = m_in.substr(0, end + 2);
        m_in.erase(0, end + 2);
        return answer;
    }
    // Everything received up to and with the line of the oldest error.
    std::string error()
    {
        send("SYST:ERR?\n");
        QElapsedTimer timer;
        timer.start();
        while (m_in.find("\n\r") == std::string::npos && timer.elapsed() < 20000)
            receive();
        std::string out;
        out.swap(m_in);
        return out;
    }

private:
    bool need(size_t bytes)
    {
        QElapsedTimer timer;
        timer.start();
        while (m_in.size() < bytes && timer.elapsed() < 20000)
            if (!receive())
                return false;
        return m_in.size() >= bytes;
    }
    bool receive()
    {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0) {
            char buffer[65536];
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return false;
            m_in.append(buffer, size_t(n));
        }
        m_app.output();
        return true;
    }
    MeasProgram& m_app;
    int m_fd = -1;
    std::string m_in;
};

QJsonObject measAt(QJsonObject const& o, std::initializer_list<const char*> path)
{
    QJsonObject cur = o;
    for (const char* k : path)
        cur = cur.value(QLatin1String(k)).toObject();
    return cur;
}

bool measNear(double value, double expected, double relative = 0.005)
{
    return std::fabs(value - expected) <= std::fabs(expected) * relative;
}

constexpr int MEAS_STARTUP_WAIT_MS = 90000;

class NxAppMeasTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        for (const char* dir : {"/tmp/SD", "/tmp/USB", "/tmp/User_part", "/opt"})
            m_root.makeDir(dir);
        // The instrument's software image brings its factory monitoring profiles.
        ASSERT_TRUE(NxTest::installFactoryProfiles(m_root.root()));
        m_bus = std::make_unique<NxTest::PrivateSystemBus>();
        ASSERT_TRUE(m_bus->isRunning());
        startBoardManager();
    }
    void TearDown() override
    {
        m_client.reset();
        if (m_app) {
            // A sanitizer's report of the program (in the sanitizer build) fails the test.
            const QString errors = m_app->stop();
            EXPECT_FALSE(errors.contains("ERROR: AddressSanitizer") || errors.contains("ERROR: LeakSanitizer") ||
                         errors.contains("runtime error:"))
                << errors.right(4000).toStdString();
        }
        m_app.reset();
        m_manager.reset();
        m_bus.reset();
    }
    void startBoardManager()
    {
        m_manager.reset();
        m_manager = std::make_unique<MeasProgram>(QStringLiteral(NX_BOARDMANAGER_BIN));
        ASSERT_TRUE(NxTest::waitFor(measBoardManagerUp));
    }
    // NxApp up, its remote port read from its log; a client connected to it.
    void startApp()
    {
        m_app = std::make_unique<MeasProgram>(QStringLiteral(NX_APP_BIN));
        ASSERT_TRUE(NxTest::waitFor(
            [&] { return m_app->output().contains("start-up done") && m_app->remotePort() != 0; },
            MEAS_STARTUP_WAIT_MS))
            << m_app->report();
        const unsigned short port = m_app->remotePort();
        m_client = std::make_unique<MeasClient>(port, *m_app);
        ASSERT_TRUE(m_client->connected());
    }
    // Asks until the answer satisfies `ready` (a window or a scenario change takes its time).
    template <typename Ready> QJsonObject until(std::string const& command, Ready ready, int ms = 30000)
    {
        QJsonObject answer;
        QElapsedTimer timer;
        timer.start();
        do {
            answer = m_client->query(command);
            if (ready(answer))
                break;
            NxTest::waitFor([] { return false; }, 200);
        } while (timer.elapsed() < ms);
        return answer;
    }

    std::unique_ptr<NxTest::PrivateSystemBus> m_bus;
    std::unique_ptr<MeasProgram> m_manager;
    std::unique_ptr<MeasProgram> m_app;
    std::unique_ptr<MeasClient> m_client;
};

// The scenario's levels in the answers: voltages, power factor, harmonics, frequency,
// unbalance; an unknown keyword; a change of the scenario followed by the next answers.
TEST_F(NxAppMeasTest, AnswersFollowTheMeasuredScenario)
{
    measSim({"scenario", "set", "V.rms", "230"});
    measSim({"scenario", "set", "frequency", "50"});
    ASSERT_NO_FATAL_FAILURE(startApp());
    const char* phases[] = {"L1", "L2", "L3"};

    // The 3-second window ("150/180c") comes a few seconds after the start.
    const QJsonObject vrms = until("MEAS \"VRMS\"", [](QJsonObject const& a) {
        return measAt(a, {"Vrms", "L3", "Value"}).contains("150/180c");
    });
    EXPECT_EQ(vrms.keys(), (QStringList{"Vrms", "VrmsMax", "VrmsMin"})) << m_app->report();
    for (const char* phase : phases) {
        SCOPED_TRACE(phase);
        const QJsonObject values = measAt(vrms, {"Vrms", phase, "Value"});
        EXPECT_TRUE(measNear(values.value("10/12c").toDouble(), 230.0)) << values.value("10/12c").toDouble();
        EXPECT_TRUE(measNear(values.value("150/180c").toDouble(), 230.0)) << values.value("150/180c").toDouble();
        EXPECT_TRUE(measAt(vrms, {"VrmsMin", phase}).contains("Value"));
        EXPECT_TRUE(measAt(vrms, {"VrmsMax", phase}).contains("Value"));
    }

    // Lower case keyword; 5 A at PF 0.9 per phase.
    const QJsonObject pf = until("MEAS:POWER \"pf\"", [](QJsonObject const& a) {
        return measAt(a, {"PF", "S", "Value"}).contains("3s");
    });
    EXPECT_EQ(pf.keys(), (QStringList{"PF"}));
    EXPECT_EQ(pf.value("PF").toObject().keys(), (QStringList{"L1", "L2", "L3", "S"}));
    for (const char* channel : {"L1", "L2", "L3", "S"}) {
        const double value = measAt(pf, {"PF", channel, "Value"}).value("3s").toDouble();
        EXPECT_TRUE(measNear(std::fabs(value), 0.9, 0.01)) << channel << " " << value;
    }

    // 3 % third and 2 % fifth harmonic on each phase voltage; phase to phase, the third (in
    // phase on the three) cancels and the fifth stays.
    const QJsonObject vh = m_client->query("MEAS:HARM \"VH\"");
    const QJsonObject uh = m_client->query("MEAS:HARM \"UH\"");
    EXPECT_EQ(measAt(uh, {"U-h", "L1"}).value("Format").toString(), "float<128>");
    EXPECT_EQ(measAt(uh, {"U-h", "L1"}).value("LastHarm").toInt(), 127);
    for (const char* phase : phases) {
        SCOPED_TRACE(phase);
        const QJsonArray v = measAt(vh, {"V-h", phase, "Value"}).value("10/12c").toArray();
        const QJsonArray u = measAt(uh, {"U-h", phase, "Value"}).value("10/12c").toArray();
        ASSERT_EQ(v.size(), 128);
        ASSERT_EQ(u.size(), 128);
        EXPECT_TRUE(measNear(v.at(1).toDouble(), 230.0));
        EXPECT_TRUE(measNear(v.at(3).toDouble() / v.at(1).toDouble(), 0.03)) << v.at(3).toDouble();
        EXPECT_TRUE(measNear(u.at(1).toDouble(), 230.0 * std::sqrt(3.0)));
        EXPECT_TRUE(measNear(u.at(5).toDouble() / u.at(1).toDouble(), 0.02)) << u.at(5).toDouble();
        EXPECT_LT(u.at(3).toDouble(), 1e-3 * u.at(1).toDouble());
    }

    // One frequency, its half cycles from the half-cycle frequency.
    const QJsonObject hz = m_client->query("MEAS \"HZ\"");
    EXPECT_EQ(hz.keys(), (QStringList{"Hz"}));
    const QJsonArray halves = measAt(hz, {"Hz", "Value"}).value("0.5c").toArray();
    ASSERT_EQ(halves.size(), 20) << QJsonDocument(hz).toJson().toStdString();
    for (QJsonValue const& half : halves)
        EXPECT_TRUE(measNear(half.toDouble(), 50.0)) << half.toDouble();

    // Balanced: the positive sequence is the phase voltage, no negative sequence.
    const QJsonObject u2 = m_client->query("MEAS \"UUNBN\"").value("u2").toObject();
    EXPECT_EQ(u2.keys(), (QStringList{"Seqn", "Seqp", "Unbn"}));
    EXPECT_TRUE(measNear(measAt(u2, {"Seqp", "Value"}).value("10/12c").toDouble(), 230.0));
    EXPECT_LT(std::fabs(measAt(u2, {"Unbn", "Value"}).value("10/12c").toDouble()), 0.01);

    // No energy count runs: the stamps have no value; the descriptor-named measure has its own.
    const QJsonObject energy = m_client->query("MEAS:ENERGY \"ALL\"");
    ASSERT_TRUE(energy.contains("Start"));
    ASSERT_TRUE(energy.contains("Stop"));
    for (const char* stamp : {"Start", "Stop"}) {
        const QJsonValue value = energy.value(stamp).toObject().value("Value");
        EXPECT_TRUE(value.isUndefined() || value.isString()) << stamp;
    }
    EXPECT_TRUE(measAt(energy, {"PdchConsumed", "L1"}).contains("Value"));

    // U samples of a 10-cycle window, their extremes, the zero-crossing index as an integer.
    const QJsonObject wave = m_client->query("MEAS:WAVE \"USAMPLES\"");
    EXPECT_EQ(wave.keys(), (QStringList{"USamples", "USamplesMax", "USamplesMin", "UxZeroCrossingSamples"}));
    EXPECT_EQ(measAt(wave, {"USamples", "L1", "Value"}).value("10/12c").toArray().size(), 5120);
    const QJsonValue crossing = measAt(wave, {"UxZeroCrossingSamples", "L1", "Value"}).value("10/12c");
    EXPECT_TRUE(crossing.isDouble());
    EXPECT_EQ(crossing.toDouble(), std::floor(crossing.toDouble()));

    // An unknown keyword: the error, and no byte before it.
    m_client->send("MEAS \"FOO\"\n");
    EXPECT_EQ(m_client->error(), "-224,Illegal parameter value\n\r");

    // The scenario changes on V1 only: the next windows follow it.
    measSim({"scenario", "set", "V1.rms", "240"});
    const QJsonObject after = until("MEAS \"VRMS\",1", [](QJsonObject const& a) {
        return measNear(measAt(a, {"Vrms", "L1", "Value"}).value("150/180c").toDouble(), 240.0);
    });
    EXPECT_TRUE(measNear(measAt(after, {"Vrms", "L1", "Value"}).value("10/12c").toDouble(), 240.0));
    EXPECT_TRUE(measNear(measAt(after, {"Vrms", "L1", "Value"}).value("150/180c").toDouble(), 240.0));
    EXPECT_TRUE(measNear(measAt(after, {"Vrms", "L2", "Value"}).value("10/12c").toDouble(), 230.0));
}

// The hook-up chosen remotely (CONTrol:HOOKUP) is the one measured: the measurement queries
// answer the phases each distribution system has, and its total is theirs.
TEST_F(NxAppMeasTest, EachHookUpAnswersItsPhasesAndTheirTotal)
{
    struct Row {
        int system;
        QStringList powers; // channels of P with a value
        QStringList vrms;   // channels of Vrms with a value
        int phases;         // phase powers in the total (0: the split-phase load U1 by A1)
    };
    const Row rows[] = {
        {1, {"L1", "S"}, {"L1"}, 1},
        {2, {"L1", "S"}, {"L1", "N"}, 1},
        {3, {"L1", "S"}, {}, 0},
        {4, {"L1", "L2", "S"}, {"L1", "L2"}, 2},
        {5, {"L1", "L2", "S"}, {"L1", "L2", "N"}, 2},
        {6, {"S"}, {}, 3},
        {7, {"L1", "L2", "L3", "S"}, {"L1", "L2", "L3"}, 3},
        {8, {"L1", "L2", "L3", "S"}, {"L1", "L2", "L3", "N"}, 3},
    };
    ASSERT_NO_FATAL_FAILURE(startApp());
    // 230 V and 5 A at PF 0.9 a phase; U1 leads V1 by 30 degrees.
    const double phase = 230 * 5 * 0.9;
    const double load = 230 * std::sqrt(3.0) * 5 * std::cos((30 + std::acos(0.9) * 180 / M_PI) * M_PI / 180);
    auto valued = [](QJsonObject const& measure) {
        QStringList out;
        for (QString const& channel : measure.keys())
            if (measure.value(channel).toObject().value("Value").toObject().contains("200ms") ||
                measure.value(channel).toObject().value("Value").toObject().contains("10/12c"))
                out << channel;
        return out;
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.system);
        const std::string hookup = QJsonDocument(QJsonObject{{"DistributionSystem", QJsonObject{{"Value", row.system}}},
                                                             {"MissingChannel", QJsonObject{{"Value", 1}}}})
                                       .toJson(QJsonDocument::Compact)
                                       .toStdString();
        m_client->send("CONT:HOOKUP #" + std::to_string(std::to_string(hookup.size()).size()) +
                       std::to_string(hookup.size()) + hookup + "\n");
        EXPECT_EQ(m_client->error(), "0,No error \n\r");
        const double total = row.phases ? row.phases * phase : load;
        const QJsonObject p = until("MEAS:POWER \"P\",1", [&](QJsonObject const& a) {
            return valued(a.value("P").toObject()) == row.powers &&
                   measNear(measAt(a, {"P", "S", "Value"}).value("200ms").toDouble(), total, 0.01);
        });
        EXPECT_EQ(valued(p.value("P").toObject()), row.powers) << QJsonDocument(p).toJson().toStdString();
        EXPECT_TRUE(measNear(measAt(p, {"P", "S", "Value"}).value("200ms").toDouble(), total, 0.01))
            << measAt(p, {"P", "S", "Value"}).value("200ms").toDouble() << " for " << total;
        for (QString const& channel : row.powers)
            if (channel != "S" && row.phases)
                EXPECT_TRUE(measNear(measAt(p, {"P", channel.toLatin1().constData(), "Value"}).value("200ms").toDouble(),
                                     phase, 0.01))
                    << channel.toStdString();
        const QJsonObject v = until("MEAS \"VRMS\",1", [&](QJsonObject const& a) {
            return valued(a.value("Vrms").toObject()) == row.vrms;
        });
        EXPECT_EQ(valued(v.value("Vrms").toObject()), row.vrms) << QJsonDocument(v).toJson().toStdString();
    }
}

// The smallest model (0x6101 in the board's identity record) describes and reads 64 ranks.
TEST_F(NxAppMeasTest, TheSmallestModelAnswersItsRanks)
{
    char record[74];
    ASSERT_TRUE(NxSim::Eeprom::read(0, 0, sizeof record, record));
    record[2 + 5] = 0x01;
    const uint16_t crc = NxSim::Eeprom::crc16(reinterpret_cast<unsigned char*>(record) + 2, sizeof record - 2);
    record[0] = char(crc >> 8);
    record[1] = char(crc & 0xFF);
    NxSim::Eeprom::setWriteEnabled(true);
    ASSERT_TRUE(NxSim::Eeprom::write(0, 0, sizeof record, record));
    NxSim::Eeprom::setWriteEnabled(false);
    // The board manager reads the identity once: it starts again on the new one.
    ASSERT_NO_FATAL_FAILURE(startBoardManager());
    ASSERT_NO_FATAL_FAILURE(startApp());

    const QJsonObject uh = until("MEAS:HARM \"UH\"", [](QJsonObject const& a) {
        return measAt(a, {"U-h", "L1", "Value"}).contains("10/12c");
    });
    EXPECT_EQ(measAt(uh, {"U-h", "L1"}).value("Format").toString(), "float<64>") << m_app->report();
    EXPECT_EQ(measAt(uh, {"U-h", "L1"}).value("LastHarm").toInt(), 63);
    EXPECT_EQ(measAt(uh, {"U-h", "L1", "Value"}).value("10/12c").toArray().size(), 64);
    const QJsonObject inter = m_client->query("MEAS:INTER \"UIH\"");
    EXPECT_EQ(measAt(inter, {"U-ih", "L1"}).value("Format").toString(), "float<63>");
    EXPECT_EQ(measAt(inter, {"U-ih", "L1"}).value("LastHarm").toInt(), 62);
    const QJsonArray ranks = measAt(inter, {"U-ih", "L1", "Value"}).value("10/12c").toArray();
    EXPECT_EQ(ranks.size(), 63) << QJsonDocument(inter).toJson().toStdString().substr(0, 600);
}

// At 60 Hz nominal on a 60 Hz installation the windows are 12 cycles: 6144 samples.
TEST_F(NxAppMeasTest, SixtyHertzWindowsHold6144Samples)
{
    measSim({"scenario", "set", "frequency", "60"});
    ASSERT_NO_FATAL_FAILURE(startApp());
    // The nominal section as the instrument has it, sent back with 60 Hz (value 2).
    QJsonObject section = m_client->query("CONT:CALC:NOMI?");
    QJsonObject frequency = section.value("NominalFrequency").toObject();
    ASSERT_EQ(frequency.value("Value").toInt(), 1) << QJsonDocument(section).toJson().toStdString();
    frequency.insert("Value", 2);
    section.insert("NominalFrequency", frequency);
    const std::string nominal = QJsonDocument(section).toJson(QJsonDocument::Compact).toStdString();
    m_client->send("CONT:CALC:NOMI #" + std::to_string(std::to_string(nominal.size()).size()) +
                   std::to_string(nominal.size()) + nominal + "\n");
    EXPECT_EQ(m_client->error(), "0,No error \n\r");

    const QJsonObject wave = until("MEAS:WAVE \"VSAMPLES\"", [](QJsonObject const& a) {
        return measAt(a, {"VSamples", "N", "Value"}).value("10/12c").toArray().size() == 6144;
    });
    for (const char* channel : {"L1", "L2", "L3", "N"}) {
        SCOPED_TRACE(channel);
        EXPECT_EQ(measAt(wave, {"VSamples", channel}).value("Format").toString(), "int16<6144>") << m_app->report();
        EXPECT_EQ(measAt(wave, {"VSamples", channel, "Value"}).value("10/12c").toArray().size(), 6144);
    }
    // 24 half cycles of the 12-cycle window once one has been measured whole at 60 Hz.
    const QJsonObject hz = until("MEAS \"HZ\"", [](QJsonObject const& a) {
        return measAt(a, {"Hz", "Value"}).value("0.5c").toArray().size() == 24;
    });
    const QJsonArray halves = measAt(hz, {"Hz", "Value"}).value("0.5c").toArray();
    ASSERT_EQ(halves.size(), 24) << QJsonDocument(hz).toJson().toStdString();
    EXPECT_TRUE(measNear(halves.first().toDouble(), 60.0)) << halves.first().toDouble();
}

// A fresh instrument can monitor: its factory profiles are listed read-only, the default one
// is sent back whole, and a quick start on it starts a session.
TEST_F(NxAppMeasTest, AFreshInstrumentListsItsFactoryProfilesAndQuickStartsAMonitoring)
{
    ASSERT_NO_FATAL_FAILURE(startApp());
    const std::string catalogue = m_client->line("CONT:MONIT:CAT?");
    EXPECT_EQ(catalogue.rfind("0,0,", 0), 0u) << catalogue;
    for (const char* name :
         {"EN50160_LV", "EN50160_MV", "EN50160_HV", "IEC62749_LV", "IEC62749_MV", "IEC62749_HV", "POWER_REPORT"})
        EXPECT_NE(catalogue.find(std::string(",") + name + ".mup,RO,"), std::string::npos) << name << catalogue;
    EXPECT_EQ(catalogue.find(",RW,"), std::string::npos) << catalogue;

    const QJsonObject lv = m_client->query("CONT:MONIT:SETUP? \"EN50160_LV.mup\"");
    for (const char* member :
         {"AlarmConfiguration", "TransientAndSurgeConfiguration", "TrendConfiguration", "MonitorExtraParameters"})
        EXPECT_TRUE(lv.value(QLatin1String(member)).isObject()) << member;
    const QJsonObject conditions = measAt(lv, {"MonitorExtraParameters", "SlowVariationsConfiguration"});
    EXPECT_EQ(conditions.size(), 57);
    EXPECT_EQ(measAt(conditions, {"SlowVariationNum22", "HighLimit"}).value("Value").toDouble(), 0.5)
        << "order 15 at 0.5 %";
    EXPECT_EQ(m_client->line("CONT:MONIT:STATE?"), "STOP\n\r");

    m_client->send("CONT:MONIT:STATE QUICKstart\n");
    EXPECT_EQ(m_client->error(), "0,No error \n\r") << m_app->report();
    std::string state;
    QElapsedTimer timer;
    timer.start();
    do {
        state = m_client->line("CONT:MONIT:STATE?");
        if (state == "RECORDING\n\r")
            break;
        NxTest::waitFor([] { return false; }, 200);
    } while (timer.elapsed() < 60000);
    EXPECT_EQ(state, "RECORDING\n\r") << m_app->report();
    EXPECT_TRUE(m_app->output().contains("monitoring profile EN50160_LV in place")) << m_app->report();
}

} // namespace
