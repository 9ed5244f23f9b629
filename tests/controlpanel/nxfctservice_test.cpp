#include "Configuration/nxconfiguration.h"
#include "Context/Services/nxcontrolpanelcommand.h"
#include "FileSystem/nxfilesystem.h"
#include "nxcontsession.h"
#include "nxhostpath.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <mutex>
#include <string>

#include <unistd.h>
#include <vector>

namespace {

const std::string c_svcNoError = "0,No error \n\r";
const std::string c_svcSuffix = "-114,Header suffix out of range\n\r";
const std::string c_svcMissing = "-109,Missing parameter\n\r";
const std::string c_svcIllegal = "-224,Illegal parameter value\n\r";
const std::string c_svcExecution = "-200,Execution error\n\r";
const std::string c_svcCharData = "-141,Invalid character data\n\r";

// The GUI side of the hand-over, reading what param2 points to while the handler waits:
// the (mask, value) pair of request 19, the path of request 16. Answers with a set result.
class SvcReceiver : public QObject {
public:
    struct Seen {
        int command;
        int param1;
        uint32_t mask;
        uint32_t value;
        QString path;
        QVariantMap written;
        bool linkThere = false;
    };
    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        auto* request = static_cast<Nx::NxEvent*>(e);
        Seen seen{int(request->first()), int(request->second()), 0, 0, QString(), QVariantMap(), false};
        if (seen.command == NxCtx::CP_FPGA_REGISTER_BITS && request->pointer() != nullptr) {
            const auto* words = static_cast<const uint32_t*>(request->pointer());
            seen.mask = words[0];
            seen.value = words[1];
        }
        if (seen.command == NxCtx::CP_SCREENSHOT && request->pointer() != nullptr)
            seen.path = *static_cast<const QString*>(request->pointer());
        auto* map = static_cast<QVariantMap*>(request->pointer());
        if (map != nullptr &&
            (seen.command == NxCtx::CP_GET_EEPROM_IDENTITY || seen.command == NxCtx::CP_GET_EEPROM_ADJUSTMENT)) {
            *map = m_record;
        }
        if (map != nullptr &&
            (seen.command == NxCtx::CP_SET_EEPROM_IDENTITY || seen.command == NxCtx::CP_SET_EEPROM_ADJUSTMENT)) {
            seen.written = *map;
        }
        if (seen.command == NxCtx::CP_INIT_EEPROM_IDENTITY)
            seen.linkThere =
                QFileInfo(NxPlatform::hostPath(QStringLiteral("/usr/bin/psplash-img/psplash-img-lnk.bgra")))
                    .isSymLink();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_seen.push_back(seen);
        }
        NxControlPanel::semP_controlPanel(m_result);
        return true;
    }
    std::vector<Seen> seen()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_seen;
    }
    int m_result = 0;
    QVariantMap m_record; // what the GUI side reads from the EEPROM

private:
    std::mutex m_mutex;
    std::vector<Seen> m_seen;
};

class SvcSessionTest : public ::testing::Test {
protected:
    using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;
    using Session = NxCpTest::Session;

    void SetUp() override
    {
        Live::provide(std::make_unique<NxConf::NxConfiguration>());
        NxControlPanel::NxControlPanelOptions options;
        options.receiver = &m_receiver;
        options.startUsb = false;
        options.startDiscovery = false;
        m_session = std::make_unique<Session>(options);
        ASSERT_TRUE(m_session->connected());
    }
    void TearDown() override
    {
        m_session.reset();
        Live::provide(nullptr);
    }

    static std::string nxsim(QStringList const& arguments)
    {
        QProcess tool;
        tool.start(QStringLiteral(NX_SIM_TOOL), arguments);
        if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
            return "<nxsim failed>";
        return tool.readAllStandardOutput().trimmed().toStdString();
    }
    static uint32_t reg(int address)
    {
        return uint32_t(std::stoul(nxsim({"reg", "get", QString::number(address)}), nullptr, 16));
    }
    std::string line(int timeoutMs = 5000)
    {
        std::string out;
        while (out.size() < 2 || out.compare(out.size() - 2, 2, "\n\r") != 0) {
            const std::string c = m_session->receive(1, timeoutMs);
            if (c.empty())
                break;
            out += c;
        }
        return out;
    }
    std::string ask(std::string const& command)
    {
        m_session->send(command + "\n");
        return line();
    }
    std::string error() { return ask("SYST:ERR?"); }
    // A set form, then the oldest error it left.
    std::string run(std::string const& command)
    {
        m_session->send(command + "\n");
        return error();
    }

    NxTest::InstrumentRoot m_root;
    SvcReceiver m_receiver;
    std::unique_ptr<Session> m_session;
};

TEST_F(SvcSessionTest, FpgaReadAnswersTheKeyRegisterInDecimal)
{
    ASSERT_EQ(nxsim({"key", "press", "13"}), "");
    const std::string answer = ask("FPGA:READ 1536");
    ASSERT_GE(answer.size(), 3u);
    ASSERT_EQ(answer.substr(answer.size() - 2), "\n\r");
    const unsigned long value = std::stoul(answer.substr(0, answer.size() - 2));
    EXPECT_EQ(value, reg(0x600));
    EXPECT_NE(value & 0x2000u, 0u);
    EXPECT_EQ(error(), c_svcNoError);
}

TEST_F(SvcSessionTest, FpgaCommandsRefusals)
{
    struct Case {
        const char* command;
        std::string error;
    } const cases[] = {
        {"FPGA2:READ 1536", c_svcSuffix},
        {"FPGA:READ2 1536", c_svcSuffix},
        {"FPGA:READ", c_svcMissing},
    };
    for (Case const& c : cases)
        EXPECT_EQ(run(c.command), c.error) << c.command;
    // No query form: the parser refuses it and nothing is answered but the error.
    EXPECT_NE(run("FPGA:READ? 1536"), c_svcNoError);
    ASSERT_EQ(nxsim({"fpga", "fail-read", "on"}), "");
    EXPECT_EQ(run("FPGA:READ 1536"), c_svcExecution);
}

TEST_F(SvcSessionTest, FpgaWriteOnlyInServiceMode)
{
    ASSERT_EQ(nxsim({"reg", "set", "2000", "7"}), "");
    EXPECT_EQ(run("FPGA:WRITE 2000,305419896"), c_svcExecution);
    EXPECT_EQ(reg(2000), 7u);
    ASSERT_EQ(nxsim({"service", "on"}), "");
    EXPECT_EQ(run("FPGA:WRITE 2000,305419896"), c_svcNoError);
    EXPECT_EQ(reg(2000), 305419896u);
    EXPECT_EQ(run("FPGA2:WRITE 2000,1"), c_svcSuffix);
    EXPECT_EQ(run("FPGA:WRITE 2000"), c_svcMissing);
    EXPECT_EQ(reg(2000), 305419896u);
}

TEST_F(SvcSessionTest, FpgaWriteAckHandsTheMaskedPairToTheGuiSide)
{
    EXPECT_EQ(run("FPGA:WRITEACK 1536,255,18"), c_svcExecution);
    EXPECT_TRUE(m_receiver.seen().empty());
    ASSERT_EQ(nxsim({"service", "on"}), "");
    EXPECT_EQ(run("FPGA:WRITEACK 70000,255,18"), c_svcNoError);
    // The GUI side's outcome is queued; the command itself reports none.
    m_receiver.m_result = 26;
    EXPECT_EQ(run("FPGA:WRITEACK 1536,255,18"), c_svcIllegal);
    EXPECT_EQ(error(), c_svcNoError);
    const auto seen = m_receiver.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].command, NxCtx::CP_FPGA_REGISTER_BITS);
    EXPECT_EQ(seen[0].param1, 70000 & 0xFFFF);
    EXPECT_EQ(seen[1].param1, 1536);
    EXPECT_EQ(seen[1].mask, 255u);
    EXPECT_EQ(seen[1].value, 18u);
}

TEST_F(SvcSessionTest, HcopSdumMakesTheModelFolderAndHandsThePathOver)
{
    {
        auto configuration = Live::get();
        ASSERT_EQ(configuration->ssi(false)->setInstrumentModel(0x6103), 0);
    }
    const QString folder = NxPlatform::hostPath(QStringLiteral("/tmp/SD/6103/Screenshot"));
    const QString card = NxPlatform::hostPath(QStringLiteral("/tmp/SD"));
    QDir().mkpath(card);
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, card);
    ASSERT_FALSE(QFileInfo(folder).exists());
    EXPECT_EQ(run("HCOP:SDUM \"shot1.png\""), c_svcNoError);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(run("HCOPY:SDUMP:IMMEDIATE \"shot2\""), c_svcNoError);
    EXPECT_EQ(run("HCOP:SDUM \"a/b.png\""), c_svcExecution);
    EXPECT_EQ(run("HCOP2:SDUM \"c.png\""), c_svcSuffix);
    // The GUI side's refusal (no card, a path out of the folder) reaches the queue.
    m_receiver.m_result = 22;
    EXPECT_EQ(run("HCOP:SDUM \"shot3.png\""), c_svcExecution);
    const auto seen = m_receiver.seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].command, NxCtx::CP_SCREENSHOT);
    EXPECT_EQ(seen[0].param1, -1);
    EXPECT_EQ(seen[0].path, QStringLiteral("/tmp/SD/6103/Screenshot/shot1.png"));
    // No extension is added: the GUI side's policy decides about "shot2".
    EXPECT_EQ(seen[1].path, QStringLiteral("/tmp/SD/6103/Screenshot/shot2"));
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
}

TEST_F(SvcSessionTest, TestKeyQueriesReadTheKeyRegister)
{
    // Outside the service mode too: they only read the front panel.
    EXPECT_EQ(ask("TEST:KEY:PRESSED? ENTER"), "0\n\r");
    EXPECT_EQ(ask("TEST:KEY:RELEASED? SK1"), "1\n\r");
    ASSERT_EQ(nxsim({"key", "press", "13"}), "");
    EXPECT_EQ(ask("TEST:KEY:PRESSED? ENTER"), "1\n\r");
    EXPECT_EQ(ask("TEST:KEY:RELEASED? ENTER"), "0\n\r");
    EXPECT_EQ(ask("TEST:KEY:PRESSED? SK1"), "0\n\r");
    ASSERT_EQ(nxsim({"key", "release", "13"}), "");
    EXPECT_EQ(ask("TEST:KEY:PRESSED? ENTER"), "0\n\r");
    EXPECT_EQ(error(), c_svcNoError);
}

TEST_F(SvcSessionTest, TestKeysAreServedWithAndWithoutTheServiceMode)
{
    struct Case {
        const char* command;
        std::string error;
    } const cases[] = {
        {"TEST:KEY:PRESSED ENTER", c_svcNoError}, {"TEST:KEY:RELEASED ENTER", c_svcNoError},
        {"TEST:KEY:PRESSED", c_svcMissing},       {"TEST:KEY:PRESSED FOO", c_svcCharData},
        {"TEST2:KEY:PRESSED ENTER", c_svcSuffix}, {"TEST:KEY2:RELEASED ENTER", c_svcSuffix},
    };
    // Driving the front panel remotely is no factory work; the raw register write stays gated.
    for (const bool service : {false, true}) {
        ASSERT_EQ(nxsim({"service", service ? "on" : "off"}), "");
        for (Case const& c : cases)
            EXPECT_EQ(run(c.command), c.error) << c.command << (service ? " in service mode" : "");
        EXPECT_EQ(run("FPGA:WRITE 2000,1"), service ? c_svcNoError : c_svcExecution);
    }
}

// Calibration: requests 1 and 8 after the line, the others at once; the GUI side's records.
class SvcCalTest : public SvcSessionTest {
protected:
    void SetUp() override
    {
        SvcSessionTest::SetUp();
        ASSERT_EQ(nxsim({"service", "on"}), "");
    }
    std::string block()
    {
        std::string h = m_session->receive(2);
        if (h.size() != 2 || h[0] != '#' || h[1] < '1' || h[1] > '9')
            return "<no block: " + h + ">";
        const std::string digits = m_session->receive(size_t(h[1] - '0'));
        return m_session->receive(size_t(std::stoul(digits)));
    }
    static QJsonObject parsed(std::string const& bytes)
    {
        return QJsonDocument::fromJson(QByteArray::fromStdString(bytes)).object();
    }
    void send(std::string const& command, std::string const& document)
    {
        const std::string length = std::to_string(document.size());
        m_session->send(command + " #" + std::to_string(length.size()) + length + document + "\n");
    }
    std::vector<int> commands()
    {
        std::vector<int> out;
        for (auto const& s : m_receiver.seen())
            out.push_back(s.command);
        return out;
    }
};

TEST_F(SvcCalTest, StepsAreCheckedAndRunAfterTheLineInOrder)
{
    struct Case {
        const char* command;
        std::string error;
    } const cases[] = {
        {"CAL:STEP 15", c_svcIllegal}, {"CAL:STEP -1", c_svcIllegal},    {"CAL2:STEP 0", c_svcSuffix},
        {"CAL:STEP2 0", c_svcSuffix},  {"CAL:SENS2:RESET", c_svcSuffix}, {"CAL:BATT", c_svcNoError},
    };
    for (Case const& c : cases)
        EXPECT_EQ(run(c.command), c.error) << c.command;
    EXPECT_TRUE(m_receiver.seen().empty());
    EXPECT_EQ(run("CAL:STEP 0;:CAL:SENS:RESET;:CAL:STEP 14"), c_svcNoError);
    const auto seen = m_receiver.seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].command, NxCtx::CP_FPGA_CALIBRATION);
    EXPECT_EQ(seen[0].param1, 0);
    EXPECT_EQ(seen[1].command, NxCtx::CP_RESET_ROGOWSKI_OFFSET);
    EXPECT_EQ(seen[2].command, NxCtx::CP_FPGA_CALIBRATION);
    EXPECT_EQ(seen[2].param1, 14);
}

TEST_F(SvcCalTest, OutsideServiceModeNothingRuns)
{
    ASSERT_EQ(nxsim({"service", "off"}), "");
    for (const char* command : {"CAL:STEP 0", "CAL:SENS:RESET", "CAL:BATT", "CAL:EEPROM IDENT"})
        EXPECT_EQ(run(command), c_svcExecution) << command;
    m_session->send("CAL:IDENT?\n");
    EXPECT_EQ(error(), c_svcExecution);
    EXPECT_TRUE(m_receiver.seen().empty());
}

TEST_F(SvcCalTest, EepromIdentityRemovesTheSplashLinkNotThePicture)
{
    const QString folder = NxPlatform::hostPath(QStringLiteral("/usr/bin/psplash-img"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString picture = folder + QStringLiteral("/6103.bgra");
    const QString link = folder + QStringLiteral("/psplash-img-lnk.bgra");
    {
        QFile f(picture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("pixels");
    }
    ASSERT_EQ(::symlink(picture.toLocal8Bit().constData(), link.toLocal8Bit().constData()), 0);
    // Removed whatever the write gave.
    m_receiver.m_result = 22;
    EXPECT_EQ(run("CAL:EEPROM IDENT"), c_svcExecution);
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(picture).isFile());
    m_receiver.m_result = 0;
    EXPECT_EQ(run("CAL:EEPROM IDENT"), c_svcNoError);
    EXPECT_EQ(run("CAL:EEPROM ADJUST"), c_svcNoError);
    const auto seen = m_receiver.seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].command, NxCtx::CP_INIT_EEPROM_IDENTITY);
    // The link goes after the write, not before.
    EXPECT_TRUE(seen[0].linkThere);
    EXPECT_EQ(seen[2].command, NxCtx::CP_INIT_EEPROM_ADJUSTMENT);
    EXPECT_EQ(seen[2].param1, 1);
}

TEST_F(SvcCalTest, IdentityAnswersTheWholeCheckedRecord)
{
    m_receiver.m_record = {{"CRC", true}, {"WarrantyNumber", 1234}, {"Model", "6103"}};
    m_session->send("CAL:IDENT?\n");
    const QJsonObject answer = parsed(block());
    EXPECT_EQ(answer.value("WarrantyNumber").toInt(), 1234);
    EXPECT_EQ(answer.value("Model").toString(), QStringLiteral("6103"));
    EXPECT_EQ(error(), c_svcNoError);
    // A record that failed its checksum (or could not be read): no block.
    m_receiver.m_record = {{"CRC", false}, {"WarrantyNumber", 1234}};
    m_session->send("CAL:IDENT?\n");
    EXPECT_EQ(error(), c_svcExecution);
    m_receiver.m_record.clear();
    m_session->send("CAL:IDENT?\n");
    EXPECT_EQ(error(), c_svcExecution);
}

TEST_F(SvcCalTest, AdjustmentAnswersItsFourMembers)
{
    m_receiver.m_record = {{"CRC", true},
                           {"AdjustementDate", 20260101},
                           {"NextAdjustementDate", 20270101},
                           {"AdjustementCoefficients", QVariantList{1.5, 2, -3}}};
    m_session->send("CAL:ADJUST?\n");
    const std::string first = block();
    const QJsonObject answer = parsed(first);
    EXPECT_EQ(answer.size(), 4);
    EXPECT_EQ(answer.value("AdjustementSite").toInt(), -1);
    EXPECT_EQ(answer.value("AdjustementDate").toInt(), 20260101);
    EXPECT_EQ(answer.value("AdjustementCoefficients").toArray().size(), 3);
    EXPECT_EQ(error(), c_svcNoError);

    // Sent back as it came, it is what the GUI side writes.
    send("CAL:ADJUST", first);
    EXPECT_EQ(error(), c_svcNoError);
    auto seen = m_receiver.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].command, NxCtx::CP_SET_EEPROM_ADJUSTMENT);
    EXPECT_EQ(QJsonObject::fromVariantMap(seen[1].written), answer);

    // Checked but without coefficients: still the object, with an empty array.
    m_receiver.m_record = {{"CRC", true}, {"AdjustementSite", 3}};
    m_session->send("CAL:ADJUST?\n");
    const QJsonObject bare = parsed(block());
    EXPECT_EQ(bare.value("AdjustementSite").toInt(), 3);
    EXPECT_TRUE(bare.value("AdjustementCoefficients").isArray());
    EXPECT_TRUE(bare.value("AdjustementCoefficients").toArray().isEmpty());

    m_receiver.m_record = {{"CRC", false}};
    m_session->send("CAL:ADJUST?\n");
    EXPECT_EQ(error(), "-253,Corrupt media\n\r");
}

TEST_F(SvcCalTest, SetFormsWriteOnlyObjects)
{
    send("CAL:ADJUST", "[1,2,3]");
    EXPECT_EQ(error(), c_svcNoError);
    send("CAL:IDENT", "{\"WarrantyNumber\": 77, \"CRC\": true}");
    EXPECT_EQ(error(), c_svcNoError);
    const auto seen = m_receiver.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].command, NxCtx::CP_SET_EEPROM_IDENTITY);
    EXPECT_EQ(seen[0].param1, -1);
    EXPECT_EQ(seen[0].written.value("WarrantyNumber").toInt(), 77);
}

} // namespace
