/*
 * Checks how the harmonic container takes spectra from acquisition frames, stores them per channel
 * and writes them as JSON. Frames are filled with numbers that encode their own position, so a
 * value found under a channel tells which block and entry it was copied from. Harmonics and ratios
 * come in frames with neutral blocks, phases and fundamental-based ratios in frames without them,
 * and the copies must allow for that shift. The last test covers the scalar values and the answers
 * to channels that are refused.
 */
#include "Container/Harmonic/nxcontharmonic.h"
#include "FrameRaw/nxframechannels.h"
#include "FrameRaw/nxframesomharmratio.h"
#include "nxtestlog.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace NxContainer;

namespace {
QJsonObject harmMember(QJsonObject const& json, const char* family, const char* sub, const char* member)
{
    // If a level is missing, the lookup goes on with an empty object, so a wrong key fails the
    // comparison that follows with an empty or zero value.
    return json[family].toObject()[sub].toObject()[member].toObject();
}

// Block b of a packed frame holds b * 1000 + entry.
template <typename Frame>
void harmNumberBlocks(Frame& frame, int blockLength)
{
    // The frame is handled as one run of floats, so it must hold nothing but float blocks of
    // blockLength without padding. With blocks of 128, float 901 is block 901 / 128 = 7, entry 901
    // % 128 = 5, and gets 7005.
    float* f = reinterpret_cast<float*>(&frame);
    const int count = int(sizeof frame / sizeof(float));
    for (int i = 0; i < count; ++i)
        f[i] = float((i / blockLength) * 1000 + i % blockLength);
}
} // namespace

TEST(NxContHarmonic, NewContainer)
{
    auto c = std::make_unique<NxContHarmonic>();
    EXPECT_EQ(int(c->type()), 51);
    EXPECT_TRUE(std::isnan(c->thdf(ChannelIndex(0))));
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch) {
        // Phases are indexed by harmonic rank. Slot 1 starts at 0 on each channel, while slot 2
        // starts as NaN, meaning no measurement.
        EXPECT_EQ(c->harmonics(ChannelIndex(ch))->dephas[1], 0.0f);
        EXPECT_TRUE(std::isnan(c->harmonics(ChannelIndex(ch))->dephas[2]));
    }
    QJsonObject json;
    c->write(json);
    EXPECT_EQ(json.size(), 21);
    EXPECT_EQ(json["A-h"].toObject().size(), 8);
    EXPECT_EQ(json["V-h"].toObject().size(), 8);
    EXPECT_EQ(json["U-ih"].toObject().size(), 7);
    EXPECT_EQ(json["A-h"].toObject().keys(),
              (QStringList{"A-h", "A-hFund", "A-hfMax", "A-hfMin", "A-hr", "A-hrMax", "A-hrMin", "A-phi"}));
    // These groups have no neutral member. Athdr and the harmonic values do have one, listed under
    // N, whereas the phase subgroups again stop at L3.
    for (const char* key : {"Athdf", "Vthdf", "Adist", "Vdist", "Udist"})
        EXPECT_EQ(json[key].toObject().keys(), (QStringList{"L1", "L2", "L3"})) << key;
    EXPECT_EQ(json["Athdr"].toObject().keys(), (QStringList{"L1", "L2", "L3", "N"}));
    EXPECT_EQ(json["A-h"].toObject()["A-phi"].toObject().keys(), (QStringList{"L1", "L2", "L3"}));
    EXPECT_EQ(json["V-h"].toObject()["V-phi"].toObject().keys(), (QStringList{"L1", "L2", "L3"}));
    EXPECT_EQ(json["V-h"].toObject()["V-h"].toObject().keys(), (QStringList{"L1", "L2", "L3", "N"}));
}

TEST(NxContHarmonic, BlockCopiesFollowTheFrameOrder)
{
    auto c = std::make_unique<NxContHarmonic>();
    auto harm = std::make_unique<NxFrameRaw::NxHarm<128>>();
    auto inter = std::make_unique<NxFrameRaw::NxHarm<127>>();
    auto dephas = std::make_unique<NxFrameRaw::NxHarmDephas>();
    // The block length has to match the entries per channel of each frame: 128 harmonics, 127
    // interharmonics and 62 phases. A wrong length would shift the numbers from the second block
    // on.
    harmNumberBlocks(*harm, 128);
    harmNumberBlocks(*inter, 127);
    harmNumberBlocks(*dephas, 62);
    c->setHarm(harm.get(), inter.get());
    c->setHarmDephas(dephas.get());
    EXPECT_EQ(c->harmonics(A1)->values[5], 5.0f);
    // The neutral has its own block in this frame: V1 is block 7, so entry 5 reads 7 * 1000 + 5 =
    // 7005, and VN is block 10, so its entry 126 reads 10126.
    EXPECT_EQ(c->harmonics(V1)->values[5], 7005.0f);
    EXPECT_EQ(c->interHarmonics(VN)->values[126], 10126.0f);
    // The phase frame starts at rank 2, so frame entry k - 2 lands in slot k. Rank 2 reads entry 0
    // and rank 63 reads entry 61.
    for (int k = 2; k < 64; ++k)
        EXPECT_EQ(c->harmonics(A1)->dephas[k], float(k - 2));
    // Without neutral blocks V3 is block 8, and slot 63 holds entry 61, which gives 8 * 1000 + 61
    // = 8061.
    EXPECT_EQ(c->harmonics(V3)->dephas[63], 8061.0f);
    // The copy leaves slot 1 at its initial 0 and the neutrals at NaN, since the frame has nothing
    // for them.
    EXPECT_EQ(c->harmonics(A1)->dephas[1], 0.0f);
    for (ChannelIndex n : {VN, AN})
        EXPECT_TRUE(std::isnan(c->harmonics(n)->dephas[2]));

    auto cur = std::make_unique<NxAcquisition::NxFrameSomHarmRatio>();
    auto max = std::make_unique<NxAcquisition::NxFrameSomHarmRatio>();
    auto min = std::make_unique<NxAcquisition::NxFrameSomHarmRatio>();
    // In the ratio frames block 7 is V1 and block 3 is AN. Current, maximum and minimum get
    // different numbers so that swapped arguments would be noticed.
    cur->harm[7][3] = 1.0f;
    max->harm[7][0] = 9.0f;
    min->harm[7][0] = 0.5f;
    min->interHarm[3][0] = 0.25f;
    c->setHarmRatio(cur.get(), max.get(), min.get());
    auto fcur = std::make_unique<NxAcquisition::NxFrameSomHarmRatioFun>();
    auto fmax = std::make_unique<NxAcquisition::NxFrameSomHarmRatioFun>();
    auto fmin = std::make_unique<NxAcquisition::NxFrameSomHarmRatioFun>();
    harmNumberBlocks(*fcur, 128);
    c->setHarmRatioFun(fcur.get(), fmax.get(), fmin.get());
    EXPECT_EQ(c->harmonics(V1)->ratio[3], 1.0f);
    EXPECT_EQ(c->interHarmonics(AN)->ratioMin[0], 0.25f);
    // AN has no block in this frame, so U1 takes block 3 and its first entry is 3 * 1000 = 3000.
    // Using the block order of the plain ratio frame would pick the wrong channel.
    EXPECT_EQ(c->harmonics(U1)->ratioFun[0], 3000.0f);
    EXPECT_TRUE(std::isnan(c->harmonics(VN)->ratioFun[0]));
    EXPECT_TRUE(std::isnan(c->harmonics(AN)->ratioFun[0]));

    QJsonObject json;
    c->write(json);
    EXPECT_EQ(harmMember(json, "V-h", "V-hrMin", "L1")["Value"].toArray()[0].toDouble(), 0.5);
    EXPECT_EQ(harmMember(json, "V-h", "V-hrMax", "L1")["Value"].toArray()[0].toDouble(), 9.0);
    const QJsonObject harmonic = harmMember(json, "V-h", "V-h", "L1");
    EXPECT_EQ(harmonic["Format"].toString(), "float<128>");
    EXPECT_EQ(harmonic["Unit"].toString(), "V");
    EXPECT_EQ(harmonic["Value"].toArray().size(), 128);
    EXPECT_EQ(harmMember(json, "A-ih", "A-ih", "N")["Format"].toString(), "float<127>");
    EXPECT_EQ(harmMember(json, "A-ih", "A-ih", "N")["Unit"].toString(), "A");
    const QJsonObject phase = harmMember(json, "A-h", "A-phi", "L1");
    EXPECT_EQ(phase["Unit"].toString(), "Deg");
    EXPECT_EQ(phase["Format"].toString(), "float<62>");
    // FirstHarm and LastHarm tell a reader how to index the array, because it does not start at
    // rank 0: element i is rank i + 2, so element 61 is rank 63.
    EXPECT_EQ(phase["FirstHarm"].toInt(), 2);
    EXPECT_EQ(phase["LastHarm"].toInt(), 63);
    ASSERT_EQ(phase["Value"].toArray().size(), 62);
    EXPECT_EQ(phase["Value"].toArray()[61].toDouble(), 61.0);
}

TEST(NxContHarmonic, ScalarsAndBadChannels)
{
    NxTest::LogLines lines("NxContHarmonic");
    auto c = std::make_unique<NxContHarmonic>();
    // Index 9 is the voltage neutral, as the thdr check below shows. It has no thdf, so setter and
    // getter both refuse it, each naming itself in the log.
    c->setThdf(ChannelIndex(9), 1.0f);
    EXPECT_EQ(lines.count("NxContHarmonic setThdf : Unknown channel"), 1);
    EXPECT_TRUE(std::isnan(c->thdf(ChannelIndex(9))));
    EXPECT_EQ(lines.count("NxContHarmonic thdf : Unknown channel"), 1);
    c->setThdr(VN, 4.0f);
    EXPECT_EQ(c->thdr(ChannelIndex(9)), 4.0f);
    // Past the last channel the getter logs a line and returns the spectrum of V1, not null. A
    // caller cannot tell from the pointer that the index was refused.
    EXPECT_EQ(c->harmonics(ChannelIndex(11)), c->harmonics(V1));
    EXPECT_EQ(lines.count("NxContHarmonic harmonics : Unknown channel"), 1);
    EXPECT_EQ(c->interHarmonics(ChannelIndex(11)), c->interHarmonics(V1));
    EXPECT_EQ(lines.count("NxContHarmonic interHarmonics : Unknown channel"), 1);
    // The accepted range differs by quantity: distortion refuses index 9, whereas setHRms takes
    // the neutral AN and refuses only from beyond the channels, here 11.
    c->setDistortion(ChannelIndex(9), 1.0f);
    EXPECT_EQ(lines.count("NxContHarmonic setDistortion : Unknown channel"), 1);
    c->setHRms(ChannelIndex(11), 1.0f);
    EXPECT_EQ(lines.count("NxContHarmonic setHRms : Unknown channel"), 1);

    c->setHRms(AN, 2.0f);
    c->setThdf(A2, 3.0f);
    c->setDistortion(U3, 5.0f);
    QJsonObject json;
    c->write(json);
    EXPECT_EQ(json["A-hrms"].toObject()["N"].toObject()["Value"].toDouble(), 2.0);
    EXPECT_EQ(json["A-hrms"].toObject()["N"].toObject()["Unit"].toString(), "A");
    EXPECT_EQ(json["Athdf"].toObject()["L2"].toObject()["Value"].toDouble(), 3.0);
    EXPECT_EQ(json["Athdf"].toObject()["L2"].toObject()["Unit"].toString(), "%");
    EXPECT_EQ(json["Udist"].toObject()["L3"].toObject()["Value"].toDouble(), 5.0);
    EXPECT_EQ(json["Vthdr"].toObject()["N"].toObject()["Value"].toDouble(), 4.0);
    // No flag was set in this test, so the neutral is written with the unset value 0xFFFF, which
    // is 65535.
    EXPECT_EQ(json["Aflag"].toObject()["N"].toObject()["Value"].toInt(), 65535);
}
