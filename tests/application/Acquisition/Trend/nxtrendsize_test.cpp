/*
 * Checks how the programmed duration of a trend campaign is turned into a byte count on the SD
 * card, and whether that count fits. The fixture builds one fixed selection of measurements with
 * 7200 s records and works out the bytes needed besides the record files. Each test then sets the
 * simulated free space, and those on durations program a start and stop before asking
 * NxProcessorTrend for the size, the verdict and the duration that would fit. Card settings live
 * outside the fixture object, so they must be set or restored around each test.
 */
#include "Acquisition/Trend/nxprocessortrend.h"
#include "Acquisition/Trend/nxwritertrend.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Trend/nxaggregationperiodtrend.h"
#include "Configuration/Trend/nxframetrendminmax.h"
#include "FileSystem/nxfilesystem.h"
#include "nxsimfpga.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

namespace NxTrendSizeTestCases {

using NxAcquisition::NxProcessorTrend;
using NxAcquisition::NxWriterTrend;
using FS = NxFileSystem::NxFileSystem;

constexpr unsigned int tc_c_start = 100000000u;
// "Urms" and "U-h" odd ranks 1 to 25: 656-byte records.
constexpr uint32_t tc_c_record = 656;
// Integer division keeps whole records only: 52428800 / 656 gives 79921, and the remainder is left
// unused.
constexpr uint32_t tc_c_perFile = 52428800 / tc_c_record;
// 16 bytes ahead of the records and 8 after them: 16 + 79921 * 656 + 8 = 52428200.
constexpr uint32_t tc_c_fullFile = 16 + tc_c_perFile * tc_c_record + 8;
constexpr double tc_c_fullDuring = tc_c_perFile * 7200.0;

// The 656-byte record size holds only for this selection, so a change here must be matched in
// tc_c_record.
void selectWorkedExample(NxConf::NxConfTrend& conf)
{
    // Clears every type in the range first, so that default selections cannot add to the record
    // size.
    for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g)
        conf.setSelectedMeas(NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(g)), false);
    conf.setSelectedMeas(NxConf::NxGlobalType(NxConf::GT_Urms), true);
    conf.setSelectedMeas(NxConf::NxGlobalType(NxConf::GT_U_h), true);
    conf.setFirstHarmonic(NxConf::NxGlobalType(NxConf::GT_U_h), 1);
    conf.setLastHarmonic(NxConf::NxGlobalType(NxConf::GT_U_h), 25);
    // With ranks 1 to 25, keeping the odd ones leaves 13 harmonics.
    conf.setOddHarmonicsOnly(NxConf::NxGlobalType(NxConf::GT_U_h), 1);
}

class TrendSizeTest : public NxTest::InstrumentRootTest {
protected:
    // The order matters: the selection and the period must be set before m_base is computed,
    // because its terms are derived from them.
    void SetUp() override
    {
        m_root.makeDir("/tmp/SD");
        FS::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
        m_fs.resetOffset(NxFileSystem::SD_CARD);
        selectWorkedExample(m_trend);
        // 2 h records only: frame type 15.
        ASSERT_EQ(m_programmed.setAggregationPeriod(NxConf::AGGREGATION_7200S), 0);
        ASSERT_EQ(m_programmed.getListFrame(), 0x80);
        NxTools::NxTrend::NxFrameTrendMinMax minMax;
        minMax.init(&m_trend);
        // Beside the records: the extremes file, the fixed part, and what the start writes
        // from its acceptance (its marker and its stop documents' room).
        m_base = 16 + minMax.m_sizeFrame + 8 + 415550 + NxProcessorTrend::startBytes(m_programmed, m_trend);
    }
    // The reservation outlives m_fs, so one left by a test would change the free space seen by the
    // next.
    void TearDown() override { m_fs.resetOffset(NxFileSystem::SD_CARD); }
    void programFor(double seconds)
    {
        m_programmed.setStart(Nx::NxAdvancedTimeSpec(int(tc_c_start), 0));
        m_programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(double(tc_c_start) + seconds));
    }

    FS m_fs;
    NxConf::NxConfTrend m_trend;
    NxConf::NxConfProgTrend m_programmed;
    uint64_t m_base = 0;
};

TEST_F(TrendSizeTest, FullFilesOfTheLargestDataPart)
{
    double during = 0;
    uint32_t record = 0;
    uint32_t records = 0;
    const uint32_t full = NxWriterTrend::getSizeMaxFiletrdAndDuring(
        &m_trend, NxFrameRaw::FRAME_12, NxConf::AGGREGATION_7200S, &during, &record, &records);
    EXPECT_EQ(record, tc_c_record);
    EXPECT_EQ(records, 79921u);
    EXPECT_EQ(full, 52428200u);
    EXPECT_DOUBLE_EQ(during, 79921 * 7200.0);
    // The last two outputs are optional. The earlier call left a non-zero value in during, so
    // reading 0 afterwards proves it was overwritten.
    EXPECT_EQ(NxWriterTrend::getSizeMaxFiletrdAndDuring(&m_trend, NxFrameRaw::FRAME_12, NxConf::AggregationPeriod(20),
                                                        &during, nullptr, nullptr),
              52428200u);
    EXPECT_EQ(during, 0.0) << "a period outside the table lasts nothing";
}

TEST_F(TrendSizeTest, SizeOfADuration)
{
    // Far more room than any case needs, so only the size calculation is tested. The cast comes
    // before the shift because 1 << 40 would overflow an int.
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, int64_t(1) << 40);
    struct Case {
        const char* what;
        double seconds;
        uint64_t records; // beside the descriptor allowance and the fixed base
    };
    // The 16 + 8 bytes around the records of a file that is not full. They count only when the
    // file holds a record, so a rest of 7199 s adds nothing.
    const uint64_t partial = 24;
    const Case cases[] = {
        {"one full file", tc_c_fullDuring, tc_c_fullFile},
        {"two full files", 2 * tc_c_fullDuring, 2ull * tc_c_fullFile},
        {"a rest below a period", tc_c_fullDuring + 7199, tc_c_fullFile},
        {"three records more", tc_c_fullDuring + 3 * 7200 + 1, tc_c_fullFile + partial + 3 * tc_c_record},
        {"a single record", 7200, partial + tc_c_record},
        {"less than a period", 100, 0},
    };
    for (Case const& c : cases) {
        programFor(c.seconds);
        uint64_t size = 0;
        // Starts non-zero so that the comparison with zero below shows that a fitting campaign
        // clears it.
        Nx::NxTimeSpec duration(5u, 5u);
        EXPECT_TRUE(NxProcessorTrend::DuringToSize(m_programmed, m_trend, &size, &duration)) << c.what;
        // For three records more: 52428200 + 24 + 3 * 656 = 52430192 bytes on top of the base and
        // the 1500000 allowance.
        EXPECT_EQ(size, m_base + c.records + 1500000) << c.what;
        EXPECT_EQ(duration, Nx::NxTimeSpec()) << c.what;
    }
}

TEST_F(TrendSizeTest, AvailableEqualToTheSizeDoesNotFit)
{
    programFor(7200);
    uint64_t size = 0;
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, int64_t(1) << 40);
    ASSERT_TRUE(NxProcessorTrend::DuringToSize(m_programmed, m_trend, &size, nullptr));

    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, int64_t(size));
    EXPECT_FALSE(NxProcessorTrend::DuringToSize(m_programmed, m_trend, nullptr, nullptr));
    // One byte above the need is enough, so the comparison is strict.
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, int64_t(size) + 1);
    EXPECT_TRUE(NxProcessorTrend::DuringToSize(m_programmed, m_trend, nullptr, nullptr));
    // The running campaign's own reservation counts as available.
    ASSERT_TRUE(m_fs.setOffset(NxFileSystem::SD_CARD, int64_t(size) / 2));
    // The limit is still size + 1, so this would fail if the reserved half were taken off the free
    // space.
    EXPECT_TRUE(NxProcessorTrend::DuringToSize(m_programmed, m_trend, nullptr, nullptr));
}

TEST_F(TrendSizeTest, AchievableDurationIsNinetyFivePercent)
{
    // Room for exactly one full file besides the base and the descriptor.
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, int64_t(m_base + 1500000 + tc_c_fullFile));
    programFor(3 * tc_c_fullDuring);
    uint64_t size = 0;
    Nx::NxTimeSpec duration;
    EXPECT_FALSE(NxProcessorTrend::DuringToSize(m_programmed, m_trend, &size, &duration));
    // The size covers the whole request of three files, even though only one fits.
    EXPECT_EQ(size, m_base + 3ull * tc_c_fullFile + 1500000);
    // One full file lasts 79921 * 7200 = 575431200 s, and 95 % of that is 546659640 s.
    EXPECT_NEAR(double(duration.seconds), tc_c_fullDuring * 0.95, 64.0) << "a duration, not a date";

    // Nothing left beyond the base and the descriptor: no duration at all.
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, int64_t(m_base + 1500000));
    EXPECT_FALSE(NxProcessorTrend::DuringToSize(m_programmed, m_trend, nullptr, &duration));
    // The previous call left a non-zero duration here, so zero shows it was reset.
    EXPECT_EQ(duration, Nx::NxTimeSpec());
}

TEST_F(TrendSizeTest, WriteProtectedCardNeverFits)
{
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, int64_t(1) << 40);
    // Space is ample, so the protection alone causes the refusal. The size is still reported, but
    // the achievable duration is zero.
    NxSim::Media::setWriteProtected(NxFileSystem::SD_CARD, true);
    programFor(7200);
    uint64_t size = 0;
    Nx::NxTimeSpec duration(5u, 5u);
    EXPECT_FALSE(NxProcessorTrend::DuringToSize(m_programmed, m_trend, &size, &duration));
    EXPECT_EQ(size, m_base + 24 + tc_c_record + 1500000);
    EXPECT_EQ(duration, Nx::NxTimeSpec());
    NxSim::Media::setWriteProtected(NxFileSystem::SD_CARD, false);
}

} // namespace NxTrendSizeTestCases
