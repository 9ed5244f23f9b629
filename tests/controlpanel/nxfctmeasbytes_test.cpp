#include "Acquisition/Snapshot/nxsnapshotdata.h"
#include "Common/nxtimestamp.h"
#include "Configuration/Trend/nxmeastoframeoffset.h"
#include "nxcontsession.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace NxConf;
using NxAcquisition::NxSnapshotFrame;

// The bytes of every MEASurement answer over fixed sets of frames: each 32-bit word of a frame
// holds its own value, some words near the start the invalid marker, the energy stamps a known
// instant; every answer is asked on a set shifted from the one before, so that a value read
// from anything but the latest frames changes its bytes.
// The answers are held to the digests of the bytes they had when they were first checked
// by hand, so that a faster build of the same document cannot change a byte unnoticed.
class MeasAnswerBytes : public NxCpTest::ContSessionTest {
protected:
    void SetUp() override
    {
        // The stamps' texts carry the local offset.
        m_tz = qgetenv("TZ");
        qputenv("TZ", "UTC");
        tzset();
        ContSessionTest::SetUp();
        m_store = std::make_shared<NxAcquisition::NxSnapshotData>();
        NxAcquisition::provideSnapshotData(m_store);
    }
    void TearDown() override
    {
        NxAcquisition::provideSnapshotData(nullptr);
        m_store.reset();
        ContSessionTest::TearDown();
        if (m_tz.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_tz);
        tzset();
    }
    // `seed` shifts every value: each answer is asked on frames no earlier answer has seen.
    void fill(int seed = 0)
    {
        std::vector<std::vector<unsigned char>> frames;
        for (int k = 0; k < NxAcquisition::SNAPSHOT_COUNT; ++k) {
            unsigned size = 0;
            unsigned char const* bytes = m_store->copyData(NxSnapshotFrame(k), &size);
            std::vector<unsigned char> frame(bytes ? size : 0);
            for (size_t i = 0; i + 4 <= frame.size(); i += 4) {
                const size_t word = i / 4;
                uint32_t bits = 0xFFFFFFFFu;
                // Invalid words only in the first eighth: arrays further on stay whole.
                if (word >= frame.size() / 32 || (word * 7 + size_t(k)) % 23 != 0) {
                    const float value = float(k) * 100.0f + float(word % 1000) * 0.25f - 50.0f + float(seed) * 0.5f;
                    std::memcpy(&bits, &value, sizeof bits);
                }
                std::memcpy(frame.data() + i, &bits, sizeof bits);
            }
            frames.push_back(std::move(frame));
        }
        const Nx::NxTimeSpec start(1700000000u + unsigned(seed), 250000000u), end(1700003600u + unsigned(seed), 0u);
        stamp(frames, GT_UtcStart, start);
        stamp(frames, GT_UtcEnd, end);
        m_store->access(NxAcquisition::ACCESS_LOCK);
        for (size_t k = 0; k < frames.size(); ++k)
            if (!frames[k].empty())
                m_store->setFrameData(NxSnapshotFrame(k), frames[k].data());
        m_store->access(NxAcquisition::ACCESS_UNLOCK);
    }
    void stamp(std::vector<std::vector<unsigned char>>& frames, GlobalType measure, Nx::NxTimeSpec const& time)
    {
        NxSnapshotFrame frame = NxAcquisition::SNAPSHOT_NONE;
        uint32_t offset = 0;
        auto c = Live::get();
        NxTools::NxTrend::MeasToFrameOffset(measure, CHANNEL_EMPTY, PERIOD_3S, c->nominal(false)->nominalFreq(), 0,
                                            c->harmonic(false)->harmRatiosRef(), c->hookUp(false)->distributionSystem(),
                                            &frame, &offset, HARMONIC_RAPPORT_RAW, nullptr, nullptr, nullptr);
        ASSERT_NE(frame, NxAcquisition::SNAPSHOT_NONE);
        ASSERT_LE(offset + sizeof time, frames[size_t(frame)].size());
        std::memcpy(frames[size_t(frame)].data() + offset, &time, sizeof time);
    }
    // The digest of the group's answers, every keyword compact then indented, and their size.
    std::string digest(std::string const& header, std::vector<const char*> const& keywords, size_t* bytes)
    {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        *bytes = 0;
        for (const char* k : keywords) {
            for (const char* format : {",1", ",0"}) {
                fill(++m_seed);
                const std::string answer = query(header + " \"" + k + "\"" + format);
                EXPECT_EQ(answer.compare(0, 1, "{"), 0) << header << " " << k << format;
                hash.addData(answer.data(), int(answer.size()));
                *bytes += answer.size();
            }
        }
        return hash.result().toHex().toStdString();
    }

    QByteArray m_tz;
    int m_seed = 0;
    std::shared_ptr<NxAcquisition::NxSnapshotData> m_store;
};

struct MeasGroupBytes {
    const char* header;
    std::vector<const char*> keywords;
    NominalFreq frequency;
    const char* sha1;
    size_t bytes;
};

TEST_F(MeasAnswerBytes, EveryAnswerKeepsItsBytes)
{
    const std::vector<const char*> standard = {
        "ALL", "ACF", "AD",   "ADC",  "APKM", "APKMMIN", "APKP",    "APKPMAX", "ARMS",    "AUNBN", "AUNBZ",
        "FHL", "FK",  "HZ",   "KF",   "PHIA", "PHIU",    "PHIV",    "PLT",     "PST",     "PSTI",  "UCF",
        "UD",  "UDC", "UMS1", "UMS2", "UPKM", "UPKMMIN", "UPKP",    "UPKPMAX", "URMS",    "UUNBN", "UUNBZ",
        "VCF", "VD",  "VDC",  "VMS1", "VMS2", "VPKM",    "VPKMMIN", "VPKP",    "VPKPMAX", "VRMS"};
    const std::vector<const char*> energy = {"ALL", "DHC",   "DHG",   "NHC",   "NHG",   "PDCHC", "PDCHG", "PHC",
                                             "PHG", "Q1HCC", "Q1HCG", "Q1HIC", "Q1HIG", "SHC",   "SHG"};
    const std::vector<const char*> harm = {"ALL",  "AH",      "AHANG", "ATHDE", "ATHDF", "ATHDR",
                                           "UBIN", "UBINMAX", "UH",    "UHANG", "UTHDF", "UTHDR",
                                           "VH",   "VHANG",   "VTHDE", "VTHDF", "VTHDR"};
    const std::vector<const char*> inter = {"ALL", "AIH", "UIH", "VIH"};
    const std::vector<const char*> power = {"ALL", "D",   "DH", "DI",  "DV",   "LUNB", "N",   "P",     "P1",
                                            "P1P", "PDC", "PF", "PF1", "PF1P", "PFNF", "PH",  "PHIVA", "Q1",
                                            "Q1P", "S",   "S1", "S1P", "S1U",  "SH",   "SNF", "TAN"};
    const std::vector<const char*> wave = {"ALL", "ASAMPLES", "USAMPLES", "VSAMPLES"};
    const MeasGroupBytes groups[] = {
        {"MEAS", standard, NOMINAL_FREQ_50HZ, "bc8e2e142a71992e8230ffdb9ab070ec6b4f395c", 147370},
        {"MEAS:ENERGY", energy, NOMINAL_FREQ_50HZ, "9f424aba836144ffa72804a47f96f7cc9be06f31", 40262},
        {"MEAS:HARM", harm, NOMINAL_FREQ_50HZ, "9e42a79abf6909239b0e5c56b12de3d25ae2929e", 2346400},
        {"MEAS:INTER", inter, NOMINAL_FREQ_50HZ, "20525258733935fd75a729bc4244f67537f7367d", 389378},
        {"MEAS:POWER", power, NOMINAL_FREQ_50HZ, "39f0436f28ef5a19f8e94b7d786df4972cc06b27", 55312},
        {"MEAS:WAVE", wave, NOMINAL_FREQ_50HZ, "79133f56eeda8c621c1f39648b0583099cd116b5", 8414727},
        {"MEAS", standard, NOMINAL_FREQ_60HZ, "bd9b0ab8d0eb68552097d31a3ca4e72c4958d42b", 154412},
        {"MEAS:WAVE", wave, NOMINAL_FREQ_60HZ, "249dc420d47d177ef3f5617e015b6f1d917eb101", 10096528},
    };
    for (MeasGroupBytes const& g : groups) {
        ASSERT_EQ(Live::get()->nominal(false)->setNominalFreq(g.frequency), 0);
        SCOPED_TRACE(std::string(g.header) + (g.frequency == NOMINAL_FREQ_50HZ ? " at 50 Hz" : " at 60 Hz"));
        size_t bytes = 0;
        EXPECT_EQ(digest(g.header, g.keywords, &bytes), g.sha1);
        EXPECT_EQ(bytes, g.bytes);
    }
}

// The fixture reaches every kind of leaf the digests stand for: stamps, arrays, plain values.
TEST_F(MeasAnswerBytes, TheFramesHoldEveryKindOfValue)
{
    fill();
    const std::string energy = query("MEAS:ENERGY \"ALL\",1");
    EXPECT_NE(energy.find("\"Start\":{\"Description_RO\""), std::string::npos);
    EXPECT_NE(energy.find("\"Value\":\"2023-11-14_22h13m20s250000000+00h00\"}"), std::string::npos);
    EXPECT_NE(energy.find("\"PdchConsumed\":{\"L1\":{\"Format\":\"float\",\"Unit\":\"Wh\",\"Value\":{"),
              std::string::npos);
    const std::string harm = query("MEAS:HARM \"VH\",1");
    EXPECT_NE(harm.find("\"Value\":{\"10/12c\":["), std::string::npos) << harm.substr(0, 400);
    const std::string wave = query("MEAS:WAVE \"VSAMPLES\",1");
    EXPECT_NE(wave.find("\"Value\":{\"10/12c\":["), std::string::npos) << wave.substr(0, 400);
}

} // namespace
