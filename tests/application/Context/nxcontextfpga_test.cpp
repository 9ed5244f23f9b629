#include "Acquisition/nxacqclock.h"
#include "Acquisition/nxacqconfig.h"
#include "Acquisition/nxsocfpgaaccess.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Device/nxcontextfpga.h"
#include "nxfakeboardmanager.h"
#include "nxsimboard.h"
#include "nxsimfpga.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxtestwait.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

using NxAcquisition::NxAcqConfig;
using NxCtx::NxContextFpga;

namespace {

// The register is kept as its index in the identifier table, not its address: a write to 0x505 is
// logged as 55.
struct RegWrite {
    int id;
    quint32 value;
};

// Writes that reached the simulated FPGA, one list per link the writer opened (a batch).
struct WriteLog {
    // Guards the batches, which the writer fills while the test thread takes them.
    QMutex mutex;
    std::vector<std::vector<RegWrite>> batches;
};

// The SoC library's access, recording what the writer sends through it.
class RecordingAccess : public NxAcquisition::NxFpgaAccess {
public:
    // The log is shared because the access belongs to the writer and goes away with the context,
    // while the fixture still reads the log.
    explicit RecordingAccess(std::shared_ptr<WriteLog> log) : m_log(std::move(log)) {}

    std::unique_ptr<NxAcquisition::NxFpgaLink> open() override
    {
        return std::make_unique<Link>(m_soc.open(), m_log);
    }

private:
    class Link : public NxAcquisition::NxFpgaLink {
    public:
        Link(std::unique_ptr<NxAcquisition::NxFpgaLink> inner, std::shared_ptr<WriteLog> log)
            : m_inner(std::move(inner)), m_log(std::move(log))
        {
        }
        // Logs first and forwards afterwards. When sync() sees its mark in the simulated register,
        // the log therefore already holds that write and those sent before it.
        int setRegister(quint16 address, quint32 value) override
        {
            // The acknowledge word is the writer's own handshake.
            if (address < 4 || address > 7) {
                QMutexLocker lock(&m_log->mutex);
                // The batch begins at the first logged write and not when the link opens, so a
                // link that only reads or acknowledges leaves no empty list.
                if (!m_open) {
                    m_log->batches.emplace_back();
                    m_open = true;
                }
                m_log->batches.back().push_back({NxAcqConfig::getRegisterIdentFromAddress(address), value});
            }
            return m_inner->setRegister(address, value);
        }
        int getRegister(quint16 address, quint32* value) override { return m_inner->getRegister(address, value); }

    private:
        std::unique_ptr<NxAcquisition::NxFpgaLink> m_inner;
        std::shared_ptr<WriteLog> m_log;
        bool m_open = false;
    };

    NxAcquisition::NxSocFpgaAccess m_soc;
    std::shared_ptr<WriteLog> m_log;
};

constexpr quint16 SENTINEL_ID = 231; // 0xF03, a register nothing else writes
// The twenty registers that go out together when the sensors are programmed. The tests compare
// them as a set, so their order among themselves is left open.
constexpr int SENSOR_IDS[] = {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 35, 36, 37, 38, 112, 113, 114, 115};

// Time of the calibration polls: each sleep lets the writer send everything queued so far,
// so that a poll sees the effect of the commands before it, as the 100 ms do on the board.
class WriterPaceClock : public NxAcquisition::NxAcqClock {
public:
    // Set by the fixture once the writer exists; while it is empty a sleep returns at once.
    std::function<void()> sync;
    // The duration is ignored, so a poll that runs to its limit costs no more than its flushes.
    void sleepFor(std::chrono::microseconds) override
    {
        if (sync)
            sync();
    }
};

// Entry i holds 0x1000 + i, so a register's value tells which entry it came from: 0x1060 is entry
// 96.
QVariantList coefficientList(int count)
{
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list << uint(0x1000 + i);
    return list;
}

// The default is a record the context accepts: a true CRC and 296 coefficients. A count of 148
// gives one it has to refuse although the CRC is true.
QVariantMap adjustmentRecord(int count = 296)
{
    return {{"CRC", true},
            {"AdjustementSite", 12},
            {"AdjustementDate", 1000u},
            {"NextAdjustementDate", 2000u},
            {"AdjustementCoefficients", coefficientList(count)}};
}

// The FPGA context with its own writer on the simulated board, a private bus with the
// stand-in board manager, and the configuration in the locator.
class FpgaContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.isRunning());
        fpga = NxSim::Fpga::current();
        ASSERT_NE(fpga, nullptr);
        // A new configuration for each test, so that settings do not carry over. It has to be in
        // place before context() builds the object that works from it.
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    }
    void TearDown() override { m_context.reset(); }

    void startService(QVariantMap adjustment = adjustmentRecord())
    {
        m_fake.reset();
        m_fake = std::make_unique<NxTest::FakeBoardManager>();
        ASSERT_TRUE(m_fake->ready());
        m_fake->with([&](NxTest::FakeBoardState& s) { s.adjustment = adjustment; });
    }

    // Builds the context at first use, so that a test can first put the settings, the service or
    // the board revision in place. After m_context.reset() the next call builds a new context with
    // a new writer.
    NxContextFpga& context()
    {
        if (!m_context) {
            auto writer = std::make_unique<NxAcqConfig>(std::make_unique<RecordingAccess>(m_log),
                                                        NxAcquisition::NxAcqClock::system(), NxAcqConfig::Handshake{});
            // Taken before the move, as the context becomes the owner. The pointer dangles after
            // m_context.reset() until context() is called again, so sync() must not run in
            // between.
            m_writer = writer.get();
            m_clock->sync = [this] { sync(); };
            m_context = std::make_unique<NxContextFpga>(nullptr, std::move(writer), m_clock, true);
        }
        return *m_context;
    }

    // Returns once the writer has sent everything queued before the call.
    void sync()
    {
        // The mark grows with each call, so the register cannot already hold the awaited value.
        // The queue is sent in order, hence a visible mark means that what was queued earlier has
        // gone out. context() must have run before, or there is no writer.
        const quint32 mark = ++m_sentinel;
        m_writer->setRegisterInFifo<unsigned int>(SENTINEL_ID, mark);
        m_writer->writeRegistersToFpga();
        ASSERT_TRUE(NxTest::waitFor([&] { return fpga->peek(0xF03) == mark; }, 10000));
    }

    // Runs the queued slots, then waits for their writes.
    void settle()
    {
        // The second pass takes up events that the slots of the first one may have caused.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        sync();
    }

    // Batches since the last call, the sentinel's left out.
    std::vector<std::vector<RegWrite>> takeBatches()
    {
        QMutexLocker lock(&m_log->mutex);
        std::vector<std::vector<RegWrite>> out;
        for (auto& b : m_log->batches) {
            std::vector<RegWrite> kept;
            std::copy_if(b.begin(), b.end(), std::back_inserter(kept), [](const RegWrite& w) { return w.id != SENTINEL_ID; });
            // A batch that held nothing but the sentinel is dropped, so the flush itself does not
            // add to the number of batches.
            if (!kept.empty())
                out.push_back(kept);
        }
        m_log->batches.clear();
        return out;
    }
    // Joins the batches in the order sent. Some tests call it just to forget the writes made so
    // far.
    std::vector<RegWrite> takeWrites()
    {
        std::vector<RegWrite> all;
        for (auto& b : takeBatches())
            all.insert(all.end(), b.begin(), b.end());
        return all;
    }
    static std::vector<int> ids(const std::vector<RegWrite>& writes)
    {
        std::vector<int> out;
        for (const RegWrite& w : writes)
            out.push_back(w.id);
        return out;
    }
    quint32 reg(int id) const { return fpga->peek(NxAcquisition::to_g_registerIdent[size_t(id)].address); }
    // Goes straight to the simulated side, past the writer and the log, so a preset value does not
    // show up as a write.
    void setReg(int id, quint32 value) { fpga->poke(NxAcquisition::to_g_registerIdent[size_t(id)].address, value); }

    template <typename F> void changeSettings(F change)
    {
        // The handle is held for the length of the change and is gone on return, before the caller
        // runs the slots with settle().
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        change(*conf.get());
    }

    QVariantMap storedAdjustment() { return m_fake->state().adjustment; }

    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    NxSim::Fpga* fpga = nullptr;
    std::unique_ptr<NxTest::FakeBoardManager> m_fake;
    std::shared_ptr<WriteLog> m_log = std::make_shared<WriteLog>();
    std::shared_ptr<WriterPaceClock> m_clock = std::make_shared<WriterPaceClock>();
    NxAcqConfig* m_writer = nullptr;
    std::unique_ptr<NxContextFpga> m_context;
    // Not restarted with a new context: the simulated register may still hold the last mark, and a
    // repeated value would end the wait too early.
    quint32 m_sentinel = 0;
};

// ---- start-up and settings ------------------------------------------------------------

TEST_F(FpgaContextTest, ActivateProgramsTheStartUpSetInTableOrderInOneBatch)
{
    startService();
    changeSettings([](NxConf::NxConfiguration& c) {
        c.sensorsRatios(false)->setSensorType(2, NxConf::SENSOR_TYPE_FLEX);
        c.sensorsRatios(false)->setSensorStatus(2, NxConf::SENSOR_STATUS_KNOWN);
        c.sensorsRatios(false)->setRangeFlex(2, NxConf::RANGE_FLEX_1KA);
        c.waveform(false)->setFkCoeffQ(1.7f);
        c.waveform(false)->setFkCoeffE(0.05f);
        c.waveform(false)->setPltCalcMethod(NxConf::PLT_CALC_SLIDING);
    });
    context().activate();
    settle();

    const auto batches = takeBatches();
    ASSERT_EQ(batches.size(), 1u);
    const std::vector<RegWrite>& w = batches[0];
    std::vector<int> expected;
    // Six groups of five registers, written across the groups: 68, 73, 78, 83, 88, 93, then 69, 74
    // and so on up to 97.
    for (int k = 0; k < 5; ++k)
        for (int id : {68, 73, 78, 83, 88, 93})
            expected.push_back(id + k);
    // Three groups of four follow in the same way: 98, 102, 106, then 99, 103, up to 109.
    for (int j = 0; j < 4; ++j)
        for (int id : {98, 102, 106})
            expected.push_back(id + j);
    for (int id = 40; id <= 46; ++id)
        expected.push_back(id);
    // These eight close the batch in this order. 57 is the last, which the next test uses as the
    // sign that programming ran to its end.
    const std::vector<int> tail = {55, 51, 58, 54, 52, 53, 50, 57};
    const std::vector<int> got = ids(w);
    ASSERT_EQ(got.size(), expected.size() + 20 + tail.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), got.begin()));
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), got.end() - long(tail.size())));
    // Only membership is checked for the part between head and tail. With the total size checked
    // above, a set of twenty different registers also rules out duplicates.
    const std::set<int> middle(got.begin() + long(expected.size()), got.end() - long(tail.size()));
    EXPECT_EQ(middle, std::set<int>(std::begin(SENSOR_IDS), std::end(SENSOR_IDS)));
    // 39 belongs to later waveform changes and is not part of the start-up set.
    EXPECT_EQ(std::count(got.begin(), got.end(), 39), 0);

    // Stored voltage coefficients, and the range-2 block of the flexible sensor on input 3.
    EXPECT_EQ(reg(68), 0x1000u + 96);
    EXPECT_EQ(reg(97), 0x1000u + 148);
    EXPECT_EQ(reg(98), 0x1000u + 0);
    // Register 98 + 2 takes entry 50, 102 + 2 takes 54 and 106 + 2 takes 62, while register 98 of
    // the first input takes entry 0: the sensor chosen for an input moves it to another block of
    // the list.
    EXPECT_EQ(reg(100), 0x1000u + 50);
    EXPECT_EQ(reg(104), 0x1000u + 54);
    EXPECT_EQ(reg(108), 0x1000u + 62);
    EXPECT_EQ(reg(50), 0x2B1u);
    EXPECT_EQ(reg(55), 0x3u); // 50 Hz, 10-second frequency shown
}

TEST_F(FpgaContextTest, WithoutAValidAdjustmentRecordNoCoefficientIsWritten)
{
    // Two ways to be invalid: a false CRC, and a true CRC with 148 coefficients instead of 296.
    const QVariantMap records[] = {QVariantMap{{"CRC", false}}, adjustmentRecord(148)};
    for (const QVariantMap& record : records) {
        startService(record);
        // Each record meets a newly built context, as at a start-up.
        m_context.reset();
        context().activate();
        settle();
        const std::vector<int> got = ids(takeWrites());
        // 68 to 109 are the 42 coefficient registers. The rest of the set still goes out, down to
        // 57.
        EXPECT_EQ(std::count_if(got.begin(), got.end(), [](int id) { return id >= 68 && id <= 109; }), 0);
        EXPECT_EQ(got.back(), 57);
    }
}

// A settings change and the registers it has to rewrite. They are compared as sets: a register may
// be written twice, but none may be missing and none may be added.
struct ChangeCase {
    const char* name;
    std::function<void(NxConf::NxConfiguration&)> change;
    std::vector<int> registers;
};

// The changes pile up on one context and nothing is put back between rows, so a new row has to
// alter something that the earlier ones left alone.
TEST_F(FpgaContextTest, EachSettingsChangeRewritesItsRegistersOnly)
{
    std::vector<int> sensorsAndConnection(std::begin(SENSOR_IDS), std::end(SENSOR_IDS));
    sensorsAndConnection.push_back(54);
    std::vector<int> waveform = sensorsAndConnection;
    // Takes the 54 off again: a waveform change rewrites the sensor registers plus 39, 50 and 57,
    // but not the connection.
    waveform.pop_back();
    waveform.insert(waveform.end(), {39, 50, 57});
    std::vector<int> sensorType = sensorsAndConnection;
    // Another sensor type also means other coefficients, so the twelve registers 98 to 109 are
    // rewritten too.
    for (int id = 98; id <= 109; ++id)
        sensorType.push_back(id);

    const ChangeCase cases[] = {
        {"nominal V", [](NxConf::NxConfiguration& c) { c.nominal(false)->setNominalV(120); }, {51, 58}},
        {"nominal U", [](NxConf::NxConfiguration& c) { c.nominal(false)->setNominalU(208); }, {51, 58}},
        {"nominal frequency", [](NxConf::NxConfiguration& c) { c.nominal(false)->setNominalFreq(NxConf::NOMINAL_FREQ_60HZ); }, {55}},
        {"10-second frequency", [](NxConf::NxConfiguration& c) { c.rtValues(false)->setTenSecFrequency(false); }, {55}},
        {"MSV1", [](NxConf::NxConfiguration& c) { c.harmonic(false)->setMsv1(175); }, {52, 53}},
        {"voltage ratio",
         [](NxConf::NxConfiguration& c) {
             // One ratio changes, yet the whole group 40 to 43 is expected; the phase-to-phase
             // ratios do the same with 44 to 46.
             c.sensorsRatios(false)->setRatioV(1, NxConf::NxVoltageRatio(20, false, NxConf::RATIOS_SCALE_KILO, 100, false));
         },
         {40, 41, 42, 43}},
        {"phase-to-phase ratio",
         [](NxConf::NxConfiguration& c) {
             c.sensorsRatios(false)->setRatioU(0, NxConf::NxVoltageRatio(20, false, NxConf::RATIOS_SCALE_KILO, 100, false));
         },
         {44, 45, 46}},
        {"FK coefficient q", [](NxConf::NxConfiguration& c) { c.waveform(false)->setFkCoeffQ(1.6f); }, waveform},
        {"DC method", [](NxConf::NxConfiguration& c) { c.waveform(false)->setDcCalcMethod(NxConf::DC_CALC_AC_ONLY); }, waveform},
        {"distribution",
         [](NxConf::NxConfiguration& c) { c.hookUp(false)->setDistributionSystem(NxConf::DISTRIBUTION_1P_2W); },
         sensorsAndConnection},
        {"sensor inversion", [](NxConf::NxConfiguration& c) { c.sensorsRatios(false)->setSensorInversion(1, true); },
         sensorsAndConnection},
        {"sensor type", [](NxConf::NxConfiguration& c) { c.sensorsRatios(false)->setSensorType(0, NxConf::SENSOR_TYPE_FLEX); },
         sensorType},
    };
    startService();
    context().activate();
    settle();
    takeWrites();
    for (const ChangeCase& tc : cases) {
        changeSettings(tc.change);
        settle();
        const std::vector<int> got = ids(takeWrites());
        EXPECT_EQ(std::set<int>(got.begin(), got.end()), std::set<int>(tc.registers.begin(), tc.registers.end()))
            << tc.name;
    }
}

// The value written on activation is the reference. The ratio is then moved away and back, so that
// the same ratio also goes through the path of a settings change, and both must give the same
// word.
TEST_F(FpgaContextTest, VoltageRatioGivesTheSameRegisterAtStartUpAndAfterAChange)
{
    const NxConf::NxVoltageRatio ratios[] = {
        NxConf::NxVoltageRatio(400, false, NxConf::RATIOS_SCALE_UNIT, 100, false),
        NxConf::NxVoltageRatio(2, false, NxConf::RATIOS_SCALE_MEGA, 100, false),
        NxConf::NxVoltageRatio(20, true, NxConf::RATIOS_SCALE_KILO, 110, true)};
    // Has to give a different register value from the three ratios above, or coming back to them
    // would prove nothing.
    const NxConf::NxVoltageRatio other(1, false, NxConf::RATIOS_SCALE_KILO, 1000, false);
    const auto setRatio = [this](NxConf::NxVoltageRatio const& r) {
        changeSettings([&](NxConf::NxConfiguration& c) { c.sensorsRatios(false)->setRatioV(1, r); });
        settle();
    };
    for (const NxConf::NxVoltageRatio& ratio : ratios) {
        m_context.reset();
        // Set while no context exists, so the ratio is picked up by activate() and not as a
        // change.
        changeSettings([&](NxConf::NxConfiguration& c) { c.sensorsRatios(false)->setRatioV(1, ratio); });
        context().activate();
        settle();
        const quint32 atStartUp = reg(41);
        setRatio(other);
        EXPECT_NE(reg(41), atStartUp) << ratio.primary;
        setRatio(ratio);
        EXPECT_EQ(reg(41), atStartUp) << ratio.primary;
    }
}

TEST_F(FpgaContextTest, FrequencyWordFollowsTheNominalFrequencyAndTheTenSecondFrequency)
{
    struct Case {
        NxConf::NominalFreq frequency;
        bool tenSeconds;
        quint32 word;
    };
    // Bit 0 stands for 50 Hz and bit 1 for the ten-second frequency: 60 Hz with it gives 2, 50 Hz
    // with it gives 3. A row differs from the state before it, so there is always a change to
    // write.
    const Case cases[] = {{NxConf::NOMINAL_FREQ_60HZ, true, 2}, {NxConf::NOMINAL_FREQ_50HZ, false, 1},
                          {NxConf::NOMINAL_FREQ_60HZ, false, 0}, {NxConf::NOMINAL_FREQ_50HZ, true, 3}};
    context().activate();
    settle();
    for (const Case& tc : cases) {
        changeSettings([&](NxConf::NxConfiguration& c) {
            c.nominal(false)->setNominalFreq(tc.frequency);
            c.rtValues(false)->setTenSecFrequency(tc.tenSeconds);
        });
        settle();
        EXPECT_EQ(reg(55), tc.word) << int(tc.frequency) << " " << tc.tenSeconds;
    }
}

TEST_F(FpgaContextTest, ThreeWireMissingChannelCountsOnlyWhenTheSensorsAgree)
{
    context().activate();
    settle();
    const auto status = [](bool known) { return known ? NxConf::SENSOR_STATUS_KNOWN : NxConf::SENSOR_STATUS_NONE; };
    struct Case {
        bool known[3];
        quint32 code;
    };
    // V1 is chosen as the missing channel in both rows. With the first sensor absent and the other
    // two known the code is 83; with the three known the choice does not count and the code is 3.
    const Case cases[] = {{{false, true, true}, 83}, {{true, true, true}, 3}};
    for (const Case& tc : cases) {
        changeSettings([&](NxConf::NxConfiguration& c) {
            for (uint8_t i = 0; i < 3; ++i)
                c.sensorsRatios(false)->setSensorStatus(i, status(tc.known[i]));
            // The statuses alone reprogram nothing: a change of the wiring does.
            c.hookUp(false)->setDistributionSystem(NxConf::DISTRIBUTION_3P_5W);
            // In the second row the three-wire system is already set. Passing through the
            // five-wire one makes this a change again; the slots run in settle() and see the final
            // state.
            c.hookUp(false)->setDistributionSystem(NxConf::DISTRIBUTION_3P_3W);
            c.hookUp(false)->setMissingChannel(NxConf::MISSING_CHANNEL_V1);
        });
        settle();
        EXPECT_EQ(reg(54), tc.code);
    }
}

// Called directly and not by a signal, the slots have no sender() and must return without writing.
TEST_F(FpgaContextTest, SettingsSlotsCalledWithoutTheirSenderWriteNothing)
{
    context().setFpgaNominalFreq();
    context().setFpgaRatiosV();
    context().setFpgaCalculWaveform();
    sync();
    EXPECT_TRUE(takeWrites().empty());
}

TEST_F(FpgaContextTest, StartOfTheMeasurementProcessorAndClockSync)
{
    // 0x10 shows that starting adds bit 1 and keeps the rest, giving 0x12. When the read fails
    // there is no old value to add the bit to, so the register must stay at 0x10.
    setReg(9, 0x10);
    context().startHPS();
    context().notifyDateTimeFpgaSync();
    sync();
    EXPECT_EQ(reg(9), 0x12u);
    EXPECT_EQ(reg(11), 1u);
    fpga->setFailReads(true);
    setReg(9, 0x10);
    context().startHPS();
    fpga->setFailReads(false);
    sync();
    EXPECT_EQ(reg(9), 0x10u);
}

// ---- remote requests --------------------------------------------------------------------

TEST_F(FpgaContextTest, MaskedWriteKeepsTheBitsOutsideTheMask)
{
    setReg(55, 0xF0F0F0F0);
    // Mask first, then value: 0xF0F0F0F0 keeps its high half and takes 0x5678 from the value in
    // the low half.
    quint32 words[2] = {0x0000FFFF, 0x12345678};
    EXPECT_EQ(context().execControlPanelRequest(NxCtx::CP_FPGA_REGISTER_BITS, 0x505, words), NxCtx::SCPI_NO_ERROR);
    sync();
    EXPECT_EQ(reg(55), 0xF0F05678u);

    struct Refused {
        int address;
        bool failRead;
        int result;
    };
    // The first address lies in the writer's acknowledge word. The third is a legal one that
    // cannot be read, so there is nothing to merge the bits into, and the answer is an execution
    // error and not a wrong parameter.
    const Refused refused[] = {{0x004, false, NxCtx::SCPI_ILLEGAL_PARAMETER},
                               {0x0FFF, false, NxCtx::SCPI_ILLEGAL_PARAMETER},
                               {0x505, true, NxCtx::SCPI_EXECUTION_ERROR}};
    takeWrites();
    for (const Refused& tc : refused) {
        fpga->setFailReads(tc.failRead);
        EXPECT_EQ(context().execControlPanelRequest(NxCtx::CP_FPGA_REGISTER_BITS, tc.address, words), tc.result)
            << tc.address;
        fpga->setFailReads(false);
    }
    sync();
    EXPECT_TRUE(takeWrites().empty());
    EXPECT_EQ(context().execControlPanelRequest(NxCtx::NxControlPanelCommand(20), 0, nullptr), NxCtx::SCPI_SYNTAX_ERROR);
}

// ---- trend and transient ----------------------------------------------------------------

TEST_F(FpgaContextTest, TrendStartProgramsTheTrendThenStartsIt)
{
    changeSettings([](NxConf::NxConfiguration& c) {
        c.progTrend(false)->setAggregationPeriod(NxConf::AGGREGATION_120S);
        c.progTrend(false)->setTrendConfigurationId(NxConf::NxTrendNumberType::TREND_2);
        c.progTrend(false)->setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(1700000000u, 5u)));
        // Index 1 has to match the TREND_2 selected above.
        NxConf::NxConfTrend* trend = c.trend(1, false);
        trend->setFirstHarmonic(NxConf::GT_V_h, 2);
        trend->setLastHarmonic(NxConf::GT_V_h, 25);
        trend->setOddHarmonicsOnly(NxConf::GT_V_h, 1);
        trend->setFirstHarmonic(NxConf::GT_V_ih, 0);
        trend->setLastHarmonic(NxConf::GT_V_ih, 50);
    });
    context().startOfTrend(true);
    sync();
    const std::vector<RegWrite> w = takeWrites();
    // 154 starts the trend and comes last, once the registers it depends on have been sent.
    // activate() was not called, so the log holds the trend's writes alone.
    EXPECT_EQ(ids(w), (std::vector<int>{151, 152, 153, 144, 145, 146, 147, 148, 149, 150, 154}));
    // The high half, 0x78, is the aggregation period of 120 seconds.
    EXPECT_EQ(reg(151), 0x007800E1u);
    EXPECT_EQ(reg(152), 1700000000u);
    // The harmonic limits set above share one word: 2 at bit 0, 25 at bit 7, 0 at bit 16 and 50 at
    // bit 23.
    EXPECT_EQ(reg(150), (1u << 31) | (50u << 23) | (0u << 16) | (25u << 7) | 2u);
    EXPECT_EQ(reg(154), 1u);
    EXPECT_EQ(reg(144) >> 30, 0u);
    EXPECT_EQ(reg(147) >> 30, 3u);

    context().startOfTrend(false);
    sync();
    const std::vector<RegWrite> stop = takeWrites();
    // A stop writes the command register alone, with 2 where the start wrote 1.
    ASSERT_EQ(stop.size(), 1u);
    EXPECT_EQ(stop[0].id, 154);
    EXPECT_EQ(stop[0].value, 2u);

    // The nanoseconds are dropped: 999999999 does not round the second up.
    context().setFpgaStopProgrammedTrend(Nx::NxTimeSpec(1800000000u, 999999999u));
    sync();
    EXPECT_EQ(ids(takeWrites()), std::vector<int>{153});
    EXPECT_EQ(reg(153), 1800000000u);
}

TEST_F(FpgaContextTest, TransientStartFollowsTheDetectionKind)
{
    struct Case {
        NxConf::TransientOrSurgeDetection detection;
        quint32 transient;
        quint32 surge;
    };
    // Surge detection alone still writes the transient register, with 2, the value that a stop
    // also leaves there.
    const Case cases[] = {{NxConf::DETECTION_SURGE, 2, 1},
                          {NxConf::DETECTION_TRANSIENT, 1, 0},
                          {NxConf::DETECTION_SURGE_AND_TRANSIENT, 1, 1}};
    // 170 and 172 start the detection and come after the registers that configure it.
    const std::vector<int> programmed = {156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166,
                                         167, 173, 176, 177, 178, 179, 168, 169, 170, 172};
    for (const Case& tc : cases) {
        changeSettings([&](NxConf::NxConfiguration& c) { c.progTransient(false)->setDetectionType(tc.detection); });
        context().startOfTransient(true);
        sync();
        const auto batches = takeBatches();
        ASSERT_FALSE(batches.empty());
        // How the writes are split into batches is left open; the joined sequence is what counts.
        std::vector<RegWrite> all;
        for (const auto& b : batches)
            all.insert(all.end(), b.begin(), b.end());
        EXPECT_EQ(ids(all), programmed) << int(tc.detection);
        EXPECT_EQ(reg(170), tc.transient);
        EXPECT_EQ(reg(172), tc.surge);
        EXPECT_EQ(reg(173), 15u);
    }
    context().startOfTransient(false);
    sync();
    EXPECT_EQ(ids(takeWrites()), (std::vector<int>{170, 172}));
    EXPECT_EQ(reg(170), 2u);
    EXPECT_EQ(reg(172), 0u);

    context().setFpgaStopProgrammedTransient(Nx::NxTimeSpec(1800000123u, 0u));
    sync();
    EXPECT_EQ(ids(takeWrites()), std::vector<int>{169});
    EXPECT_EQ(reg(169), 1800000123u);
}

// ---- sensors --------------------------------------------------------------------------

TEST_F(FpgaContextTest, SupplyFaultOnARevisionFourBoardClearsTheFaultBitAndReportsIt)
{
    context(); // revision 4, the simulated board's own
    QSignalSpy status(&context(), &NxContextFpga::sensorStatusSignal);
    const quint32 controls[4] = {0x1, 0x0A, 0x0, 0x2};
    for (int i = 0; i < 4; ++i)
        setReg(18 + i, controls[i]);
    setReg(228, 1);
    NxAcquisition::TSensorsInfos table[4] = {};
    context().scanSensors(table);
    sync();
    EXPECT_EQ(table[1].status, 5);
    EXPECT_EQ(table[0].status, 0);
    const std::vector<RegWrite> w = takeWrites();
    ASSERT_EQ(ids(w), (std::vector<int>{18, 19, 20, 21, 229}));
    EXPECT_EQ(w[0].value, 0x1u);
    // 0x0A becomes 0x06: bit 3 goes off, bit 2 goes on and bit 1 stays. The other three control
    // words are written back as they were.
    EXPECT_EQ(w[1].value, 0x06u);
    EXPECT_EQ(w[2].value, 0x0u);
    EXPECT_EQ(w[3].value, 0x2u);
    EXPECT_EQ(w[4].value, 2u);
    ASSERT_EQ(status.count(), 1);
    EXPECT_FALSE(status.at(0).at(0).toBool());
}

TEST_F(FpgaContextTest, ScanReprogramsTheSensorsOnlyWhenATypeChanged)
{
    QSignalSpy status(&context(), &NxContextFpga::sensorStatusSignal);
    NxAcquisition::TSensorsInfos table[4] = {};
    context().scanSensors(table); // every input without a sensor: the types change from 0
    sync();
    EXPECT_EQ(table[0].status, 1);
    EXPECT_EQ(table[0].type, 1);
    const std::vector<int> got = ids(takeWrites());
    // The twenty sensor registers, then 229, which closes a scan on this board revision whether or
    // not a type changed.
    ASSERT_EQ(got.size(), 21u);
    EXPECT_EQ(got.back(), 229);

    // Unreadable inputs are reported unknown with type 1: the types are the same, so
    // nothing is reprogrammed and the table keeps its statuses.
    fpga->setFailReads(true);
    NxAcquisition::TSensorsInfos again[4] = {};
    context().scanSensors(again);
    fpga->setFailReads(false);
    sync();
    EXPECT_EQ(ids(takeWrites()), std::vector<int>{229});
    EXPECT_EQ(again[0].status, 1);
    EXPECT_EQ(again[0].type, 1);
    ASSERT_EQ(status.count(), 2);
    EXPECT_TRUE(status.at(1).at(0).toBool());

    context().scanSensors(nullptr); // a null table: the scan still runs
    sync();
    EXPECT_EQ(ids(takeWrites()), std::vector<int>{229});
}

TEST_F(FpgaContextTest, RevisionThreeBoardsAreIdentifiedWithoutWriting)
{
    // Set before context() is first called, so that the context is built for this revision.
    ASSERT_TRUE(NxSim::Board::instance().setValue("boardrev", "som", "3"));
    QSignalSpy status(&context(), &NxContextFpga::sensorStatusSignal);
    fpga->setSensorWord(0, 0x03F000B0); // halves swapped on these boards: type 2
    NxAcquisition::TSensorsInfos table[4] = {};
    context().scanSensors(table);
    sync();
    EXPECT_EQ(table[0].status, 3);
    EXPECT_EQ(table[0].type, 2);
    // Not even 229 is written here, and no status signal is sent, unlike the scans on a revision 4
    // board.
    EXPECT_TRUE(takeWrites().empty());
    EXPECT_EQ(status.count(), 0);
}

TEST_F(FpgaContextTest, OffsetResetPulsesTheOffsetBitOfFlexibleSensors)
{
    const quint32 controls[4] = {0x2, 0x0, 0x3, 0x0};
    for (int i = 0; i < 4; ++i)
        setReg(18 + i, controls[i]);
    EXPECT_EQ(context().execControlPanelRequest(NxCtx::CP_RESET_ROGOWSKI_OFFSET, 0, nullptr), NxCtx::SCPI_NO_ERROR);
    sync();
    const std::vector<RegWrite> w = takeWrites();
    ASSERT_EQ(ids(w), (std::vector<int>{18, 19, 20, 21, 18, 20}));
    // The first four writes clear bit 1 on the four inputs and the last two set it again on inputs
    // 0 and 2, which had it before. Bit 0 of input 2 survives: 0x3, 0x1, 0x3.
    const quint32 values[6] = {0x0, 0x0, 0x1, 0x0, 0x2, 0x3};
    for (size_t k = 0; k < 6; ++k)
        EXPECT_EQ(w[k].value, values[k]) << k;
}

// ---- calibration --------------------------------------------------------------------------

TEST_F(FpgaContextTest, StepZeroLoadsTheNeutralCoefficients)
{
    // No service is started: step 0 has to succeed without a board manager on the bus.
    EXPECT_EQ(context().execControlPanelRequest(NxCtx::CP_FPGA_CALIBRATION, 0, nullptr), NxCtx::SCPI_NO_ERROR);
    sync();
    EXPECT_EQ(reg(97), 0x600u);
    EXPECT_EQ(reg(109), 0x600u);
    EXPECT_EQ(reg(98), 0u);
    EXPECT_EQ(reg(73), 0x10000u);
    EXPECT_EQ(reg(102), 0x10000u);
    EXPECT_EQ(ids(takeWrites()).size(), 42u);
    EXPECT_EQ(context().execControlPanelRequest(NxCtx::CP_FPGA_CALIBRATION, 15, nullptr),
              NxCtx::SCPI_ILLEGAL_PARAMETER);
}

TEST_F(FpgaContextTest, StepThirteenRunsTheHandshakeAndStoresItsCoefficients)
{
    startService();
    EXPECT_EQ(context().calibrationFPGA(13), NxCtx::SCPI_NO_ERROR);
    sync();
    std::vector<quint32> commands;
    for (const RegWrite& w : takeWrites())
        if (w.id == 180)
            commands.push_back(w.value);
    // The second and third commands differ in bit 7 alone. The closing 0 is the idle state that a
    // failed step has to leave as well.
    EXPECT_EQ(commands, (std::vector<quint32>{1, 0x135, 0x1B5, 0}));
    const QVariantMap stored = storedAdjustment();
    const QVariantList list = stored.value("AdjustementCoefficients").toList();
    ASSERT_EQ(list.size(), 296);
    // Registers 93 to 97 are stored as entries 144 to 148. Entry 143, just before them, must keep
    // the value it was loaded with.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(list.at(144 + k).toUInt(), reg(93 + k)) << k;
    EXPECT_EQ(list.at(144).toUInt(), 0x00C00D19u);
    EXPECT_EQ(list.at(143).toUInt(), 0x1000u + 143);
    EXPECT_NE(stored.value("AdjustementDate").toUInt(), 1000u);
    EXPECT_EQ(stored.value("AdjustementSite").toInt(), 12);
}

TEST_F(FpgaContextTest, StepNineLoadsItsCoefficientsAndStoresTheFirstVoltageSet)
{
    startService();
    EXPECT_EQ(context().calibrationFPGA(9), NxCtx::SCPI_NO_ERROR);
    sync();
    EXPECT_EQ(reg(78), 0x600u); // set 1 coefficient 3: neutral
    // The second voltage set comes from the stored record: register 83 from entry 132, register 97
    // from entry 148.
    EXPECT_EQ(reg(83), 0x1000u + 132);
    EXPECT_EQ(reg(97), 0x1000u + 148);
    EXPECT_EQ(reg(98), 0u);
    EXPECT_EQ(reg(102), 0x10000u);
    EXPECT_EQ(reg(109), 0x600u);
    const QVariantList list = storedAdjustment().value("AdjustementCoefficients").toList();
    // Registers 68 to 77 go to entries 96 to 105. Entry 106 is the first one past them and keeps
    // its old value.
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(list.at(96 + k).toUInt(), reg(68 + k)) << k;
    EXPECT_EQ(list.at(106).toUInt(), 0x1000u + 106);
}

TEST_F(FpgaContextTest, StepFourPreparesTheCurrentInputs)
{
    startService();
    EXPECT_EQ(context().calibrationFPGA(4), NxCtx::SCPI_NO_ERROR);
    sync();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(reg(18 + i), 0x72u);
        EXPECT_EQ(reg(26 + i), 0x3B173E06u);
        // Input i takes entry 24 + i, so register 101 holds 0x1000 + 27.
        EXPECT_EQ(reg(98 + i), 0x1000u + 24 + i);
    }
}

TEST_F(FpgaContextTest, StepElevenOnlyRenewsTheAdjustmentDate)
{
    startService();
    const QVariantMap before = storedAdjustment();
    EXPECT_EQ(context().calibrationFPGA(11), NxCtx::SCPI_NO_ERROR);
    QVariantMap after = storedAdjustment();
    EXPECT_NE(after.value("AdjustementDate"), before.value("AdjustementDate"));
    // With the old date put back in the copy, one comparison covers the other fields, the 296
    // coefficients included.
    after.insert("AdjustementDate", before.value("AdjustementDate"));
    EXPECT_EQ(after, before);
}

// The engine's behaviour and the stored record that make a step fail, with the expected answer.
// The record is also what must be found in the store afterwards.
struct FailureCase {
    const char* name;
    NxSim::Calibration engine;
    QVariantMap record;
    int result;
};

TEST_F(FpgaContextTest, FailedStepsLeaveTheRecordAndTheEngineIdle)
{
    // The record can be read but not written back. That is the one row answered with corrupt
    // media; failures before the write give an execution error.
    QVariantMap noSite = adjustmentRecord();
    noSite.remove("AdjustementSite"); // the board manager refuses to write it
    const FailureCase cases[] = {
        {"failed step (status 0x0C)", NxSim::Calibration::Fail, adjustmentRecord(), NxCtx::SCPI_EXECUTION_ERROR},
        {"engine never idle", NxSim::Calibration::Busy, adjustmentRecord(), NxCtx::SCPI_EXECUTION_ERROR},
        {"no result", NxSim::Calibration::Silent, adjustmentRecord(), NxCtx::SCPI_EXECUTION_ERROR},
        {"short coefficient list", NxSim::Calibration::Normal, adjustmentRecord(148), NxCtx::SCPI_EXECUTION_ERROR},
        {"record with a false CRC", NxSim::Calibration::Normal, QVariantMap{{"CRC", false}}, NxCtx::SCPI_EXECUTION_ERROR},
        {"write refused", NxSim::Calibration::Normal, noSite, NxCtx::SCPI_CORRUPT_MEDIA},
    };
    for (const FailureCase& tc : cases) {
        startService(tc.record);
        fpga->setCalibration(tc.engine);
        // A busy engine was left ready by an earlier step and never goes idle.
        fpga->poke(0xB02, tc.engine == NxSim::Calibration::Busy ? 0x4 : 0x0);
        const unsigned before = fpga->status().watchdogReads;
        EXPECT_EQ(context().calibrationFPGA(1), tc.result) << tc.name;
        sync();
        EXPECT_EQ(storedAdjustment(), tc.record) << tc.name;
        EXPECT_EQ(reg(180), 0u) << tc.name;
        // In these two cases the step waits until it gives up, and it has to keep reading the
        // watchdog register meanwhile.
        if (tc.engine == NxSim::Calibration::Busy || tc.engine == NxSim::Calibration::Silent) {
            EXPECT_GT(fpga->status().watchdogReads, before) << tc.name;
        }
    }
}

TEST_F(FpgaContextTest, EepromRequestsAnswerTheirErrorCodes)
{
    QMap<QString, QVariant> map;
    // No board manager on the bus.
    EXPECT_EQ(context().execControlPanelRequest(NxCtx::CP_GET_EEPROM_ADJUSTMENT, 0, &map), NxCtx::SCPI_CORRUPT_MEDIA);
    // The same absent service gives different codes: a failed read is corrupt media, a failed
    // initialisation an execution error.
    EXPECT_EQ(context().execControlPanelRequest(NxCtx::CP_INIT_EEPROM_ADJUSTMENT, 0, nullptr),
              NxCtx::SCPI_EXECUTION_ERROR);
    EXPECT_EQ(context().execControlPanelRequest(NxCtx::CP_SET_EEPROM_IDENTITY, 0, nullptr), NxCtx::SCPI_EXECUTION_ERROR);
    startService();
    EXPECT_EQ(context().execControlPanelRequest(NxCtx::CP_GET_EEPROM_ADJUSTMENT, 0, &map), NxCtx::SCPI_NO_ERROR);
    EXPECT_EQ(map.value("AdjustementSite").toInt(), 12);
    EXPECT_EQ(context().execControlPanelRequest(NxCtx::CP_INIT_EEPROM_ADJUSTMENT, 0, nullptr), NxCtx::SCPI_NO_ERROR);
    EXPECT_EQ(storedAdjustment().value("AdjustementSite").toInt(), 65535);
}

} // namespace
