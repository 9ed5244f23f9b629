/*
 * Checks how the inrush reader turns the paths and documents it is told about into campaigns.
 * Three of the tests write JSON documents to the test card, then call the reader through
 * announce() as a folder walk would, and wait until parsing ends before they look at the campaign.
 * The order of the names given to announce() matters, because a start document is treated
 * differently before and after a stop document. The last test parses nothing and asks the reader
 * directly how much of a file it wants.
 */
#include "Campaign/Inrush/nxcampaigninrush.h"
#include "Campaign/Inrush/nxcampaignreaderinrush.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfinrush.h"
#include "Configuration/Sections/nxconfnominal.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/Serializers/nxconfinrushserializer.h"
#include "Configuration/nxconfiguration.h"
#include "nxinrushcardfixture.h"

#include <gtest/gtest.h>

using namespace NxCamp;

namespace {

const QString tc_c_readerInrushDir = QStringLiteral("6103/Inrush/2024-03-05_14h07m10+00h00");
const QString tc_c_readerInrushOther = QStringLiteral("6103/Inrush/2024-03-06_09h00m00+00h00");
// 2024-03-05 14:07:10 UTC.
constexpr unsigned tc_c_readerInrushStart = 1709647630u;

class NxCampaignReaderInrushTest : public NxTest::InrushCardTest {
protected:
    void SetUp() override
    {
        InrushCardTest::SetUp();
        // A fresh configuration replaces the shared one, so settings changed by one test do not
        // reach the next.
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        parser = std::make_unique<NxCampaignParser>(m_root.host("/tmp/SD"));
        remover = std::make_unique<NxCampaignRemover>();
        reader = std::make_unique<NxCampaignReaderInrush>(parser.get(), remover.get());
    }
    void TearDown() override
    {
        // The reader was given raw pointers to the parser and the remover, so it goes first, while
        // both still exist.
        reader.reset();
        remover.reset();
        parser.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        InrushCardTest::TearDown();
    }
    // Builds a start or a stop document from the same programme. The programmed end is one hour
    // after the start, 15:07:10 UTC; a stopped programme also gets a real end ten minutes in,
    // 14:17:10, and a manual stop type.
    static QByteArray stateDocument(QString const& name, bool stopped)
    {
        NxConf::NxConfProgInrush programme;
        programme.setName(name);
        programme.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(tc_c_readerInrushStart, 0)));
        programme.setStopProgrammed(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(tc_c_readerInrushStart + 3600, 0)));
        if (stopped) {
            programme.setStop(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(tc_c_readerInrushStart + 600, 0)));
            programme.setStopType(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
        }
        programme.setWaveform(true);
        QJsonObject o;
        programme.write(o);
        return json(o);
    }
    // The walk's announcement of a campaign folder, then of its files in the order given.
    void announce(QString const& dir, QStringList const& files)
    {
        // The folder comes before its files, as in a real walk. A failed wait below returns from
        // this helper but not from the calling test, which goes on to its own checks.
        reader->onNewDirDiscover(sd(dir));
        for (QString const& f : files) {
            const QString path = sd(dir + "/" + f);
            reader->onNewFileDiscover(path);
            reader->onNewJsonFileReading(path);
            reader->onNewBinaryFileReading(path);
        }
        ASSERT_TRUE(waitFor([&] { return !reader->isParsing(); }));
    }
    NxCampaignInrush* campaign(int i = 0) const { return qobject_cast<NxCampaignInrush*>(reader->getCampaign(i)); }

    std::unique_ptr<NxCampaignParser> parser;
    std::unique_ptr<NxCampaignRemover> remover;
    std::unique_ptr<NxCampaignReaderInrush> reader;
};

} // namespace

// Runs the same folder through different announcement orders. In the third case the start document
// is not JSON, and reading it would give the content error of the fourth case; no error there
// proves that a start announced after a stop is skipped.
TEST_F(NxCampaignReaderInrushTest, StateFilesDecideStateAndValidity)
{
    struct Case {
        char const* what;
        QStringList files;
        bool valid;
        NxCampaignState state;
        NxCampaignErr error;
    };
    cardFile(tc_c_readerInrushDir + "/I_start.iss", stateDocument("STARTED", false));
    cardFile(tc_c_readerInrushDir + "/I_stop.iss", stateDocument("STOPPED", true));
    // A start document that cannot be decoded shows whether it was read at all.
    cardFile(tc_c_readerInrushDir + "/B_start.iss", "not json");
    for (Case const& k : {Case{"start alone", {"I_start.iss"}, true, CampaignInProgress, CampaignNoError},
                          Case{"start, then stop", {"I_start.iss", "I_stop.iss"}, true, CampaignStopped, CampaignNoError},
                          Case{"stop, then start", {"I_stop.iss", "B_start.iss"}, true, CampaignStopped, CampaignNoError},
                          Case{"start that cannot be read", {"B_start.iss"}, false, CampaignStopped,
                               CampaignContentError}}) {
        SCOPED_TRACE(k.what);
        // Without the flush the campaign of the previous case would still be listed, with the
        // state and error it had.
        reader->flushCampaigns();
        announce(tc_c_readerInrushDir, k.files);
        ASSERT_EQ(reader->getCampaignCount(), 1);
        NxCampaignInrush* c = campaign();
        EXPECT_EQ(c->valid(), k.valid);
        EXPECT_EQ(c->getError(), k.error);
        // An invalid campaign has no state worth comparing, so the CampaignStopped in the last
        // table row is a filler that is not checked.
        if (k.valid) {
            EXPECT_EQ(c->state(), k.state);
            EXPECT_TRUE(c->waveformRecorded());
            EXPECT_EQ(c->start().toSecsSinceEpoch(), qint64(tc_c_readerInrushStart));
        }
    }
}

TEST_F(NxCampaignReaderInrushTest, FilesGoToTheirCampaignAndCapture)
{
    cardFile(tc_c_readerInrushDir + "/I.icdd", json(descriptor(rmsLayout)));
    cardFile(tc_c_readerInrushDir + "/I.icwd", json(descriptor(waveLayout)));
    // The capture files are announced but not written to the card: captures come from the paths
    // alone. Capture 7 is announced before 2 and twice, yet the list holds two entries in number
    // order.
    announce(tc_c_readerInrushDir, {"I.icdd", "I.icwd", "0007/RMS.icd", "0007/L1.icw", "0002/RMS.icd", "I.txt"});
    announce(tc_c_readerInrushOther, {"0003/RMS.icd"});
    NxCampaignInrush* c = campaign();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->captureListSize(), 2) << "descriptors make no capture";
    EXPECT_EQ(c->getCaptureNumber(0), 2);
    EXPECT_EQ(c->getCaptureNumber(1), 7);
    // The second argument is a position in the list, not a capture number: position 1 is capture
    // 7.
    EXPECT_EQ(c->icwFilePathName(0, 1), sd(tc_c_readerInrushDir + "/0007/L1.icw"));
    EXPECT_TRUE(c->rmsJsonStatus());
    EXPECT_TRUE(c->waveJsonStatus());
    int utc = -1;
    rmsLayout.getOffset(NxConf::NxGlobalType(NxConf::GT_Utc0_5c), &utc);
    EXPECT_EQ(c->rmsUtcOffset(0), utc);
    // RMS records lie 192 bytes apart, so the time of record 3 is 576 bytes after that of record
    // 0.
    EXPECT_EQ(c->rmsUtcOffset(3), utc + 3 * 192);
    waveLayout.getOffset(NxConf::NxGlobalType(NxConf::GT_LxUtcSamples), &utc);
    EXPECT_EQ(c->waveUtcSamplesOffset(), utc);
    EXPECT_EQ(c->getError(), CampaignNoError);

    // Removing capture folder 0003 of the second campaign leaves the first one's alone.
    announce(tc_c_readerInrushDir, {"0003/RMS.icd"});
    // Announcing a known folder again adds to the existing campaign, which now holds captures 2, 3
    // and 7. Both campaigns have a capture 3, so removal has to match the campaign folder as well
    // as the number.
    ASSERT_EQ(c->captureListSize(), 3);
    reader->onNewDirRemoved(sd(tc_c_readerInrushOther + "/0003"));
    EXPECT_EQ(c->captureListSize(), 3);
    EXPECT_EQ(campaign(1)->captureListSize(), 0);
    // Capture 2 exists in the first campaign, so a match on the number alone would wrongly shorten
    // its list.
    reader->onNewDirRemoved(sd("6103/Inrush/2024-03-07_09h00m00+00h00/0002"));
    EXPECT_EQ(c->captureListSize(), 3) << "a campaign the list does not hold";
    // Removing the campaign folder itself drops the whole campaign. The other one moves to index
    // 0, and c is not used from here on.
    reader->onNewDirRemoved(sd(tc_c_readerInrushDir));
    ASSERT_EQ(reader->getCampaignCount(), 1);
    EXPECT_EQ(campaign(0)->reference(), "2024-03-06_09h00m00+00h00");
}

TEST_F(NxCampaignReaderInrushTest, ConfigurationKeepsWhatItReadBeforeAMissingSection)
{
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        conf->hookUp(false)->setDistributionSystem(NxConf::DISTRIBUTION_3P_3W);
        conf->nominal(false)->setNominalFreq(NxConf::NOMINAL_FREQ_60HZ);
        conf->inrush(false)->setThreshold(20, NxConf::MEASUREMENT_UNIT_A);
        conf->inrush(false)->setCurrentFilter(NxConf::CURRENT_FILTER_A3);
    }
    QJsonObject whole;
    NxConf::NxConfInrushSerializer().write(whole);
    QJsonObject cut = whole;
    ASSERT_TRUE(cut.contains(NxConf::NxConfSerializer::SENSORS_RATIOS));
    // The cut document is the whole one less a single section. The distribution system is read
    // before the gap and survives; frequency, filter and threshold come after it and keep their
    // initial values of 50 Hz, A1 and 0.
    cut.remove(NxConf::NxConfSerializer::SENSORS_RATIOS);
    cardFile(tc_c_readerInrushDir + "/I.isup", json(cut));
    cardFile(tc_c_readerInrushOther + "/I.isup", json(whole));
    announce(tc_c_readerInrushDir, {"I.isup"});
    announce(tc_c_readerInrushOther, {"I.isup"});

    NxCampaignInrush* c = campaign(0);
    EXPECT_EQ(c->distributionSystem(), NxConf::DISTRIBUTION_3P_3W);
    EXPECT_EQ(c->nominalFrequency(), NxConf::NOMINAL_FREQ_50HZ);
    EXPECT_EQ(c->currentFilter(), NxConf::CURRENT_FILTER_A1);
    unsigned short value = 0;
    NxConf::NxMeasurementUnit unit;
    c->threshold(value, unit);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(c->getError(), CampaignContentError);

    NxCampaignInrush* whole2 = campaign(1);
    EXPECT_EQ(whole2->nominalFrequency(), NxConf::NOMINAL_FREQ_60HZ);
    EXPECT_EQ(whole2->currentFilter(), NxConf::CURRENT_FILTER_A3);
    whole2->threshold(value, unit);
    EXPECT_EQ(value, 20);
    EXPECT_EQ(unit, NxConf::MEASUREMENT_UNIT_A);
    EXPECT_EQ(whole2->getError(), CampaignNoError);
}

// Calls the open and read handlers by hand, without the parser. A binary file is asked for its
// first 16 bytes and the next call ends the reading, while a JSON file gets the largest 32-bit
// size, which sets no practical limit.
TEST_F(NxCampaignReaderInrushTest, BinaryFilesAreAskedForTheirHeaderOnly)
{
    NxFileReader binary(BinaryFile, sd(tc_c_readerInrushDir + "/0001/RMS.icd"));
    const NxReadIterator open = reader->manageFileOpen(&binary);
    EXPECT_TRUE(open.read);
    EXPECT_EQ(open.offset, 0u);
    EXPECT_EQ(open.size, 16u);
    EXPECT_FALSE(reader->manageFileRead(&binary).read);
    NxFileReader document(JsonFile, sd(tc_c_readerInrushDir + "/I.isup"));
    EXPECT_EQ(reader->manageFileOpen(&document).size, 0xFFFFFFFFu);
}
