/*
 * Checks the state and naming rules of a campaign without touching the card: the values a new one
 * starts with, how a capture number and a date folder are read out of a path, and how a screenshot
 * campaign keeps its list of pictures. The path tests are tables of inputs and results, so a rule
 * is changed by changing its rows.
 */
#include "Campaign/Screenshot/nxcampaignscreenshot.h"
#include "Campaign/nxcampaign.h"

#include <gtest/gtest.h>

using namespace NxCamp;

TEST(NxCampaign, NewCampaignDefaults)
{
    NxCampaignScreenshot c;
    EXPECT_EQ(c.name(), QStringLiteral("---"));
    EXPECT_EQ(c.timeZone(), QStringLiteral("(GMT) Coordinated Universal Time"));
    EXPECT_EQ(c.abort().value(), NxConf::STOP_TYPE_DATE_REACHED);
    EXPECT_EQ(c.startTimeType().value(), NxConf::TIME_SYNCHRO_SRC_MANUAL);
    EXPECT_EQ(c.startTimeSync().value(), NxConf::TIME_SYNCHRO_STATE_UNSYNCHRONIZED);
    EXPECT_EQ(c.state(), CampaignStopped);
    EXPECT_FALSE(c.valid());
    EXPECT_EQ(c.getError(), CampaignNoError);
    EXPECT_EQ(c.firstUTC().seconds, Nx::ERROR_TIME.seconds) << "the error time";
    EXPECT_EQ(c.lastUTC().nanoseconds, Nx::ERROR_TIME.nanoseconds);
    // The order matters: the state is set to in progress first, so that the stop type is seen to
    // override it.
    c.setState(CampaignInProgress);
    c.setAbort(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
    EXPECT_EQ(c.state(), CampaignStopped) << "knowing the stop type means stopped";
}

TEST(NxCampaign, CaptureNumber)
{
    // The number comes from a component of exactly four digits that is either the last one or the
    // parent of the last one. Trailing and doubled slashes are skipped, a fifth digit or a letter
    // gives -1, and so does a folder level between the number and the file.
    const struct {
        const char* path;
        short number;
    } cases[] = {
        {"/tmp/SD/6103/Inrush/2024-03-05_14h30m12s+01h00/0012", 12},
        {"/tmp/SD/6103/Inrush/2024-03-05_14h30m12s+01h00/0012/x.icd", 12},
        {"/tmp/SD/6103/Inrush/2024-03-05_14h30m12s+01h00/12345", -1},
        {"/tmp/SD/6103/Inrush/2024-03-05_14h30m12s+01h00/012", -1},
        {"/tmp/SD/6103/Inrush/2024-03-05_14h30m12s+01h00/00a1", -1},
        {"/tmp/SD/6103/Inrush/2024-03-05_14h30m12s+01h00", -1},
        {"", -1},
        {"/tmp/SD/6103/Inrush/c/0012//", 12},
        {"/tmp/SD/6103/Inrush/c/0012//x.icd", 12},
        {"/tmp/SD/6103/Inrush/c/9999/x.icd/", 9999},
        {"0007", 7},
        {"0007/x.icd", 7},
        {"/tmp/SD/6103/Inrush/c/0012/x.y.icd", 12},
        {"/tmp/SD/6103/Inrush/c/00.1/x.icd", -1},
        {"/tmp/SD/6103/Inrush/c/0012/sub/x.icd", -1},
        {"x.icd", -1},
        {"///", -1},
    };
    for (auto const& c : cases)
        EXPECT_EQ(NxCampaign::captureNumber(QString::fromLatin1(c.path)), c.number) << c.path;
}

TEST(NxCampaign, DirectoryNamePattern)
{
    EXPECT_EQ(DIR_NAME_PATTERN.size(), 83);
    // The leftmost match wins when a path holds two dates, text after the match is allowed, and no
    // match gives an empty string.
    const struct {
        const char* path;
        const char* match;
    } cases[] = {
        {"/a/2024-03-05_14h30m12s+01h00", "2024-03-05_14h30m12s+01h00"},
        {"/a/2024-03-05_14h30m12s123-05h30/b", "2024-03-05_14h30m12s123-05h30"},
        {"/a/2024-03-05_14h30m12s+01h00/2024-03-06_00h00m00s+00h00/x", "2024-03-05_14h30m12s+01h00"},
        {"/a/2024-03-05_14h30m12s+01h00_old", "2024-03-05_14h30m12s+01h00"},
        {"/a/Photograph", ""},
    };
    for (auto const& c : cases)
        EXPECT_EQ(firstMatch(QString::fromLatin1(c.path)), QString::fromLatin1(c.match)) << c.path;
    // Asked again of the same path, of the next one, and of the same path by another pattern.
    for (auto const& c : cases) {
        const QString path = QString::fromLatin1(c.path);
        EXPECT_EQ(firstMatch(path), QString::fromLatin1(c.match)) << c.path;
        EXPECT_EQ(firstMatch(path), QString::fromLatin1(c.match)) << c.path;
        // Another pattern is asked between two equal questions: an answer remembered by path alone
        // would return the wrong text here or in the next line.
        EXPECT_EQ(firstMatch(path, QStringLiteral("[0-9]{2}h")), path.contains(QLatin1String("14h")) ? "14h" : "")
            << c.path;
        EXPECT_EQ(firstMatch(path), QString::fromLatin1(c.match)) << c.path;
    }
}

TEST(NxCampaignScreenshot, PicturesStayInPathOrder)
{
    NxCampaignScreenshot set;
    // Given out of order and with one path repeated, to show that the list sorts and drops
    // duplicates.
    for (const char* p : {"/d/b.png", "/d/a.png", "/d/c.png", "/d/a.png"})
        set.addPngFilePath(QString::fromLatin1(p));
    ASSERT_EQ(set.count(), 3) << "a path is listed once";
    EXPECT_EQ(set[0], QStringLiteral("/d/a.png"));
    EXPECT_EQ(set[1], QStringLiteral("/d/b.png"));
    EXPECT_EQ(set[2], QStringLiteral("/d/c.png"));
    // Reading past either end gives an empty string, and removing an index that does not exist
    // leaves the list as it is.
    EXPECT_EQ(set[3], QString());
    EXPECT_EQ(set[-1], QString());
    set.removePngFilePath(7);
    EXPECT_EQ(set.count(), 3);
    // The index counts in sorted order, so 1 removes b.png although it was added first.
    set.removePngFilePath(1);
    EXPECT_EQ(set.pngFileList(), (QVector<QString>{"/d/a.png", "/d/c.png"}));

    set.checkDataFilesPath();
    EXPECT_EQ(set.getError(), CampaignNoError);
    set.flushData();
    EXPECT_EQ(set.count(), 0);
    // The same check gives an error once the list is empty. The property check that follows
    // replaces that error with its own.
    set.checkDataFilesPath();
    EXPECT_EQ(set.getError(), CampaignDataFilesMissing);
    set.checkPropertyFilesPath();
    EXPECT_EQ(set.getError(), CampaignPropertyFilesMissing);
}
