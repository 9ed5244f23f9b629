// FPGA registers, flashing and the acquisition driver on the simulated board.
#include "nxconsoletestsupport.h"
#include "testconsole/nxfpgatest.h"

#include "nxsimboard.h"
#include "nxsimfpga.h"
#include "nxsimsoc.h"

#include <memory>

using namespace NxConsoleTest;
using NxTestConsole::NxFpgaTest;

namespace {

class FpgaTests : public ConsoleTest {
protected:
    void TearDown() override
    {
        NxSim::Soc::setClock(nullptr);
        ConsoleTest::TearDown();
    }
    QStringList fpga(void (NxFpgaTest::*test)())
    {
        return run("", [this, test](NxTestConsole::NxConsoleInput&) { (NxFpgaTest(m_clock).*test)(); });
    }
    static NxSim::Fpga& board() { return *NxSim::Fpga::current(); }
};

TEST_F(FpgaTests, VersionRegistersThenTimeSynchronisation)
{
    board().poke(0x100, 0x1234);
    board().poke(0x103, 0x0101);
    board().poke(0x101, 0xABCD);
    const uint32_t updates = board().status().timeUpdates;
    EXPECT_EQ(
        fpga(&NxFpgaTest::testFpgaRegisters),
        (QStringList{"Read FPGA_REG_VERS_FPGA_MEASCARD 0x1234", "Read FPGA_REG_VERS_MODEL_BRAND 0x101",
                     "Read FPGA_REG_VERS_BASE_BOARD 0xabcd", "\"FPGA time sucessfuly synchronized after 1 trie(s)\""}));
    EXPECT_EQ(board().status().timeUpdates, updates + 1);
    board().setTimeFailCount(3);
    board().setFailReads(true);
    QStringList out = fpga(&NxFpgaTest::testFpgaRegisters);
    board().setFailReads(false);
    EXPECT_EQ(out,
              (QStringList{"Failed to read FPGA_REG_VERS_FPGA_MEASCARD", "Failed to read FPGA_REG_VERS_MODEL_BRAND",
                           "Failed to read FPGA_REG_VERS_BASE_BOARD", "Failed to synchronize FPGA time !",
                           "Failed to synchronize FPGA time !", "Failed to synchronize FPGA time !",
                           "\"FPGA time sucessfuly synchronized after 4 trie(s)\""}));
    board().setTimeFailCount(0xFFFFFFFFu);
    out = fpga(&NxFpgaTest::testFpgaRegisters);
    board().setTimeFailCount(0);
    ASSERT_EQ(out.count(), 3 + 30 + 1);
    EXPECT_EQ(out.count(QStringLiteral("Failed to synchronize FPGA time !")), 30);
    EXPECT_EQ(out.last(), "\"Impossible to synchronize FPGA (30 tries)\"");
}

TEST_F(FpgaTests, FlashingChecksTheBootPinsFirst)
{
    m_root.writeFile(QStringLiteral("/etc/fpga_conf.ttf"), QByteArray(1000, 'f'));
    struct Case {
        int forcedGpio;
        QString line;
        bool sent;
    };
    const QString ok = QStringLiteral(
        "\r\nMSEL and BOOTSEL configuration seems OK\r\ncalling sendBitstream(\"/etc/fpga_conf.ttf\") ... \r\n");
    const QString bootsel = QStringLiteral("\r\nBOOTSEL[1 or/and 2]=\"1\" ! They must be \"0\" to flash fpga "
                                           "configuration via SPI bus ! ([1]= %1 , [2]= %2 )\r\n");
    const Case cases[] = {
        {0, ok, true},
        {115, QStringLiteral("\r\nMSEL[3]=\"1\" ! it must be \"0\" to flash fpga configuration via SPI bus !\r\n"),
         false},
        {116, bootsel.arg(0).arg(1), false},
        {117, bootsel.arg(1).arg(0), false},
    };
    for (const Case& c : cases) {
        NxSim::board().removeValue("gpio", "115_forced");
        NxSim::board().removeValue("gpio", "116_forced");
        NxSim::board().removeValue("gpio", "117_forced");
        if (c.forcedGpio)
            NxSim::board().setInt("gpio", std::to_string(c.forcedGpio) + "_forced", 1);
        const long long loads = NxSim::board().int64Value("fpga", "bitstream_loads", 0);
        EXPECT_EQ(fpga(&NxFpgaTest::menuFlashFpga), QStringList{c.line}) << c.forcedGpio;
        EXPECT_EQ(NxSim::board().int64Value("fpga", "bitstream_loads", 0), loads + (c.sent ? 1 : 0)) << c.forcedGpio;
    }
    EXPECT_EQ(NxSim::board().value("fpga", "bitstream"), "/etc/fpga_conf.ttf");
    EXPECT_EQ(NxSim::board().int64Value("fpga", "bitstream_size", 0), 1000);
    const int values[][2] = {{124, 1}, {113, 0}, {112, 0}, {115, 0}, {114, 1}, {126, 1}, {117, 0}, {116, 0}};
    for (const auto& v : values) {
        EXPECT_EQ(NxSim::board().intValue("gpio", std::to_string(v[0]) + "_exported", 0), 1) << v[0];
        EXPECT_EQ(NxSim::board().intValue("gpio", std::to_string(v[0]) + "_direction", -1), 0) << v[0];
        EXPECT_EQ(NxSim::board().intValue("gpio", std::to_string(v[0]) + "_value", -1), v[1]) << v[0];
    }
}

TEST_F(FpgaTests, AcquisitionLoopsOverFramesUntilStopped)
{
    constexpr int64_t tick = 200000000LL;
    auto socClock = std::make_shared<NxSim::ManualSocClock>(7200LL * 100000 * 1000000000LL - tick);
    NxSim::Soc::setClock(socClock);
    board().setBits(0x106, 0x2, true);
    // A poll that finds nothing moves the board clock on one frame tick.
    m_clock.m_pollHook = [socClock](pollfd* fds, nfds_t n, int) {
        int rc = ::poll(fds, n, 0);
        for (int ticks = 0; rc == 0 && ticks < 3; ++ticks) {
            socClock->advance(tick);
            socClock->settle(10000);
            rc = ::poll(fds, n, 0);
        }
        return rc;
    };
    m_clock.m_loopsLeft = 12;
    const QStringList out = fpga(&NxFpgaTest::testSocAcquisition);
    NxSim::Soc::setClock(nullptr);
    ASSERT_GE(out.count(), 3);
    EXPECT_EQ(out.mid(0, 3), (QStringList{"Wait for start acquisition...", "[sleep 10]", "Start acquisition!"}));
    // The 24 pools, in the order of the frame types.
    EXPECT_EQ(QString::fromStdString(NxSim::Soc::asked()),
              "1:111268:12 2:111268:12 3:111268:12 4:111268:12 5:28920:12 6:466:12 7:29070:3 8:18514:3 9:17390:12 "
              "10:17390:12 11:49862:4 12:17390:2 13:17390:2 14:17390:2 15:17390:2 16:17390:2 17:446:5 18:1446:5 "
              "19:65678:5 20:5616:12 21:17390:2 22:17390:2 23:112:2 24:112:3");
    // Twelve rounds, each a frame fetched and given back.
    const QStringList frames = out.mid(3);
    ASSERT_EQ(frames.count(), 24);
    for (int i = 0; i < frames.count(); i += 2) {
        EXPECT_TRUE(frames.at(i).startsWith("Getting frame... type ")) << frames.at(i).toStdString();
        const QString address = frames.at(i).section(QStringLiteral(" offset "), 1);
        EXPECT_EQ(frames.at(i + 1), QStringLiteral("Releasing frame... addr %1").arg(address));
    }
    const NxSim::SocCounts counts = NxSim::Soc::localCounts();
    EXPECT_EQ(counts.total(counts.delivered), 12);
    EXPECT_EQ(counts.total(counts.released), 12);
}

TEST_F(FpgaTests, AcquisitionTimeOutAndDriverFailure)
{
    m_clock.m_loopsLeft = 2;
    EXPECT_EQ(fpga(&NxFpgaTest::testSocAcquisition),
              (QStringList{"Wait for start acquisition...", "[sleep 10]", "Start acquisition!",
                           "Timeout on getting a frame...", "Failed to releasing frame...",
                           "Timeout on getting a frame...", "Failed to releasing frame..."}));
    NxSim::Soc::setFail("init", 1);
    m_clock.m_loopsLeft = 2;
    EXPECT_EQ(fpga(&NxFpgaTest::testSocAcquisition), QStringList{"Opening driver failed! Leaving application..."});
    NxSim::Soc::setFail("init", 0);
}

} // namespace
