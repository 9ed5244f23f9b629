#include "Campaign/Transient/nxcampaignreadertransient.h"
#include "Campaign/Transient/nxcampaigntransient.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "ConfigurationEnums/nxchannelindex.h"
#include "nxtransientcardfixture.h"

#include <QDateTime>
#include <QDir>
#include <gtest/gtest.h>

using namespace NxCamp;
using NxTools::NxBinaryFiles::NxMeasurementBinary;

namespace {

const QString tc_c_readerTransientDir = QStringLiteral("2023-11-05_10h00m00+00h00");

class NxCampaignReaderTransientTest : public NxTest::TransientCardTest {
protected:
    void SetUp() override
    {
        TransientCardTest::SetUp();
        parser = std::make_unique<NxCampaignParser>(m_root.host("/tmp/SD"));
        remover = std::make_unique<NxCampaignRemover>();
        reader = std::make_unique<NxCampaignReaderTransient>(parser.get(), remover.get());
        QObject::connect(reader.get(), &NxCampaignReader::newDataStatus, [this](bool s) { statuses << s; });
        QObject::connect(reader.get(), &NxCampaignReader::parsingError, [this] { ++errors; });
    }
    void TearDown() override
    {
        reader.reset();
        remover.reset();
        parser.reset();
        TransientCardTest::TearDown();
    }
    bool walk(QString const& path, unsigned char depth, bool flush, bool data)
    {
        statuses.clear();
        if (!reader->startParsing(path, depth, flush, true, data))
            return false;
        return waitFor(
            [&] { return ((!statuses.isEmpty() && statuses.last()) || errors > 0) && !reader->isParsing(); });
    }
    bool listWalk() { return walk("/6103/Transient", 2, true, false); }
    bool campaignWalk() { return walk("/6103/Transient/" + tc_c_readerTransientDir, 2, false, true); }
    NxCampaignTransient* campaign() const { return qobject_cast<NxCampaignTransient*>(reader->getCampaign(0)); }
    QString capturePath(QString const& relative) const { return sd(folder + relative); }
    // Capture 1 a surge with its curves, capture 2 a transient with its four curve files.
    void recordCaptures()
    {
        using namespace NxTools::NxBinaryFiles;
        folder = recordCampaign(tc_c_readerTransientDir, NxConf::DISTRIBUTION_3P_5W, true);
        cardFile(folder + "0001/0001.stc",
                 captureFile(".stc", surgeCaptureRecord(0, 5 * SECOND, 400, 1500, 48000), 1, 1, 12));
        cardFile(folder + "0001/0001.stw",
                 captureFile(".stw", record(layoutOf(SurgeWaveform, NxConf::DISTRIBUTION_3P_5W))));
        cardFile(folder + "0002/Measurements.ctc",
                 captureFile(".ctc", transientCaptureRecord(NxConf::DISTRIBUTION_3P_5W, 1, NxConf::GT_TransCharacV1,
                                                            NxConf::GT_TransNbV1, 6 * SECOND, 6 * SECOND + 1000)));
        const NxFrameBinary wave = layoutOf(TransientWaveform, NxConf::DISTRIBUTION_3P_5W);
        const NxFrameBinary neutral = layoutOf(TransientWaveformNeutral, NxConf::DISTRIBUTION_3P_5W);
        for (char const* phase : {"L1", "L2", "L3"})
            cardFile(folder + "0002/" + phase + ".ctw", captureFile(".ctw", record(wave)));
        cardFile(folder + "0002/N.ctw", captureFile(".ctw", record(neutral)));
    }

    std::unique_ptr<NxCampaignParser> parser;
    std::unique_ptr<NxCampaignRemover> remover;
    std::unique_ptr<NxCampaignReaderTransient> reader;
    QString folder;
    QList<bool> statuses;
    int errors = 0;
};

} // namespace

TEST_F(NxCampaignReaderTransientTest, AListWalkReadsTheCampaignFilesAndNoCapture)
{
    recordCaptures();
    ASSERT_TRUE(listWalk());
    EXPECT_EQ(errors, 0);
    ASSERT_EQ(reader->getCampaignCount(), 1);
    NxCampaignTransient* c = campaign();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->valid());
    EXPECT_EQ(c->getError(), CampaignNoError);
    EXPECT_EQ(c->state(), CampaignStopped);
    EXPECT_EQ(c->name(), "SURGE01");
    EXPECT_EQ(c->start(), QDateTime::fromSecsSinceEpoch(1699178400LL, Qt::UTC));
    EXPECT_EQ(c->stop(), QDateTime::fromSecsSinceEpoch(1699182000LL, Qt::UTC));
    EXPECT_EQ(c->abort(), NxConf::STOP_TYPE_MANUAL);
    EXPECT_EQ(c->detectionType(), NxConf::DETECTION_SURGE_AND_TRANSIENT);
    EXPECT_EQ(c->distributionSystem(), NxConf::DISTRIBUTION_3P_5W);
    EXPECT_EQ(c->nominalFreq(), NxConf::NOMINAL_FREQ_60HZ);
    for (unsigned char i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(c->thresholdV(i), 100.0f + i) << int(i);
        EXPECT_FLOAT_EQ(c->thresholdA(i), 1.0f + i) << int(i);
    }
    for (unsigned char i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(c->thresholdU(i), 200.0f + i) << int(i);
    EXPECT_FALSE(c->getCtcdJsonFile().isEmpty());
    EXPECT_FALSE(c->getStcdJsonFile().isEmpty());
    EXPECT_FALSE(c->getCtwdL123JsonFile().isEmpty());
    EXPECT_FALSE(c->getCtwdLnJsonFile().isEmpty());
    EXPECT_FALSE(c->getStwdJsonFile().isEmpty());
    EXPECT_TRUE(c->getTransientCampaignParams().captures.isEmpty()) << "capture folders are not entered";
}

TEST_F(NxCampaignReaderTransientTest, ACampaignWalkFilesTheCaptureFilesAndTakesInTheirHeaders)
{
    recordCaptures();
    ASSERT_TRUE(listWalk());
    ASSERT_TRUE(campaignWalk());
    EXPECT_EQ(errors, 0);
    NxCampaignTransient* c = campaign();
    ASSERT_NE(c, nullptr);
    QVector<NxTransientCaptureParamsStruct*> const& captures = c->getTransientCampaignParams().captures;
    ASSERT_EQ(captures.size(), 2);
    NxTransientCaptureParamsStruct const* surge = captures[0];
    NxTransientCaptureParamsStruct const* transient = captures[1];
    EXPECT_EQ(surge->number, 1);
    EXPECT_EQ(surge->detectionType, NxConf::DETECTION_SURGE);
    EXPECT_TRUE(surge->stcFile.path.endsWith("0001/0001.stc"));
    EXPECT_EQ(surge->stcFile.payloadSize, 144u);
    EXPECT_EQ(surge->stcFile.payloadNumber, 1u);
    EXPECT_EQ(surge->stcFile.major, 1);
    EXPECT_EQ(surge->stcFile.minor, 12);
    EXPECT_TRUE(surge->stwFile.path.isEmpty()) << "curves only for the chosen capture";
    EXPECT_EQ(transient->number, 2);
    EXPECT_EQ(transient->detectionType, NxConf::DETECTION_TRANSIENT);
    EXPECT_EQ(transient->ctcFile.payloadSize, 1208u);
    EXPECT_EQ(transient->ctcFile.minor, 21);
    EXPECT_TRUE(transient->ctwL1File.path.isEmpty());
    EXPECT_TRUE(transient->ctwNFile.path.isEmpty());
    EXPECT_EQ(transient->triggerChannel, NxTransientCaptureParamsStruct::NO_CHANNEL) << "the extractor reads it";
    EXPECT_EQ(c->getError(), CampaignNoError);
}

TEST_F(NxCampaignReaderTransientTest, ACaptureWalkFilesTheChosenCapturesCurvesAndNotItsCaptureFileAgain)
{
    recordCaptures();
    ASSERT_TRUE(listWalk());
    ASSERT_TRUE(campaignWalk());
    NxCampaignTransient* c = campaign();
    ASSERT_NE(c, nullptr);
    // A capture file taken in once is not asked for again: a new header on the card stays unseen.
    cardFile(folder + "0002/Measurements.ctc",
             captureFile(".ctc",
                         transientCaptureRecord(NxConf::DISTRIBUTION_3P_5W, 1, NxConf::GT_TransCharacV1,
                                                NxConf::GT_TransNbV1, 6 * SECOND, 6 * SECOND),
                         1, 1, 30));
    c->setReadCurvesFiles(true);
    c->setChoosedIndexCapture(1);
    ASSERT_TRUE(walk(c->captureDirPathFromIndex(1), 1, false, true));
    EXPECT_EQ(errors, 0);
    NxTransientCaptureParamsStruct const* transient = c->getTransientCampaignParams().captures[1];
    EXPECT_EQ(transient->ctcFile.minor, 21) << "not read again";
    for (NxTransientBinFileDesc const* f :
         {&transient->ctwL1File, &transient->ctwL2File, &transient->ctwL3File, &transient->ctwNFile}) {
        EXPECT_FALSE(f->path.isEmpty());
        EXPECT_EQ(f->payloadNumber, 1u) << f->path.toStdString();
        EXPECT_EQ(f->marks & NxTransientBinFileDesc::MARK_HEADER, NxTransientBinFileDesc::MARK_HEADER);
    }
    EXPECT_EQ(transient->ctwL1File.payloadSize, 120502u);
    EXPECT_TRUE(c->getTransientCampaignParams().captures[0]->stwFile.path.isEmpty()) << "another capture";
}

TEST_F(NxCampaignReaderTransientTest, AConfigurationWithoutItsDateTimeSectionKeepsTheOthers)
{
    folder = recordCampaign(tc_c_readerTransientDir, NxConf::DISTRIBUTION_SPLIT_4W, true);
    QJsonObject tsup = configurationDocument(NxConf::DISTRIBUTION_SPLIT_4W);
    ASSERT_TRUE(tsup.contains("DateTime"));
    tsup.remove("DateTime");
    cardFile(folder + "SURGE01.tsup", json(tsup));
    ASSERT_TRUE(listWalk());
    NxCampaignTransient* c = campaign();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getError(), CampaignContentError);
    EXPECT_EQ(c->distributionSystem(), NxConf::DISTRIBUTION_SPLIT_4W);
    EXPECT_EQ(c->nominalFreq(), NxConf::NOMINAL_FREQ_60HZ);
    EXPECT_FLOAT_EQ(c->thresholdU(2), 202.0f);
    EXPECT_FLOAT_EQ(c->thresholdA(3), 4.0f);
    EXPECT_EQ(c->timeZone(), "(GMT) Coordinated Universal Time") << "unchanged";
}

TEST_F(NxCampaignReaderTransientTest, ACampaignWithOnlyItsStartFileIsStillRecording)
{
    folder = recordCampaign(tc_c_readerTransientDir, NxConf::DISTRIBUTION_3P_4W, false);
    cardFile(folder + "0001/Measurements.ctc",
             captureFile(".ctc",
                         transientCaptureRecord(NxConf::DISTRIBUTION_3P_4W, 16, NxConf::GT_TransCharacA1,
                                                NxConf::GT_TransNbA1, 6 * SECOND, 6 * SECOND),
                         0xFFFFFFFFu));
    ASSERT_TRUE(listWalk());
    ASSERT_TRUE(campaignWalk());
    NxCampaignTransient* c = campaign();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->state(), CampaignInProgress);
    EXPECT_TRUE(c->valid());
    EXPECT_EQ(c->getError(), CampaignNoError);
    ASSERT_EQ(c->getTransientCampaignParams().captures.size(), 1);
    EXPECT_EQ(c->getTransientCampaignParams().captures[0]->ctcFile.payloadNumber, 0xFFFFFFFFu) << "still open";
}

TEST_F(NxCampaignReaderTransientTest, ARemovedCaptureFolderDropsThatCaptureOnly)
{
    recordCaptures();
    cardFile(folder + "0003/Measurements.ctc",
             captureFile(".ctc", transientCaptureRecord(NxConf::DISTRIBUTION_3P_5W, 2, NxConf::GT_TransCharacV2,
                                                        NxConf::GT_TransNbV2, 7 * SECOND, 7 * SECOND)));
    ASSERT_TRUE(listWalk());
    ASSERT_TRUE(campaignWalk());
    NxCampaignTransient* c = campaign();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->getTransientCampaignParams().captures.size(), 3);
    const QString capture = c->captureDirPathFromIndex(1);
    ASSERT_TRUE(capture.endsWith("/0002"));
    statuses.clear();
    reader->startRemoving(capture);
    ASSERT_TRUE(waitFor([&] { return !statuses.isEmpty(); }));
    EXPECT_FALSE(QDir(capturePath("0002")).exists());
    ASSERT_EQ(reader->getCampaignCount(), 1);
    QVector<NxTransientCaptureParamsStruct*> const& captures = c->getTransientCampaignParams().captures;
    ASSERT_EQ(captures.size(), 2);
    EXPECT_EQ(captures[0]->number, 1);
    EXPECT_EQ(captures[1]->number, 3);

    reader->removeCaptureFromPath(c->directory() + "/0003/");
    EXPECT_EQ(captures.size(), 1) << "a trailing slash names the same folder";
    reader->removeCaptureFromPath(c->directory() + "/0007");
    reader->removeCaptureFromPath("/elsewhere/0001");
    EXPECT_EQ(captures.size(), 1);

    // A folder that is not a capture folder: the campaign it lies in goes.
    reader->manageNewDirRemoved(c->directory() + "/extra");
    EXPECT_EQ(reader->getCampaignCount(), 0);
}

TEST_F(NxCampaignReaderTransientTest, AStateFileThatCannotBeDecodedLeavesTheCampaignInvalid)
{
    folder = recordCampaign(tc_c_readerTransientDir, NxConf::DISTRIBUTION_3P_5W, true);
    // Whichever the walk finds first, neither state file makes it valid.
    cardFile(folder + "SURGE01_stop.tss", "{\"Name\": 5");
    cardFile(folder + "SURGE01_start.tss", "[1, 2]");
    cardFile(folder + "0001/Measurements.ctc",
             captureFile(".ctc", transientCaptureRecord(NxConf::DISTRIBUTION_3P_5W, 1, NxConf::GT_TransCharacV1,
                                                        NxConf::GT_TransNbV1, 6 * SECOND, 6 * SECOND)));
    ASSERT_TRUE(listWalk());
    NxCampaignTransient* c = campaign();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->valid());
    EXPECT_EQ(c->getError(), CampaignContentError);
    // While invalid every header delivered is taken in again.
    errors = 0;
    ASSERT_TRUE(campaignWalk());
    NxTransientCaptureParamsStruct* capture = c->getTransientCampaignParams().captures.value(0);
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->ctcFile.payloadSize, 1208u);
    EXPECT_EQ(capture->ctcFile.marks & NxTransientBinFileDesc::MARK_HEADER, 0);
}
