#include "Acquisition/Snapshot/nxsnapshotdata.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using namespace NxAcquisition;

class NxSnapshotDumpTest : public ::testing::Test {
protected:
    NxSnapshotDumpTest()
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    }
    ~NxSnapshotDumpTest() override { Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr); }
    QJsonObject dump(NxConf::NominalFreq f)
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->nominal(false)->setNominalFreq(f);
        QJsonObject json{{"kept", 1}};
        store->write(json);
        return json;
    }
    static QJsonObject at(QJsonObject const& o, std::initializer_list<const char*> path)
    {
        QJsonObject cur = o;
        for (const char* k : path)
            cur = cur.value(k).toObject();
        return cur;
    }
    std::unique_ptr<NxSnapshotData> store = std::make_unique<NxSnapshotData>();
};

TEST_F(NxSnapshotDumpTest, WindowSetsTheCounts)
{
    struct Case {
        NxConf::NominalFreq frequency;
        int samples;
        int halves;
        int cycles;
    };
    // Measured half-cycle currents; the constructed ones read as invalid.
    std::vector<unsigned char> f1b(sizeof(NxFrameRaw::NxFrameRaw1b));
    const NxFrameRaw::NxFrameRaw1b constructed;
    std::memcpy(f1b.data(), &constructed, f1b.size());
    std::memset(f1b.data() + 372, 0, 4 * 4 * 24);
    store->setFrameData(SNAPSHOT_FRAME_1B, f1b.data());
    for (Case c : {Case{NxConf::NOMINAL_FREQ_50HZ, 5120, 20, 10}, Case{NxConf::NOMINAL_FREQ_60HZ, 6144, 24, 12}}) {
        const QJsonObject json = dump(c.frequency);
        const QJsonObject a1 = at(json, {"ASamples", "L1"});
        EXPECT_EQ(a1.value("Format").toString(), QString("double<%1>").arg(c.samples));
        EXPECT_EQ(a1.value("Value").toArray().size(), c.samples);
        EXPECT_EQ(a1.value("Value").toArray().first().toDouble(), 0.0);
        EXPECT_EQ(at(json, {"0.5c", "Arms", "L1"}).value("Format").toString(), QString("float<%1>").arg(c.halves));
        EXPECT_EQ(at(json, {"0.5c", "Arms", "N"}).value("Value").toArray().size(), c.halves);
        EXPECT_EQ(at(json, {"UtcSamples", "N"}).value("Value").toArray().size(), c.cycles);
    }
}

TEST_F(NxSnapshotDumpTest, FamiliesHoldTheirChannelsAndRanks)
{
    const QJsonObject json = dump(NxConf::NOMINAL_FREQ_50HZ);
    EXPECT_FALSE(json.contains("kept"));
    EXPECT_EQ(json.value("USamples").toObject().keys(), (QStringList{"L1", "L2", "L3"}));
    EXPECT_EQ(json.value("ZeroCrossingUSamples").toObject().keys(), (QStringList{"L1", "L2", "L3"}));
    EXPECT_EQ(json.value("ASamples").toObject().keys(), (QStringList{"L1", "L2", "L3", "N"}));
    const QJsonObject harm = at(json, {"10/12c", "A-h", "L1"});
    EXPECT_EQ(harm.value("FirstHarm").toInt(), 0);
    EXPECT_EQ(harm.value("LastHarm").toInt(), 127);
    const QJsonObject inter = at(json, {"10/12c", "A-ih", "L1"});
    EXPECT_EQ(inter.value("FirstInterHarmonic").toInt(), 0);
    EXPECT_EQ(inter.value("LastInterHarmonic").toInt(), 126);
    const QJsonObject hang = at(json, {"10/12c", "A-hang", "L1"});
    EXPECT_EQ(hang.value("FirstHarm").toInt(), 2);
    EXPECT_EQ(hang.value("LastHarm").toInt(), 63);
    EXPECT_TRUE(json.value("10/12c").toObject().contains("Hz"));
    EXPECT_FALSE(json.value("150/180c").toObject().contains("Hz"));
    EXPECT_EQ(json.value("150/180c").toObject().size(), 61);
    EXPECT_EQ(json.value("10/12c").toObject().size(), 62);
    EXPECT_FALSE(at(json, {"10/12c", "Acf", "L1"}).contains("Unit"));
    EXPECT_FALSE(at(json, {"200ms", "P", "L1"}).contains("Value"));
    EXPECT_EQ(at(json, {"200ms", "P", "L1"}).value("Unit").toString(), "W");
    EXPECT_EQ(json.value("200ms").toObject().size(), 29);
    EXPECT_EQ(json.value("3s").toObject().size(), 29);
    EXPECT_EQ(json.value("0.5c").toObject().size(), 16);
    EXPECT_EQ(store->read(json), 0);
}

TEST_F(NxSnapshotDumpTest, ValuesComeFromTheKeptFrames)
{
    NxFrameRaw::NxFrameRaw1a f1a;
    std::vector<float> harmonics(128);
    for (int i = 0; i < 128; ++i)
        harmonics[size_t(i)] = float(i) + 0.5f;
    std::vector<unsigned char> bytes(sizeof f1a);
    std::memcpy(bytes.data(), &f1a, sizeof f1a);
    std::memcpy(bytes.data() + 528, harmonics.data(), 128 * 4);
    const float arms = 12.5f;
    std::memcpy(bytes.data() + 80, &arms, 4);
    store->setFrameData(SNAPSHOT_FRAME_1A, bytes.data());
    NxFrameRaw::NxFrameRaw0D f0d;
    f0d.AxZeroCrossingSamples = 37;
    store->setFrameData(SNAPSHOT_FRAME_0D, &f0d);

    const QJsonObject json = dump(NxConf::NOMINAL_FREQ_50HZ);
    const QJsonArray h = at(json, {"10/12c", "A-h", "L1"}).value("Value").toArray();
    ASSERT_EQ(h.size(), 128);
    EXPECT_EQ(h.at(127).toDouble(), 127.5);
    EXPECT_EQ(at(json, {"10/12c", "Arms", "L1"}).value("Value").toDouble(), 12.5);
    EXPECT_EQ(at(json, {"ZeroCrossingASamples", "N"}).value("Value").toInt(), 37);
}

// The reader's road: copy under the lock, release it, dump the copy.
TEST_F(NxSnapshotDumpTest, DumpOfACopyTakenUnderTheLock)
{
    NxFrameRaw::NxFrameRaw0D f0d;
    f0d.AxZeroCrossingSamples = 41;
    store->setFrameData(SNAPSHOT_FRAME_0D, &f0d);
    NxSnapshotData copy;
    ASSERT_TRUE(store->access(ACCESS_LOCK));
    store->copyFramesTo(copy);
    store->access(ACCESS_UNLOCK);
    f0d.AxZeroCrossingSamples = 42;
    ASSERT_TRUE(store->access(ACCESS_TRY_LOCK)); // the measurement thread may store again
    store->setFrameData(SNAPSHOT_FRAME_0D, &f0d);
    store->access(ACCESS_UNLOCK);
    EXPECT_EQ(at(dump(NxConf::NOMINAL_FREQ_50HZ), {"ZeroCrossingASamples", "N"}).value("Value").toInt(), 42);
    QJsonObject json;
    copy.write(json);
    EXPECT_EQ(at(json, {"ZeroCrossingASamples", "N"}).value("Value").toInt(), 41);
}

} // namespace
