/*
 * Checks the in-memory record of a transient campaign: how file paths are sorted into numbered
 * captures, which files are still to be read, and when the set of files counts as complete. The
 * tests hand over paths as text and create no file, so the results come from the names, the order
 * of the calls and the values set by hand. Order matters throughout: a capture file opens the
 * slots for its curves, and asking for a file's read status also marks that file as taken.
 */
#include "Campaign/Transient/nxcampaigntransient.h"
#include "ConfigurationEnums/nxchannelindex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace NxCamp;

namespace {

const QString tc_c_modelDir = QStringLiteral("/tmp/SD/6103/Transient/2023-11-05_10h00m00+00h00");

// An all-ones float is a NaN, which compares unequal even to itself, so EXPECT_EQ could never
// recognise it. The bits are compared instead, copied with memcpy to keep the conversion well
// defined.
bool modelIsNoValue(float f)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits == 0xFFFFFFFFu;
}

NxConf::NxFilterTransientCaptureData modelFilter(int value)
{
    return NxConf::NxFilterTransientCaptureData(NxConf::FilterTransientCaptureData(value));
}

class NxCampaignTransientTest : public ::testing::Test {
protected:
    void SetUp() override { campaign.setDirectory(tc_c_modelDir); }
    QString in(QString const& relative) const { return tc_c_modelDir + "/" + relative; }
    // A capture per channel, as their capture files were read.
    void capturesOn(std::initializer_list<NxContainer::ChannelIndex> channels)
    {
        // Folders are numbered from 0001 upwards and the list is kept in number order, so the
        // capture just added is the last one and takes the channel. On a campaign without
        // captures, channel k of the list therefore lands at index k. A failing ASSERT leaves only
        // this helper, not the test that called it.
        int n = 1;
        for (NxContainer::ChannelIndex c : channels) {
            const QString folder = QStringLiteral("%1").arg(n++, 4, 10, QLatin1Char('0'));
            ASSERT_EQ(campaign.addStcCtcOrStwCtwFilePathName(in(folder + "/Measurements.ctc"),
                                                             NxConf::DETECTION_TRANSIENT, true),
                      0);
            campaign.getTransientCampaignParams().captures.last()->triggerChannel = c;
        }
    }
    // Every descriptor and state file of a finished campaign.
    void completeFiles(bool neutral)
    {
        campaign.setStartTssFilePath(in("S_start.tss"));
        campaign.setStopTssFilePath(in("S_stop.tss"));
        campaign.setTsupFilePath(in("S.tsup"));
        campaign.setCtcdFilePath(in("S.ctcd"));
        campaign.setStcdFilePath(in("S.stcd"));
        campaign.setCtwdL123FilePath(in("S_L123.ctwd"));
        campaign.setStwdFilePath(in("S.stwd"));
        // The neutral's descriptor is optional because only some distribution systems ask for it.
        if (neutral)
            campaign.setCtwdLnFilePath(in("S_LN.ctwd"));
    }

    NxCampaignTransient campaign;
};

} // namespace

TEST_F(NxCampaignTransientTest, CapturesAreKeptInNumberOrderWithTheKindOfTheirFile)
{
    // Added as 5, 2, 9 and expected back as 2, 5, 9, each with the kind given for its own file.
    campaign.addStcCtcOrStwCtwFilePathName(in("0005/x.stc"), NxConf::DETECTION_SURGE, true);
    campaign.addStcCtcOrStwCtwFilePathName(in("0002/x.ctc"), NxConf::DETECTION_TRANSIENT, true);
    campaign.addStcCtcOrStwCtwFilePathName(in("0009/x.ctc"), NxConf::DETECTION_TRANSIENT, true);
    QVector<NxTransientCaptureParamsStruct*> const& captures = campaign.getTransientCampaignParams().captures;
    ASSERT_EQ(captures.size(), 3);
    const int numbers[3] = {2, 5, 9};
    const NxConf::TransientOrSurgeDetection kinds[3] = {NxConf::DETECTION_TRANSIENT, NxConf::DETECTION_SURGE,
                                                        NxConf::DETECTION_TRANSIENT};
    const char* folders[3] = {"/0002", "/0005", "/0009"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(captures[i]->number, numbers[i]);
        EXPECT_EQ(captures[i]->detectionType, kinds[i]) << i;
        EXPECT_EQ(captures[i]->directory, tc_c_modelDir + folders[i]);
        EXPECT_EQ(captures[i]->triggerChannel, NxTransientCaptureParamsStruct::NO_CHANNEL) << "not read yet";
        EXPECT_EQ(campaign.captureDirPathFromIndex(i), captures[i]->directory);
    }
    EXPECT_EQ(captures[1]->stcFile.path, in("0005/x.stc"));
    EXPECT_TRUE(captures[1]->ctcFile.path.isEmpty());
    // The index depends on the folder's number alone: L1.ctw was never added, yet it finds capture
    // 9 at index 2. The file descriptor below needs the exact path, so y.ctc in a known folder
    // gives null.
    EXPECT_EQ(campaign.getCaptureParamsIndexFromPath(in("0009/L1.ctw")), 2);
    EXPECT_EQ(campaign.getCaptureParamsIndexFromPath(in("0003/x.ctc")), -1);
    EXPECT_EQ(campaign.getBinFileDescFromPath(in("0002/x.ctc")), &captures[0]->ctcFile);
    EXPECT_EQ(campaign.getBinFileDescFromPath(in("0002/y.ctc")), nullptr);
    EXPECT_TRUE(campaign.captureDirPathFromIndex(3).isEmpty());
    EXPECT_TRUE(campaign.captureDirPathFromIndex(-1).isEmpty());
    EXPECT_NE(campaign.addStcCtcOrStwCtwFilePathName(in("x.ctc"), NxConf::DETECTION_TRANSIENT, true), 0)
        << "a capture file outside a capture folder";
    EXPECT_EQ(captures.size(), 3);
}

// A long campaign's captures, their files found in any order and some folders missing:
// every file finds the capture of its folder's number, a missing number none.
TEST_F(NxCampaignTransientTest, EveryFileFindsTheCaptureOfItsNumberInALongCampaign)
{
    // Leaves gaps at the multiples of 7 and at 3, 14, 25 and so on. That takes 57 + 37 numbers out
    // of 400, 6 of them counted twice (14, 91, ...), so 312 remain.
    std::vector<int> numbers;
    for (int n = 1; n <= 400; ++n)
        if (n % 7 != 0 && n % 11 != 3)
            numbers.push_back(n);
    // Swapping only reorders, so each number stays in the list exactly once, and without a random
    // source a failure can be repeated.
    std::vector<int> order = numbers;
    // A fixed shuffle, then the list walked forwards and back again (files met twice).
    for (size_t i = 0; i < order.size(); ++i)
        std::swap(order[i], order[(i * 37 + 11) % order.size()]);
    for (int n : order)
        campaign.addStcCtcOrStwCtwFilePathName(in(QStringLiteral("%1/Measurements.ctc").arg(n, 4, 10, QLatin1Char('0'))),
                                               NxConf::DETECTION_TRANSIENT, true);
    // Every third capture gets a surge file as well. The loop stops on an exact match with rend(),
    // which holds because 312 is a multiple of 3: 104 steps end right there. Changing the gaps
    // above can break this.
    for (auto it = order.rbegin(); it != order.rend(); it += 3)
        campaign.addStcCtcOrStwCtwFilePathName(in(QStringLiteral("%1/Measurements.stc").arg(*it, 4, 10, QLatin1Char('0'))),
                                               NxConf::DETECTION_SURGE, true);
    QVector<NxTransientCaptureParamsStruct*> const& captures = campaign.getTransientCampaignParams().captures;
    // The surge files joined captures that already existed; a duplicate would make the list
    // longer.
    ASSERT_EQ(captures.size(), int(numbers.size()));
    // Runs past both ends of the list: 0, 401 and 402 must find nothing.
    for (int n = 0; n <= 402; ++n) {
        int expected = -1;
        for (int i = 0; i < captures.size(); ++i)
            if (captures.at(i)->number == n)
                expected = i;
        const QString folder = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
        const int found = campaign.getCaptureParamsIndexFromPath(in(folder + "/Measurements.ctc"));
        EXPECT_EQ(found, expected) << n;
        // The check above only compares the lookup with the list itself, and both would agree on a
        // capture that was lost. This one compares with the numbers that were put in.
        EXPECT_EQ(found >= 0, std::find(numbers.begin(), numbers.end(), n) != numbers.end()) << n;
        if (found >= 0) {
            EXPECT_EQ(captures.at(found)->directory, tc_c_modelDir + "/" + folder) << n;
            EXPECT_EQ(campaign.getBinFileDescFromPath(in(folder + "/Measurements.ctc")), &captures.at(found)->ctcFile);
        }
    }
}

TEST_F(NxCampaignTransientTest, ACurveFileCountsOnlyAfterItsCaptureFileAndOncePerSlot)
{
    // The early curve file creates the capture but is not kept in its slot; it has to be offered
    // again once the capture file is known. The pointer c stays usable because the later files of
    // folder 0001 join the same capture.
    campaign.addStcCtcOrStwCtwFilePathName(in("0001/L2.ctw"), NxConf::DETECTION_TRANSIENT, false);
    ASSERT_EQ(campaign.getTransientCampaignParams().captures.size(), 1);
    NxTransientCaptureParamsStruct* c = campaign.getTransientCampaignParams().captures.first();
    EXPECT_TRUE(c->ctwL2File.path.isEmpty()) << "before its capture file";
    campaign.addStcCtcOrStwCtwFilePathName(in("0001/Measurements.ctc"), NxConf::DETECTION_TRANSIENT, true);
    campaign.addStcCtcOrStwCtwFilePathName(in("0001/L2.ctw"), NxConf::DETECTION_TRANSIENT, false);
    EXPECT_EQ(c->ctwL2File.path, in("0001/L2.ctw"));
    // The file name picks the slot, so L2.ctw from another folder competes for the slot already
    // filled and gets a nonzero result.
    EXPECT_NE(campaign.addCtwFilePath(0, in("0001/old/L2.ctw")), 0);
    EXPECT_EQ(c->ctwL2File.path, in("0001/L2.ctw")) << "a second one is ignored";
    campaign.addStcCtcOrStwCtwFilePathName(in("0001/N.ctw"), NxConf::DETECTION_TRANSIENT, false);
    EXPECT_EQ(c->ctwNFile.path, in("0001/N.ctw"));
    EXPECT_TRUE(c->ctwL1File.path.isEmpty());
    EXPECT_NE(campaign.addStwFilePath(0, in("0001/0001.stw")), 0) << "no surge capture file";
    EXPECT_NE(campaign.addCtwFilePath(1, in("0002/L1.ctw")), 0) << "outside the list";
}

TEST_F(NxCampaignTransientTest, CaptureCountByFilterFollowsTheDistributionSystem)
{
    using namespace NxContainer;
    capturesOn({A1, A2, A3, AN, V3});
    struct Case {
        NxConf::DistributionSystem system;
        int filter;
        int count;
    };
    // Each row is a system, a filter and the expected count over the five captures above. Filters
    // 0 and 13 count all five. Filter 5 shows why the system matters: it counts none under
    // DISTRIBUTION_3P_5W but one under DISTRIBUTION_3P_4W.
    const Case cases[] = {
        {NxConf::DISTRIBUTION_3P_5W, 1, 4},    {NxConf::DISTRIBUTION_3P_3W, 2, 3},
        {NxConf::DISTRIBUTION_3P_4W, 2, 3},    {NxConf::DISTRIBUTION_SPLIT_4W, 2, 3},
        {NxConf::DISTRIBUTION_SPLIT_3W, 3, 2}, {NxConf::DISTRIBUTION_1P_3W, 3, 2},
        {NxConf::DISTRIBUTION_3P_5W, 11, 2},   {NxConf::DISTRIBUTION_3P_5W, 13, 5},
        {NxConf::DISTRIBUTION_3P_5W, 0, 5},    {NxConf::DISTRIBUTION_3P_5W, 4, 1},
        {NxConf::DISTRIBUTION_3P_5W, 5, 0},    {NxConf::DISTRIBUTION_3P_4W, 5, 1},
        {NxConf::DISTRIBUTION_3P_5W, 12, 1},   {NxConf::DISTRIBUTION_3P_5W, 7, 0},
    };
    for (Case const& c : cases) {
        campaign.setDistributionSystem(NxConf::NxDistributionSystem(c.system));
        EXPECT_EQ(campaign.captureCount(modelFilter(c.filter)), c.count)
            << "system " << c.system << " filter " << c.filter;
    }
    // Which three: the neutral replaces A3 in system 5, A2 in system 2.
    campaign.getTransientCampaignParams().captures[2]->triggerChannel = V1;
    // The third capture has just moved from A3 to V1. The count of 3 for this system does not
    // change, so A3 was not part of it.
    campaign.setDistributionSystem(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_SPLIT_4W));
    EXPECT_EQ(campaign.captureCount(modelFilter(2)), 3) << "A1, A2, AN";
    campaign.setDistributionSystem(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_3W));
    EXPECT_EQ(campaign.captureCount(modelFilter(2)), 2) << "A1, A2";
    campaign.getTransientCampaignParams().captures[1]->triggerChannel = NxTransientCaptureParamsStruct::NO_CHANNEL;
    // Each filter is counted twice, with the first capture unread and then on A1. The difference
    // is that capture's own share, 0 or 1, whatever the other four add.
    for (int filter = 1; filter <= 12; ++filter) {
        campaign.getTransientCampaignParams().captures[0]->triggerChannel = NxTransientCaptureParamsStruct::NO_CHANNEL;
        const int without = campaign.captureCount(modelFilter(filter));
        campaign.getTransientCampaignParams().captures[0]->triggerChannel = A1;
        EXPECT_EQ(campaign.captureCount(modelFilter(filter)) - without,
                  filter == 1 || filter == 2 || filter == 3 || filter == 9 ? 1 : 0)
            << filter;
    }
    EXPECT_EQ(campaign.captureCount(modelFilter(13)), 5) << "an unread capture counts for all only";
}

TEST_F(NxCampaignTransientTest, JsonFilesAreHandedOutOnce)
{
    campaign.setStartTssFilePath(in("S_start.tss"));
    // False means the file is still to be read, and the question itself marks it as taken, so the
    // second identical call answers true. An added or repeated call here changes the later
    // results.
    EXPECT_FALSE(campaign.readJsonFileStatus(in("S_start.tss")));
    EXPECT_TRUE(campaign.readJsonFileStatus(in("S_start.tss")));
    campaign.setCtcdFilePath(in("S.ctcd"));
    campaign.setCtcdFilePath(in("T.ctcd"));
    EXPECT_EQ(campaign.ctcdFilePath(), in("S.ctcd")) << "the first descriptor found";
    // T.ctcd was turned down, so there is nothing to read from it. The .tsup below works the other
    // way round: the later path replaces the earlier one.
    EXPECT_TRUE(campaign.readJsonFileStatus(in("T.ctcd")));
    EXPECT_FALSE(campaign.readJsonFileStatus(in("S.ctcd")));
    EXPECT_TRUE(campaign.readJsonFileStatus(in("S.ctcd")));
    campaign.setTsupFilePath(in("S.tsup"));
    campaign.setTsupFilePath(in("T.tsup"));
    EXPECT_EQ(campaign.tsupFilePath(), in("T.tsup")) << "the last configuration found";
    EXPECT_FALSE(campaign.readJsonFileStatus(in("T.tsup")));
    EXPECT_TRUE(campaign.readJsonFileStatus(in("T.tsup")));
    EXPECT_TRUE(campaign.readJsonFileStatus(in("0001/Measurements.ctc")));

    // Needs a fresh campaign, since the start file is only skipped when the stop file is already
    // known.
    NxCampaignTransient stopFirst;
    stopFirst.setStopTssFilePath(in("S_stop.tss"));
    stopFirst.setStartTssFilePath(in("S_start.tss"));
    EXPECT_TRUE(stopFirst.readJsonFileStatus(in("S_start.tss"))) << "the stop file tells it all";
    EXPECT_FALSE(stopFirst.readJsonFileStatus(in("S_stop.tss")));
    EXPECT_TRUE(stopFirst.readJsonFileStatus(in("S_stop.tss")));
}

TEST_F(NxCampaignTransientTest, HeadersAreTakenInOncePerPass)
{
    campaign.addStcCtcOrStwCtwFilePathName(in("0001/Measurements.ctc"), NxConf::DETECTION_TRANSIENT, true);
    // The flag selects one of two passes, each with its own mark: taking the header in one pass
    // leaves it open for the other.
    EXPECT_FALSE(campaign.readBinaryFileStatus(in("0001/Measurements.ctc"), true));
    EXPECT_TRUE(campaign.readBinaryFileStatus(in("0001/Measurements.ctc"), true));
    EXPECT_FALSE(campaign.readBinaryFileStatus(in("0001/Measurements.ctc"), false)) << "the other pass";
    EXPECT_TRUE(campaign.readBinaryFileStatus(in("0001/Measurements.ctc"), false));
    EXPECT_TRUE(campaign.readBinaryFileStatus(in("0002/Measurements.ctc"), true)) << "no record";
    // Without a record the answer depends on the pass: true in the first, false in the second.
    // Once addCtwFilePath has made the record, the first pass also hands the file out, once.
    EXPECT_TRUE(campaign.readBinaryFileStatus(in("0001/L1.ctw"), true)) << "a curve file with no record";
    EXPECT_FALSE(campaign.readBinaryFileStatus(in("0001/L1.ctw"), false));
    campaign.addCtwFilePath(0, in("0001/L1.ctw"));
    EXPECT_FALSE(campaign.readBinaryFileStatus(in("0001/L1.ctw"), true));
    EXPECT_TRUE(campaign.readBinaryFileStatus(in("0001/L1.ctw"), true));
    EXPECT_TRUE(campaign.readBinaryFileStatus(in("S.tsup"), true));
}

TEST_F(NxCampaignTransientTest, DataFilesCompletenessByDistributionSystem)
{
    completeFiles(false);
    campaign.setError(CampaignContentError);
    campaign.setDistributionSystem(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_SPLIT_2W));
    campaign.checkDataFilesPath();
    EXPECT_EQ(campaign.getError(), CampaignNoError) << "complete: the reading's error goes";
    // The same files are no longer enough: this system also needs the neutral's descriptor. Each
    // check sets the error anew, so it can both raise and clear it.
    campaign.setDistributionSystem(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W));
    campaign.checkDataFilesPath();
    EXPECT_EQ(campaign.getError(), CampaignDataFilesMissing) << "without the neutral's descriptor";
    campaign.setCtwdLnFilePath(in("S_LN.ctwd"));
    campaign.checkDataFilesPath();
    EXPECT_EQ(campaign.getError(), CampaignNoError);

    // The capture chosen for its curves needs its capture file.
    campaign.addStcCtcOrStwCtwFilePathName(in("0001/L1.ctw"), NxConf::DETECTION_TRANSIENT, false);
    // Only with curve reading on and a capture chosen does the check look at that capture. Capture
    // 0 exists through its curve file alone, so it fails until Measurements.ctc is added.
    campaign.setReadCurvesFiles(true);
    campaign.setChoosedIndexCapture(0);
    campaign.checkDataFilesPath();
    EXPECT_EQ(campaign.getError(), CampaignDataFilesMissing);
    campaign.addStcCtcOrStwCtwFilePathName(in("0001/Measurements.ctc"), NxConf::DETECTION_TRANSIENT, true);
    campaign.checkDataFilesPath();
    EXPECT_EQ(campaign.getError(), CampaignNoError);

    NxCampaignTransient running;
    running.setDirectory(tc_c_modelDir);
    running.setStartTssFilePath(in("S_start.tss"));
    running.setCtcdFilePath(in("S.ctcd"));
    running.setStcdFilePath(in("S.stcd"));
    running.setCtwdL123FilePath(in("S_L123.ctwd"));
    running.setStwdFilePath(in("S.stwd"));
    running.setDistributionSystem(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_1P_2W));
    running.checkDataFilesPath();
    EXPECT_EQ(running.getError(), CampaignDataFilesMissing) << "ended, without a stop file";
    // Only the state changes between the two checks: a campaign in progress may lack its stop
    // file.
    running.setState(CampaignInProgress);
    running.checkDataFilesPath();
    EXPECT_EQ(running.getError(), CampaignNoError) << "still recording";
    // The data check has just passed, yet the property check fails on the same campaign: neither a
    // .tsup nor a stop file was given.
    running.checkPropertyFilesPath();
    EXPECT_EQ(running.getError(), CampaignPropertyFilesMissing);
}

TEST_F(NxCampaignTransientTest, ThresholdsStayInsideTheirTables)
{
    EXPECT_TRUE(modelIsNoValue(campaign.thresholdV(0))) << "until the configuration is read";
    // The V and A tables have four entries and the U table three. A setter returns 0 when it
    // stores the value and 2 when the index is outside the table.
    for (unsigned char i = 0; i < 4; ++i) {
        EXPECT_EQ(campaign.setThresholdV(100.0f + i, i), 0);
        EXPECT_EQ(campaign.setThresholdA(1.0f + i, i), 0);
    }
    for (unsigned char i = 0; i < 3; ++i)
        EXPECT_EQ(campaign.setThresholdU(200.0f + i, i), 0);
    EXPECT_EQ(campaign.setThresholdV(9.0f, 4), 2);
    EXPECT_EQ(campaign.setThresholdA(9.0f, 4), 2);
    EXPECT_EQ(campaign.setThresholdU(9.0f, 3), 2);
    EXPECT_EQ(campaign.setThresholdU(9.0f, 255), 2);
    // The last entries still hold their own values, 100 + 3, 1 + 3 and 200 + 2, so the refused
    // writes did not spill into them. Reading past a table gives the no-value pattern.
    EXPECT_EQ(campaign.thresholdV(3), 103.0f);
    EXPECT_EQ(campaign.thresholdA(3), 4.0f);
    EXPECT_EQ(campaign.thresholdU(2), 202.0f);
    EXPECT_TRUE(modelIsNoValue(campaign.thresholdV(4)));
    EXPECT_TRUE(modelIsNoValue(campaign.thresholdA(4)));
    EXPECT_TRUE(modelIsNoValue(campaign.thresholdU(3)));
}

TEST_F(NxCampaignTransientTest, FlushDropsTheCapturesAndKeepsTheFiles)
{
    completeFiles(true);
    capturesOn({NxContainer::V1, NxContainer::A1});
    campaign.flushData();
    EXPECT_TRUE(campaign.getTransientCampaignParams().captures.isEmpty());
    // Filter 13 counts every capture, even an unread one, so 0 shows that none is left.
    EXPECT_EQ(campaign.captureCount(modelFilter(13)), 0);
    EXPECT_EQ(campaign.ctwdLnFilePath(), in("S_LN.ctwd"));
}
