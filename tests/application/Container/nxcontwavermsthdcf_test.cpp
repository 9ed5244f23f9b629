/*
 * Checks a container that holds thirteen cycles of 512 samples per channel next to per-channel
 * figures and flags. The cycles come from two raw phase frames joined by setSamples; samplesMin
 * and samplesMax then search the envelopes, and write turns the contents into JSON arrays whose
 * length follows the nominal frequency. That frequency is read from the configuration in the
 * service locator, so the fixture provides one for the length of each test.
 */
#include "Container/Waveform/nxcontwavermsthdcf.h"

#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "FrameRaw/nxframe.h"
#include "FrameRaw/nxframeraw0x.h"
#include "nxtestlog.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

using namespace NxContainer;

namespace {

// Seen as a float the marker is a NaN, which no comparison would match, so the test looks at the
// bits.
bool isInvalidMarker(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits == 0xFFFFFFFFu;
}

// A phase frame whose samples of channel V, cycle c, hold base + c and whose stamps
// carry the cycle number.
NxAcquisition::NxFrame phaseFrame(NxFrameRaw::NxFrameType type, int base)
{
    // The frame is handed raw together with the function that frees it; the cast back to the
    // allocated type is needed because deleting through a void pointer is undefined.
    auto* raw = new NxFrameRaw::NxFrameRaw0A;
    for (unsigned c = 0; c < NxFrameRaw::NxFrameSample::CYCLES; ++c) {
        for (unsigned i = 0; i < 512; ++i) {
            // With base 100, cycle 11 fills indexes 5632 to 6143 with 111, and the minimum
            // envelope with -111.
            raw->V.RawSamples[c * 512 + i] = int16_t(base + int(c));
            raw->V.RawSamplesMin[c * 512 + i] = int16_t(-base - int(c));
        }
        raw->V.ScaleSamples[c] = 0.5f;
        raw->LxUtcSamples[c] = Nx::NxTimeSpec(unsigned(base) + c, 0);
        raw->LxUtcStepSamples[c] = Nx::NxTimeSpec(0, 39062);
    }
    // The voltage crossing gets a real number and the current one 0xFFFF, so a mix-up of the two
    // shows.
    raw->VxZeroCrossingSamples = uint16_t(base);
    raw->AxZeroCrossingSamples = 0xFFFF;
    return NxAcquisition::NxFrame(type, raw, [](void* p) { delete static_cast<NxFrameRaw::NxFrameRaw0A*>(p); });
}

// m_c is built with the fixture, before SetUp provides the configuration, and destroyed after
// TearDown withdraws it, so the container's constructor and destructor run without one.
class NxContWaveRmsThdCfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    }
    void TearDown() override { Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr); }
    void setNominal(NxConf::NominalFreq freq)
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->nominal(false)->setNominalFreq(freq);
    }

    std::unique_ptr<NxContWaveRmsThdCf> m_c = std::make_unique<NxContWaveRmsThdCf>();
};

} // namespace

TEST_F(NxContWaveRmsThdCfTest, NewContainerAndBadIndexes)
{
    NxTest::LogLines lines("NxContWaveRmsThdCf");
    EXPECT_EQ(int(m_c->type()), 92);
    EXPECT_TRUE(isInvalidMarker(m_c->rms(AN)));
    EXPECT_TRUE(m_c->getTimestamp() == Nx::DEFAULT_TIME);
    EXPECT_TRUE(m_c->samples(V1)->utc[12] == Nx::DEFAULT_TIME);

    m_c->setThdf(U3, 2.5f);
    EXPECT_EQ(m_c->thdf(U3), 2.5f);
    // This figure has no neutral: setting VN is refused, and reading AN answers with the marker.
    m_c->setThdf(VN, 1.f);
    EXPECT_TRUE(isInvalidMarker(m_c->thdf(AN)));
    EXPECT_EQ(lines.count("NxContWaveRmsThdCf  setThdf: Unknown channel"), 1);
    EXPECT_EQ(lines.count("NxContWaveRmsThdCf thdf : Unknown channel"), 1);
    m_c->setRms(ChannelIndex(11), 1.f);
    EXPECT_TRUE(isInvalidMarker(m_c->rms(ChannelIndex(11))));
    EXPECT_EQ(lines.count("NxContWaveRmsThdCf setRms : Unknown channel"), 1);
    // An unknown channel yields V1's block, not null, so a caller that writes through the pointer
    // changes V1.
    EXPECT_EQ(m_c->samples(ChannelIndex(11)), m_c->samples(V1));
    EXPECT_EQ(lines.count("NxContWaveRmsThdCf samples : Unknown channel"), 1);
    QJsonObject json{{"keep", 1}};
    EXPECT_EQ(m_c->read(json), 0);
}

TEST_F(NxContWaveRmsThdCfTest, SamplesFromTwoFrames)
{
    EXPECT_FALSE(m_c->setSamples(phaseFrame(NxFrameRaw::NxFrameType(4), 1), phaseFrame(NxFrameRaw::NxFrameType(4), 1),
                                 12, 1));
    // Both frames carry crossing 1, so 0xFFFF shows that the refused call left the block alone.
    EXPECT_EQ(m_c->samples(V1)->zeroCrossing, 0xFFFF);

    // The counts 12 and 1 take cycles 0 to 11 from the first frame and cycle 12 from the start of
    // the second. FRAME_0B fills the channels of the second phase.
    ASSERT_TRUE(m_c->setSamples(phaseFrame(NxFrameRaw::FRAME_0B, 100), phaseFrame(NxFrameRaw::FRAME_0B, 200), 12, 1));
    NxSamples_t const& v2 = *m_c->samples(V2);
    // The crossing comes from the first frame, 100, not from the second one's 200.
    EXPECT_EQ(v2.zeroCrossing, 100);
    EXPECT_EQ(m_c->samples(A2)->zeroCrossing, 0xFFFF);
    EXPECT_EQ(v2.samples.raw[11 * 512], 111);
    // Cycle 13 holds the first cycle of the second frame.
    EXPECT_EQ(v2.samples.raw[12 * 512 + 7], 200);
    EXPECT_EQ(v2.samples.scale[12], 0.5f);
    EXPECT_TRUE(v2.utc[12] == Nx::NxTimeSpec(200, 0));
    EXPECT_TRUE(v2.utc[11] == Nx::NxTimeSpec(111, 0));
    // The three channels of the phase share the same stamps and steps, while V1, of another phase,
    // stays at the default.
    for (ChannelIndex other : {A2, U2}) {
        EXPECT_EQ(std::memcmp(m_c->samples(other)->utc, v2.utc, sizeof v2.utc), 0);
        EXPECT_EQ(std::memcmp(m_c->samples(other)->step, v2.step, sizeof v2.step), 0);
    }
    EXPECT_TRUE(m_c->samples(V1)->utc[0] == Nx::DEFAULT_TIME);
}

TEST_F(NxContWaveRmsThdCfTest, EnvelopeExtremes)
{
    NxTest::LogLines lines("NxContWaveRmsThdCf");
    NxSamples_t& v1 = *m_c->samples(V1);
    // The minimum 3 stands at indexes 11 and 12; the search keeps the first one, so position
    // becomes 11.
    const int16_t mins[] = {5, 3, 3, 7};
    for (int i = 0; i < 4; ++i)
        v1.minSamples.raw[10 + i] = mins[i];
    v1.minSamples.raw[100] = 42;
    // Index 6655 is the last of the block, as 13 cycles of 512 samples make 6656.
    v1.maxSamples.raw[6655] = 900;
    uint16_t position = 0;
    EXPECT_EQ(m_c->samplesMin(V1, 10, 14, &position), 3);
    EXPECT_EQ(position, 11);
    // An end before the start still reads the sample at the start.
    EXPECT_EQ(m_c->samplesMin(V1, 100, 50, &position), 42);
    EXPECT_EQ(position, 100);
    // The end 9000 lies past the block, and the search stops at its last sample.
    EXPECT_EQ(m_c->samplesMax(V1, 6000, 9000, &position), 900);
    EXPECT_EQ(position, 6655);
    // A start past the block reads nothing.
    EXPECT_EQ(m_c->samplesMax(V1, 6656, 7000, &position), 0);
    EXPECT_EQ(position, 6656);
    // For an unknown channel the answer is V1's sample at the start, 42, but position is 0 and not
    // 100.
    EXPECT_EQ(m_c->samplesMin(ChannelIndex(11), 100, 200, &position), 42);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(lines.count("NxContWaveRmsThdCf sampleMin : Unknown channel"), 1);
}

TEST_F(NxContWaveRmsThdCfTest, JsonCountsFollowTheNominalFrequency)
{
    NxSamples_t& a1 = *m_c->samples(A1);
    for (unsigned c = 0; c < 13; ++c) {
        a1.samples.scale[c] = 0.01f;
        a1.minSamples.scale[c] = 1.f;
        a1.maxSamples.scale[c] = 1.f;
    }
    a1.samples.raw[0] = 1000;
    a1.zeroCrossing = 0xFFFF;
    m_c->setRms(A1, 4.5f);
    m_c->setThdf(A3, 1.25f);
    m_c->setFlag(AN, 2);

    // A cycle has 512 samples, so 11 cycles at 50 Hz give 5632 values and 13 at 60 Hz give 6656.
    const struct {
        NxConf::NominalFreq freq;
        int samples;
        int cycles;
    } cases[] = {{NxConf::NOMINAL_FREQ_50HZ, 5632, 11}, {NxConf::NOMINAL_FREQ_60HZ, 6656, 13}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.samples);
        setNominal(c.freq);
        QJsonObject json{{"stale", true}};
        m_c->write(json);
        // write replaces the object's contents and does not add to them.
        EXPECT_FALSE(json.contains("stale"));
        for (const char* key : {"ASamples", "ASamplesMin", "ASamplesMax", "VSamples", "VSamplesMin", "VSamplesMax",
                                "USamples", "USamplesMin", "USamplesMax"}) {
            const QJsonObject sub = json.value(key).toObject();
            // Phase-to-phase quantities have no neutral, hence three members and not four.
            const bool phaseToPhase = key[0] == 'U';
            EXPECT_EQ(sub.keys().size(), phaseToPhase ? 3 : 4) << key;
            EXPECT_EQ(sub["L1"].toObject()["Value"].toArray().size(), c.samples) << key;
            EXPECT_EQ(sub["L1"].toObject()["Format"].toString(), QStringLiteral("double<%1>").arg(c.samples));
        }
        for (const char* key : {"AUtc", "AUtcStep", "UUtc", "UUtcStep", "VUtc", "VUtcStep"}) {
            const QJsonObject member = json.value(key).toObject()["L2"].toObject();
            EXPECT_EQ(member["Value"].toArray().size(), c.cycles) << key;
            EXPECT_FALSE(member.contains("Unit"));
        }
        const QJsonObject samples = json["ASamples"].toObject()["L1"].toObject();
        EXPECT_EQ(samples["Unit"].toString(), "A");
        // The product is taken in float, where it rounds to exactly 10; in double it would be
        // about 9.9999998.
        EXPECT_EQ(samples["Value"].toArray().at(0).toDouble(), double(1000 * 0.01f));
        EXPECT_EQ(json["AUtc"].toObject()["N"].toObject()["Value"].toArray().at(0).toString(),
                  "1970-01-01_00h00m00s000000000+00h00");
        EXPECT_EQ(json["AZeroCrossing"].toObject()["L1"].toObject()["Value"].toInt(), 65535);
        EXPECT_EQ(json["Arms"].toObject()["L1"].toObject()["Value"].toDouble(), 4.5);
        EXPECT_FALSE(json["Arms"].toObject()["N"].toObject().contains("Value"));
        EXPECT_EQ(json["Athdf"].toObject().keys(), (QStringList{"L1", "L2", "L3"}));
        EXPECT_EQ(json["Athdf"].toObject()["L3"].toObject()["Value"].toDouble(), 1.25);
        EXPECT_EQ(json["Athdr"].toObject().keys(), (QStringList{"L1", "L2", "L3", "N"}));
        EXPECT_EQ(json["Vthdf"].toObject().keys(), (QStringList{"L1", "L2", "L3"}));
        EXPECT_EQ(json["Aflag"].toObject()["N"].toObject()["Value"].toInt(), 2);
        EXPECT_EQ(json["Uflag"].toObject()["L3"].toObject()["Value"].toInt(), 0xFFFF);
        EXPECT_EQ(json.keys().size(), 33);
    }
}
