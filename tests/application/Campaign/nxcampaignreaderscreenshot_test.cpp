#include "Campaign/Screenshot/nxcampaignreaderscreenshot.h"
#include "Campaign/Screenshot/nxcampaignscreenshot.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/nxconfiguration.h"
#include "nxcampaigntestfixture.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace NxCamp;

namespace {

const QString PHOTO_ZONE = QStringLiteral("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris");

// The date-time section of a user profile, in the given zone.
QByteArray screenshotProfile(QString const& zone, bool daylightSaving)
{
    NxConf::NxConfDateTime dt;
    dt.setTimeZone(zone);
    dt.setDaylightSavingTime(daylightSaving);
    QJsonObject section;
    dt.write(section);
    QJsonObject doc;
    doc.insert(QStringLiteral("DateTime"), section);
    return QJsonDocument(doc).toJson();
}

class NxCampaignReaderScreenshotTest : public NxTest::CampaignTest {
protected:
    void SetUp() override
    {
        CampaignTest::SetUp();
        // The saved profiles are read over the instrument's own settings.
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        parser = std::make_unique<NxCampaignParser>(m_root.host("/tmp/SD"));
        remover = std::make_unique<NxCampaignRemover>();
        reader = std::make_unique<NxCampaignReaderScreenshot>(parser.get(), remover.get());
        QObject::connect(reader.get(), &NxCampaignReader::newDataStatus, [this](bool s) { statuses << s; });
        QObject::connect(reader.get(), &NxCampaignReader::parsingError, [this] { ++errors; });
    }
    void TearDown() override
    {
        reader.reset();
        remover.reset();
        parser.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        CampaignTest::TearDown();
    }
    // A set as the screenshot pipeline leaves it.
    void makeSet(QString const& name, QStringList const& pictures, QString const& type = "Trend", bool profile = true)
    {
        const QString dir = "6103/Photograph/" + name + "/";
        for (QString const& p : pictures)
            cardFile(dir + p, "png");
        cardFile(dir + type + ".icp", "AppName=");
        cardFile(dir + "Profile.ssi", "{}");
        if (profile)
            cardFile(dir + "Profile.up", screenshotProfile(PHOTO_ZONE, false));
    }
    bool scan(bool flush = true)
    {
        statuses.clear();
        if (!reader->startParsing("/6103/Photograph", 2, flush, true, false))
            return false;
        return waitFor([&] { return !statuses.isEmpty() && statuses.last() && !reader->isParsing(); });
    }
    NxCampaignScreenshot* set(int i) const { return qobject_cast<NxCampaignScreenshot*>(reader->getCampaign(i)); }

    std::unique_ptr<NxCampaignParser> parser;
    std::unique_ptr<NxCampaignRemover> remover;
    std::unique_ptr<NxCampaignReaderScreenshot> reader;
    QList<bool> statuses;
    int errors = 0;
};

} // namespace

TEST_F(NxCampaignReaderScreenshotTest, SetsInStartTimeOrderWithPicturesTypeAndLocalDate)
{
    makeSet("2024-03-06_10h00m00s0+01h00", {"b.png", "a.png", "c.png"});
    makeSet("2024-03-05_10h00m00s0+01h00", {"x.png"}, "Harmonic");
    makeSet("2024-03-07_10h00m00s0+01h00", {"y.png"});
    ASSERT_TRUE(scan());
    EXPECT_EQ(statuses.first(), false);
    ASSERT_EQ(reader->getCampaignCount(), 3);
    EXPECT_EQ(reader->getCampaignValidCount(), 3);
    EXPECT_EQ(set(0)->reference(), "2024-03-05_10h00m00s0+01h00");
    EXPECT_EQ(set(1)->reference(), "2024-03-06_10h00m00s0+01h00");
    EXPECT_EQ(set(2)->reference(), "2024-03-07_10h00m00s0+01h00");

    NxCampaignScreenshot* s = set(1);
    ASSERT_EQ(s->count(), 3);
    EXPECT_TRUE((*s)[0].endsWith("/a.png"));
    EXPECT_TRUE((*s)[1].endsWith("/b.png"));
    EXPECT_TRUE((*s)[2].endsWith("/c.png"));
    EXPECT_EQ(s->campaignRecordType(), "Trend");
    EXPECT_EQ(set(0)->campaignRecordType(), "Harmonic");
    EXPECT_EQ(s->state(), CampaignInProgress);
    EXPECT_TRUE(s->valid());
    EXPECT_EQ(s->timeZone(), PHOTO_ZONE);
    // The folder name is the local time of the zone saved with the set.
    EXPECT_EQ(s->campaignDateTime(), QDateTime(QDate(2024, 3, 6), QTime(9, 0, 0), Qt::UTC));
    EXPECT_EQ(reader->getCampaignDataCount(1), 3);
    EXPECT_EQ(reader->getCampaignData(1, 0), nullptr);
    EXPECT_EQ(errors, 0);
}

TEST_F(NxCampaignReaderScreenshotTest, AbortedSaveIsListedButNotValid)
{
    makeSet("2024-03-05_10h00m00s0+01h00", {"a.png"});
    makeSet("2024-03-06_10h00m00s0+01h00", {"a.png"}, "Trend", false);
    ASSERT_TRUE(scan());
    ASSERT_EQ(reader->getCampaignCount(), 2);
    EXPECT_EQ(reader->getCampaignValidCount(), 1);
    EXPECT_FALSE(set(1)->valid());
    EXPECT_TRUE(set(1)->campaignDateTime().isNull()) << "nothing read: no date";
}

TEST_F(NxCampaignReaderScreenshotTest, UnreadableProfileStillDatesTheSetInUtc)
{
    makeSet("2024-03-05_10h00m00s0+01h00", {"a.png"}, "Trend", false);
    cardFile("6103/Photograph/2024-03-05_10h00m00s0+01h00/Profile.up", "not json");
    ASSERT_TRUE(scan());
    ASSERT_EQ(reader->getCampaignCount(), 1);
    EXPECT_FALSE(set(0)->valid());
    EXPECT_EQ(set(0)->campaignDateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0), Qt::UTC));
}

// The saved profile's date-time section is read over the instrument's own: a setting the
// section leaves out (here the daylight-saving flag) is the instrument's.
TEST_F(NxCampaignReaderScreenshotTest, ProfileSectionIsMergedOverTheInstrumentsDateTime)
{
    Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->dateTime(false)->setDaylightSavingTime(true);
    QJsonObject doc = QJsonDocument::fromJson(screenshotProfile(PHOTO_ZONE, false)).object();
    QJsonObject section = doc.value(QStringLiteral("DateTime")).toObject();
    section.remove(QStringLiteral("DaylightSavingTime"));
    doc.insert(QStringLiteral("DateTime"), section);
    makeSet("2024-07-05_10h00m00s0+02h00", {"a.png"}, "Trend", false);
    cardFile("6103/Photograph/2024-07-05_10h00m00s0+02h00/Profile.up", QJsonDocument(doc).toJson());
    // A complete section keeps its own flag.
    makeSet("2024-07-06_10h00m00s0+01h00", {"a.png"});
    ASSERT_TRUE(scan());
    ASSERT_EQ(reader->getCampaignCount(), 2);
    ASSERT_TRUE(set(0)->valid());
    EXPECT_EQ(set(0)->timeZone(), PHOTO_ZONE);
    EXPECT_TRUE(set(0)->daylightSavingTime());
    EXPECT_EQ(set(0)->campaignDateTime(), QDateTime(QDate(2024, 7, 5), QTime(8, 0, 0), Qt::UTC));
    EXPECT_FALSE(set(1)->daylightSavingTime());
    EXPECT_EQ(set(1)->campaignDateTime(), QDateTime(QDate(2024, 7, 6), QTime(9, 0, 0), Qt::UTC));
}

TEST_F(NxCampaignReaderScreenshotTest, SecondWalkWithoutFlushAddsNothingTwiceAndRefusesWhileBusy)
{
    makeSet("2024-03-05_10h00m00s0+01h00", {"a.png"});
    ASSERT_TRUE(reader->startParsing("/6103/Photograph", 2, true, true, false));
    EXPECT_FALSE(reader->startParsing("/6103/Photograph", 2, true, true, false));
    ASSERT_TRUE(waitFor([&] { return !reader->isParsing(); }));
    ASSERT_TRUE(scan(false));
    EXPECT_EQ(reader->getCampaignCount(), 1);
    EXPECT_EQ(set(0)->count(), 1);
}

TEST_F(NxCampaignReaderScreenshotTest, RemovedDirectoryLeavesTheList)
{
    makeSet("2024-03-05_10h00m00s0+01h00", {"a.png"});
    makeSet("2024-03-06_10h00m00s0+01h00", {"a.png"});
    ASSERT_TRUE(scan());
    ASSERT_EQ(reader->getCampaignCount(), 2);
    statuses.clear();
    reader->startRemoving(set(0)->directory());
    ASSERT_TRUE(waitFor([&] { return reader->getCampaignCount() == 1; }));
    EXPECT_EQ(statuses, QList<bool>{true});
    EXPECT_EQ(set(0)->reference(), "2024-03-06_10h00m00s0+01h00");
}

TEST_F(NxCampaignReaderScreenshotTest, PathsFindTheirCampaign)
{
    makeSet("2024-03-05_10h00m00s0+01h00", {"a.png"});
    ASSERT_TRUE(scan());
    const QString dir = set(0)->directory();
    EXPECT_EQ(reader->getCampaignIndexFromPath(dir + "/a.png", DIR_NAME_PATTERN), 0);
    EXPECT_EQ(reader->getCampaignIndexFromPath("/x/2030-01-01_00h00m00s0+00h00/y", DIR_NAME_PATTERN), 1);
    EXPECT_EQ(reader->getCampaignIndexFromPath("/x/y", DIR_NAME_PATTERN), -1);
    EXPECT_EQ(reader->getCampaignFromPath(dir + "_old/f", DIR_NAME_PATTERN), set(0));
    reader->manageNewDirDiscover(dir + "_old");
    EXPECT_EQ(reader->getCampaignCount(), 1) << "a folder not ending with its match is no campaign";
}

TEST_F(NxCampaignReaderScreenshotTest, EqualInstantsKeepTheOrderFound)
{
    reader->addCampaignInList(new NxCampaignScreenshot(), "2024-03-05_10h00m00s0+01h00", "/a");
    reader->addCampaignInList(new NxCampaignScreenshot(), "2024-03-05_09h00m00s0+00h00", "/b");
    reader->addCampaignInList(new NxCampaignScreenshot(), "2024-03-05_08h00m00s0+00h00", "/c");
    ASSERT_EQ(reader->getCampaignCount(), 3);
    EXPECT_EQ(reader->getCampaign(0)->directory(), "/c");
    EXPECT_EQ(reader->getCampaign(1)->directory(), "/a");
    EXPECT_EQ(reader->getCampaign(2)->directory(), "/b");
}

TEST_F(NxCampaignReaderScreenshotTest, PicturesAreOpenedWhenDataFilesAreReadAndLinksAreNoPictures)
{
    makeSet("2024-03-05_10h00m00s0+01h00", {"a.png"});
    const QString png = sd("6103/Photograph/2024-03-05_10h00m00s0+01h00/a.png");
    ASSERT_TRUE(reader->startParsing("/6103/Photograph", 2, true, false, true));
    ASSERT_TRUE(waitFor([&] { return !reader->isParsing(); }));
    EXPECT_EQ(errors, 0) << "a readable picture is opened and closed";
    EXPECT_EQ(set(0)->getError(), CampaignNoError);
    EXPECT_EQ(set(0)->count(), 1);

    QFile::remove(png);
    ASSERT_TRUE(QFile::link(sd("nowhere.png"), png));
    ASSERT_TRUE(reader->startParsing("/6103/Photograph", 2, true, false, true));
    ASSERT_TRUE(waitFor([&] { return !reader->isParsing(); }));
    EXPECT_EQ(set(0)->count(), 0);
}
