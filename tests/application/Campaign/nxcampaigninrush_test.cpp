/*
 * Exercises an inrush campaign held only in memory: paths are handed to it as strings, and the
 * tests check what it files, selects, computes and reports. Files are grouped into captures by the
 * numbered folder in their path, and most calls then address a capture by its position in number
 * order, not by its number. Many setters act on the current capture, so tests select one and set
 * the data type before storing parameters. Each test builds its own campaign, so no state passes
 * between them.
 */
#include "Campaign/Inrush/nxcampaigninrush.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace NxCamp;

namespace {

// Ends with a slash because names are appended directly. deleteCapture is given this plus the bare
// capture folder, with no file name.
const QString tc_c_inrushDir = QStringLiteral("/tmp/SD/6103/Inrush/2024-03-05_14h07m10+00h00/");

QString inrushFile(QString const& capture, QString const& name)
{
    return tc_c_inrushDir + capture + "/" + name;
}

QJsonObject inrushRmsDescriptor(bool withNeutralVoltage)
{
    QJsonObject utc;
    int offset = 100;
    // The order matters: a name's place here is the index later passed to rmsUtcOffset. A1 is 0 at
    // offset 100, V3 is 9 at 100 + 9 * 192 = 1828. VN comes last, so leaving it out shifts no
    // other offset.
    for (char const* name : {"A1", "A2", "A3", "AN", "U1", "U2", "U3", "V1", "V2", "V3", "VN"}) {
        if (QString(name) != "VN" || withNeutralVoltage)
            utc.insert(name, QJsonObject{{"Offset", offset}});
        offset += 192;
    }
    return QJsonObject{{"Payload", QJsonObject{{"Struct", QJsonObject{{"Utc0.5c", utc}}}}}};
}

} // namespace

TEST(NxCampaignInrushTest, CapturesAreKeptInNumberOrderWithTheirFiles)
{
    NxCampaignInrush c;
    c.addIcdFilePathName(inrushFile("0002", "RMS.icd"));
    c.addIcdFilePathName(inrushFile("0001", "RMS.icd"));
    // Capture 0003 is created by a waveform file alone, which is why its .icd path is empty below.
    c.addIcwFilePathName(inrushFile("0003", "L1.icw"));
    c.addIcwFilePathName(inrushFile("0002", "L1.icw"));
    c.addIcwFilePathName(inrushFile("0002", "L1.icw"));
    // A second .icd for the same capture does not replace the first.
    c.addIcdFilePathName(inrushFile("0002", "OTHER.icd"));
    ASSERT_EQ(c.captureListSize(), 3);
    EXPECT_EQ(c.getCaptureNumber(0), 1);
    EXPECT_EQ(c.getCaptureNumber(1), 2);
    EXPECT_EQ(c.getCaptureNumber(2), 3);
    EXPECT_EQ(c.icdFilePathName(1), inrushFile("0002", "RMS.icd"));
    // The first argument is the file's rank within the capture, the second the capture's position.
    EXPECT_EQ(c.icwFilePathName(0, 1), inrushFile("0002", "L1.icw"));
    EXPECT_TRUE(c.icwFilePathName(1, 1).isEmpty()) << "the same path is kept once";
    EXPECT_TRUE(c.icdFilePathName(2).isEmpty());

    c.setWaveformRecorded(true);
    c.setDistributionSystem(NxConf::DISTRIBUTION_1P_2W);
    EXPECT_TRUE(c.checkDataFilesPath(short(1)));
    // Position 2 is capture 0003, which has its waveform but no .icd.
    EXPECT_FALSE(c.checkDataFilesPath(short(2)));
    c.checkDataFilesPath();
    EXPECT_EQ(c.getError(), CampaignDataFilesMissing);
}

TEST(NxCampaignInrushTest, CurrentCaptureAndUnknownIndexes)
{
    NxCampaignInrush c;
    for (char const* n : {"0001", "0002", "0003"})
        c.addIcdFilePathName(inrushFile(n, "RMS.icd"));
    EXPECT_EQ(c.getCaptureNumber(-1), -1) << "no current capture";
    ASSERT_TRUE(c.setCurrentCapture(inrushFile("0002", "RMS.icd")));
    // -1 and positions past the end (3 and 7 with three captures) fall back to the current
    // capture, here number 2 at position 1.
    for (short index : {short(-1), short(3), short(7)})
        EXPECT_EQ(c.getCaptureNumber(index), 2) << index;
    EXPECT_EQ(c.getCaptureNumber(-2), -1) << "below -1 is no capture";
    // A failed selection leaves the previous current capture in place.
    EXPECT_FALSE(c.setCurrentCapture(inrushFile("0009", "RMS.icd")));
    EXPECT_EQ(c.currentCapture(), 1);

    c.setDataType(4);
    NxInrushCaptureParams p;
    p.payloadStart = 2;
    ASSERT_TRUE(c.setInrushCaptureParams(&p));
    EXPECT_EQ(c.capturePayloadStart(1, 5), 2) << "an unknown data type is the current one";
    // Type 5 is refused and leaves no current type, so the fallback that returned 2 above is gone
    // and each getter gives its empty value.
    c.setDataType(5);
    EXPECT_EQ(c.dataType(), -1);
    EXPECT_EQ(c.capturePayloadStart(1, 5), -1);
    EXPECT_EQ(c.captureStartTime(1, 5).seconds, Nx::ERROR_TIME.seconds);
    EXPECT_FALSE(c.significantMeasuresStatus(1, 5));
    EXPECT_EQ(c.captureDuration(1, 5).sampleCount, 0);
    EXPECT_FALSE(c.setStartTime(Nx::NxTimeSpec(1, 0), 5));

    // Deleting the current capture leaves none; deleting one before it keeps designating it.
    ASSERT_TRUE(c.setCurrentCapture(inrushFile("0003", "RMS.icd")));
    // Removing 0001 moves 0003 from position 2 to position 1, so the current position has to
    // follow for the number to stay 3.
    ASSERT_TRUE(c.deleteCapture(tc_c_inrushDir + "0001"));
    EXPECT_EQ(c.getCaptureNumber(-1), 3);
    ASSERT_TRUE(c.deleteCapture(tc_c_inrushDir + "0003"));
    EXPECT_EQ(c.currentCapture(), -1);
    EXPECT_FALSE(c.setRmsDuration(NxTools::NxDuration(5)));
    EXPECT_FALSE(c.deleteCapture(tc_c_inrushDir + "0003"));
}

TEST(NxCampaignInrushTest, SampleCountsFollowTheFrequency)
{
    struct Case {
        signed char type;
        NxConf::NominalFreq frequency;
        int expected;
    };
    // The expected counts fit (payloadStop - payloadStart) * samples per payload + last - first +
    // 1. With 20 samples per payload that is 2 * 20 + 10 - 5 + 1 = 46; the other cases fit 6144,
    // 24 and 5120.
    for (Case const& k : {Case{4, NxConf::NOMINAL_FREQ_50HZ, 46}, Case{0, NxConf::NOMINAL_FREQ_60HZ, 12294},
                          Case{4, NxConf::NOMINAL_FREQ_60HZ, 54}, Case{0, NxConf::NOMINAL_FREQ_50HZ, 10246}}) {
        NxCampaignInrush c;
        c.setNominalFrequency(k.frequency);
        c.addIcdFilePathName(inrushFile("0001", "RMS.icd"));
        ASSERT_TRUE(c.setCurrentCapture(inrushFile("0001", "RMS.icd")));
        c.setDataType(k.type);
        NxInrushCaptureParams p;
        p.payloadStart = 2;
        p.firstPretrigSampleInPayload = 5;
        p.payloadStop = 4;
        p.lastPostrigSampleInPayload = 10;
        ASSERT_TRUE(c.setInrushCaptureParams(&p));
        ASSERT_TRUE(c.setDuration(NxTools::NxDuration(123)));
        EXPECT_EQ(c.captureDuration().sampleCount, k.expected);
        // The duration is kept as given, whatever the sample count.
        EXPECT_EQ(c.captureDuration().duration.getValue(), 123u);
    }
}

TEST(NxCampaignInrushTest, WaveformFilesExpectedByTheDistributionSystem)
{
    NxCampaignInrush c;
    c.addIcdFilePathName(inrushFile("0001", "RMS.icd"));
    EXPECT_TRUE(c.checkDataFilesPath(short(0))) << "no waveform recorded: no .icw needed";
    c.setWaveformRecorded(true);
    c.setDistributionSystem(NxConf::DISTRIBUTION_3P_5W);
    for (char const* name : {"L1.icw", "L2.icw", "L3.icw"})
        c.addIcwFilePathName(inrushFile("0001", name));
    // Three phase files are not enough for this system; the neutral's N.icw completes the set.
    EXPECT_FALSE(c.checkDataFilesPath(short(0)));
    c.addIcwFilePathName(inrushFile("0001", "N.icw"));
    EXPECT_TRUE(c.checkDataFilesPath(short(0)));
}

TEST(NxCampaignInrushTest, StatusBitsAndCounts)
{
    NxCampaignInrush c;
    const uint16_t statuses[] = {8, 12, 4, 2, 0};
    for (int i = 0; i < 5; ++i) {
        // Zero-padded names keep capture i + 1 at position i, so each status lands on its own
        // capture.
        c.addIcdFilePathName(inrushFile(QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')), "RMS.icd"));
        ASSERT_TRUE(c.setCaptureStatus(NxCaptureStatus::Type(statuses[i]), short(i)));
    }
    EXPECT_EQ(c.captureCount(NxConf::CURRENT_FILTER_AN, false), 4) << "status 8 alone left out";
    EXPECT_EQ(c.captureCount(NxConf::CURRENT_FILTER_AN, true), 5);
    EXPECT_EQ(c.captureCount(NxConf::CURRENT_FILTER_A1, true), 5);
    EXPECT_EQ(c.captureCount(NxConf::CURRENT_FILTER_A2, true), 0);
    // Reset replaces what was stored: 12 becomes 1.
    c.setCaptureStatus(NxCaptureStatus::Reset, 1);
    EXPECT_EQ(c.captureStatus(1), 1);
    // Extracting is added to what was stored: 4 becomes 4 + 16 = 20.
    c.setCaptureStatus(NxCaptureStatus::Extracting, 2);
    EXPECT_EQ(c.captureStatus(2), 20);
    EXPECT_FALSE(c.clearCaptureStatus(NxCaptureStatus::Extracting)) << "no current capture";
}

TEST(NxCampaignInrushTest, JsonFilesReadOnceAndStartOnlyWithoutStop)
{
    NxCampaignInrush started;
    started.setStartIssFilePathName(tc_c_inrushDir + "I_start.iss");
    // Asking is what marks the file as read: the first call answers false, the next one true.
    EXPECT_FALSE(started.readJsonFileStatus(tc_c_inrushDir + "I_start.iss"));
    EXPECT_TRUE(started.readJsonFileStatus(tc_c_inrushDir + "I_start.iss"));

    NxCampaignInrush stopped;
    stopped.setStopIssFilePathName(tc_c_inrushDir + "I_stop.iss");
    stopped.setStartIssFilePathName(tc_c_inrushDir + "I_start.iss");
    // With a stop file known, the start file counts as read from the first question.
    EXPECT_TRUE(stopped.readJsonFileStatus(tc_c_inrushDir + "I_start.iss"));
    EXPECT_FALSE(stopped.readJsonFileStatus(tc_c_inrushDir + "I_stop.iss"));
    EXPECT_TRUE(stopped.readJsonFileStatus(tc_c_inrushDir + "I_stop.iss"));
    EXPECT_TRUE(stopped.readJsonFileStatus(tc_c_inrushDir + "I.isup")) << "not the campaign's";
}

TEST(NxCampaignInrushTest, RmsDescriptorLackingANameStillTakenIn)
{
    NxCampaignInrush c;
    c.setIcddFilePathName(tc_c_inrushDir + "I.icdd");
    EXPECT_FALSE(c.readJsonFileStatus(tc_c_inrushDir + "I.icdd"));
    c.setIcddJsonFile(inrushRmsDescriptor(false));
    // The missing VN raises a content error, yet the ten offsets found are kept, VN reads -1 and
    // the descriptor still counts as taken in.
    c.getRmsUtcOffsets();
    EXPECT_TRUE(c.icddFileStatus());
    EXPECT_EQ(c.getError(), CampaignContentError);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(c.rmsUtcOffset(i), 100 + 192 * i);
    EXPECT_EQ(c.rmsUtcOffset(10), -1);
    EXPECT_TRUE(c.readJsonFileStatus(tc_c_inrushDir + "I.icdd"));
}
