/*
 * Checks how current sensors are recognised from their identification words and how the inputs are
 * then programmed. The words are placed in a fake FPGA and the board revision in the simulated
 * board, after which the writer either reports what it found or queues the registers of each
 * input, from the settings or, without any, from the detected sensor. writeCommittedBatch() has to
 * run before the result can be looked at, since the checks use the writes the FPGA recorded.
 */
#include "Acquisition/nxacqconfig.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/Sections/nxconfwaveform.h"
#include "Configuration/nxconfiguration.h"
#include "nxfakefpga.h"
#include "nxsimboard.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using NxAcquisition::NxAcqConfig;
using NxAcquisition::TSensorsInfos;
using NxAcquisition::to_g_registerIdent;
using NxTest::FakeFpga;

// The fixture's FPGA acknowledges at the first poll, so the limits matter only if a handshake goes
// wrong.
constexpr NxAcqConfig::Handshake SENSOR_HANDSHAKE{300, std::chrono::microseconds(100), std::chrono::milliseconds(1000)};

// Copies the bits back into a float, undoing the encoding used for register values; a numeric
// conversion would turn 0x3F800000 into about 1.07e9 instead of 1.0.
float asFloat(quint32 bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// What one current input was programmed with.
struct Programmed {
    // Tells an input that was never programmed from one programmed with zeros, which the other
    // fields cannot do.
    bool written = false;
    quint32 param = 0;
    float scaling = 0;
    float ratio = 0;
    float minThreshold = 0;
    quint32 detect = 0;
};

class NxAcqConfigSensorsTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        // Replaces the base class's SetUp, so that one has to be called explicitly, before
        // anything uses the simulated board.
        NxTest::InstrumentRootTest::SetUp();
        fpga = std::make_shared<FakeFpga>();
        fpga->onPoll = [](FakeFpga& f, int) { f.clearAckWord(); };
    }

    std::unique_ptr<NxAcqConfig> makeWriter(int revision)
    {
        // The revision has to be in place before the writer is built, as the check below reads it
        // from the new object.
        NxSim::Board::instance().setInt("boardrev", "som", revision);
        auto w = std::make_unique<NxAcqConfig>(std::make_unique<NxTest::FakeAccess>(fpga),
                                               std::make_shared<NxTest::FakeClock>(), SENSOR_HANDSHAKE);
        EXPECT_EQ(w->boardRevision(), quint32(revision));
        return w;
    }

    // Inputs 0 to 3 have their identification words at 0x300 to 0x303.
    void setIdent(int input, quint32 word) { fpga->setReg(quint16(0x300 + input), word); }

    Programmed programmed(int input) const
    {
        // Takes the last write, since a register may be written more than once. Without a write it
        // returns 0 and clears the flag.
        auto last = [this](int id, bool& found) {
            const auto w = fpga->writesTo(to_g_registerIdent[size_t(id)].address);
            found = !w.empty();
            return w.empty() ? 0u : w.back().value;
        };
        Programmed p;
        bool found = false;
        p.param = last(18 + input, found);
        // Must be read here: each later lookup overwrites the flag, so it reflects the parameter
        // register alone.
        p.written = found;
        p.ratio = asFloat(last(22 + input, found));
        p.scaling = asFloat(last(26 + input, found));
        p.minThreshold = asFloat(last(35 + input, found));
        p.detect = last(112 + input, found);
        return p;
    }

    std::shared_ptr<FakeFpga> fpga;
};

TEST_F(NxAcqConfigSensorsTest, IdentificationWords)
{
    struct Case {
        int revision;
        quint32 word;
        qint32 status;
        qint32 type;
    };
    // The meaning of a word depends on the revision: 0x03F000B0 is type 10 on revision 4 but type
    // 2 on revision 3. A word of zero is a valid identification, type 7, and a word that matches
    // nothing, such as 0x12345678, gives status 1 and type 1.
    const Case cases[] = {
        {4, 0x00000000, 3, 7},  {4, 0x03F003F0, 1, 1},  {4, 0x12345678, 1, 1},  {4, 0xABCD0290, 3, 12},
        {4, 0x02900000, 1, 1},  {4, 0x03F000B0, 3, 10}, {3, 0x03F000B0, 3, 2},  {3, 0x00B003F0, 3, 10},
        {4, 0x00B000B0, 3, 3},  {4, 0x02E003F0, 3, 13},
    };
    for (const Case& c : cases) {
        // A new writer for each case, because the revision can differ from the one before.
        auto writer = makeWriter(c.revision);
        setIdent(1, c.word);
        TSensorsInfos infos[4] = {};
        writer->readSensorsInfos(infos);
        EXPECT_EQ(infos[1].status, c.status) << std::hex << c.word << " rev " << c.revision;
        EXPECT_EQ(infos[1].type, c.type) << std::hex << c.word << " rev " << c.revision;
    }
}

TEST_F(NxAcqConfigSensorsTest, UnreadableInputIsUnknownNotFlexible)
{
    auto writer = makeWriter(4);
    fpga->readsFail = true;
    TSensorsInfos infos[4] = {};
    writer->readSensorsInfos(infos);
    for (const auto& info : infos) {
        // A failed read must not pass for a word of zero, which would be reported as status 3 and
        // type 7.
        EXPECT_EQ(info.status, 2);
        EXPECT_EQ(info.type, 1);
    }

    // Without a configuration the unreadable inputs are left as they are.
    writer->configureSensorsFromSetup(nullptr);
    writer->writeCommittedBatch();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(programmed(i).written) << i;
}

TEST_F(NxAcqConfigSensorsTest, TwentyWritesInOneBatch)
{
    auto writer = makeWriter(4);
    NxConf::NxConfiguration config;
    writer->configureSensorsFromSetup(&config);
    EXPECT_EQ(writer->writeCommittedBatch(), NxAcqConfig::BatchResult::Acknowledged);
    size_t sensorWrites = 0;
    for (const auto& w : fpga->writes())
        if (w.address != 4 && w.address != 5 && w.address != 6 && w.address != 7)
            ++sensorWrites;
    // Five registers for each of the four inputs. The mask words in registers 4 to 7 are left out,
    // as their number depends on the handshake.
    EXPECT_EQ(sensorWrites, 20u);
    EXPECT_EQ(fpga->opens() >= 1, true);
}

TEST_F(NxAcqConfigSensorsTest, RegistersFromTheSettings)
{
    auto writer = makeWriter(4);
    NxConf::NxConfiguration config;
    auto* s = config.sensorsRatios(false);
    ASSERT_EQ(s->setRatiosAConfig(NxConf::NxRatiosConfig(NxConf::RATIOS_CONFIG_EACH)), 0);
    // A1: flexible sensor, range 3, inverted, AC only.
    ASSERT_EQ(s->setSensorType(0, NxConf::SENSOR_TYPE_FLEX), 0);
    ASSERT_EQ(s->setRangeFlex(0, NxConf::RANGE_FLEX_10KA), 0);
    ASSERT_EQ(s->setSensorInversion(0, true), 0);
    // Applies to all inputs, not just to A1: the bit 0x100 shows up again in the parameters of A2
    // and of the fourth input below.
    ASSERT_EQ(config.waveform(false)->setDcCalcMethod(NxConf::NxDcCalcMethod(NxConf::DC_CALC_AC_ONLY)), 0);
    // A2: 5 A clamp with 100 / 5.
    ASSERT_EQ(s->setSensorType(1, NxConf::SENSOR_TYPE_KP11_5A), 0);
    ASSERT_EQ(s->setRatioA(1, NxConf::NxCurrentRatio(100, 5, NxConf::RATIOS_SCALE_UNIT)), 0);
    // A3: KH70 at 100 mV/A.
    ASSERT_EQ(s->setSensorType(2, NxConf::SENSOR_TYPE_KH70), 0);
    ASSERT_EQ(s->setTransducerKH70(2, NxConf::KH70_100MV_PER_A), 0);

    writer->configureSensorsFromSetup(&config);
    writer->writeCommittedBatch();

    const Programmed a1 = programmed(0);
    EXPECT_EQ(a1.param, 0x1B2u);
    // Compared exactly: the register must hold the very bits of this constant, not a value near
    // it.
    EXPECT_EQ(a1.scaling, 0.23173162f);
    EXPECT_FLOAT_EQ(a1.minThreshold, 8.0f);
    EXPECT_EQ(a1.detect, 0xD0u);

    const Programmed a2 = programmed(1);
    EXPECT_EQ(a2.param, 0x302u); // 0x202 with the AC-only bit
    // 100 divided by 5; primary and secondary reach the FPGA as one factor.
    EXPECT_FLOAT_EQ(a2.ratio, 20.0f);
    EXPECT_FLOAT_EQ(a2.minThreshold, 0.08f);

    const Programmed a3 = programmed(2);
    EXPECT_EQ(a3.scaling, 0.00020432229f);
    EXPECT_FLOAT_EQ(a3.minThreshold, 0.01f);

    const Programmed an = programmed(3);
    // Nothing was set for this input, so its parameter is just the AC-only bit and its scaling is
    // zero.
    EXPECT_EQ(an.param, 0x100u);
    EXPECT_EQ(an.scaling, 0.0f);
}

TEST_F(NxAcqConfigSensorsTest, UnknownInputInTheSettingsIsNotReprogrammed)
{
    auto writer = makeWriter(4);
    NxConf::NxConfiguration config;
    ASSERT_EQ(config.sensorsRatios(false)->setSensorStatus(2, NxConf::SENSOR_STATUS_UNKNOWN), 0);
    writer->configureSensorsFromSetup(&config);
    writer->writeCommittedBatch();
    // The neighbouring input shows that the batch did go out and that only the unknown one was
    // skipped.
    EXPECT_TRUE(programmed(1).written);
    EXPECT_FALSE(programmed(2).written);
}

TEST_F(NxAcqConfigSensorsTest, ThreeWireInputWithoutSensor)
{
    for (bool equal : {true, false}) {
        // A new fake for each pass, since the lookup of the last write would otherwise find those
        // of the pass before.
        fpga = std::make_shared<FakeFpga>();
        fpga->onPoll = [](FakeFpga& f, int) { f.clearAckWord(); };
        auto writer = makeWriter(4);
        NxConf::NxConfiguration config;
        ASSERT_EQ(config.hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_3W)), 0);
        ASSERT_EQ(config.hookUp(false)->setMissingChannel(NxConf::NxMissingChannel(NxConf::MISSING_CHANNEL_V1)), 0);
        auto* s = config.sensorsRatios(false);
        for (uint8_t i : {1, 2}) {
            ASSERT_EQ(s->setSensorType(i, NxConf::SENSOR_TYPE_KP10_200A), 0);
            ASSERT_EQ(s->setSensorStatus(i, NxConf::SENSOR_STATUS_KNOWN), 0);
        }
        // Input 0 carries the same word in both passes; only input 2 changes. When inputs 1 and 2
        // have equal words, input 0 is programmed with 0x003, and when they differ it gets 0x000,
        // although the settings of both are the same.
        setIdent(0, 0x03F003F0);
        setIdent(1, 0x00B003F0);
        setIdent(2, equal ? 0x00B003F0 : 0x00B000B0);
        writer->configureSensorsFromSetup(&config);
        writer->writeCommittedBatch();
        EXPECT_EQ(programmed(0).param, equal ? 0x003u : 0x000u);
    }
}

TEST_F(NxAcqConfigSensorsTest, WithoutConfigurationTheDetectedSensorIsProgrammed)
{
    auto writer = makeWriter(4);
    setIdent(0, 0x00B000B0);
    setIdent(1, 0x03F003F0);
    setIdent(2, 0x000000B0);
    setIdent(3, 0x00000000);
    // With no settings to follow, each input is programmed from its own identification word.
    writer->configureSensorsFromSetup(nullptr);
    writer->writeCommittedBatch();
    EXPECT_EQ(programmed(0).param, 0x002u);
    EXPECT_EQ(programmed(0).scaling, 0.002043223f);
    // This non-zero value proves that input 1 was written; the parameter of 0 checked next would
    // look the same without a write.
    EXPECT_EQ(programmed(1).detect, 0xD0u);
    EXPECT_EQ(programmed(1).param, 0x000u);
    EXPECT_FLOAT_EQ(programmed(2).ratio, 2000.0f);
    // A word of zero that was read successfully is programmed like any other, unlike an input
    // whose read fails.
    EXPECT_EQ(programmed(3).param, 0x012u);
}

} // namespace
