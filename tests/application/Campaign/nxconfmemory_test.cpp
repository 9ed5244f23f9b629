/*
 * Checks the lists behind the memory pages: the user profiles inside the instrument, the campaign
 * folders of a card or USB stick, and pages of campaigns taken from a reader. They share one item
 * list, addressed by index, with a selection on top. Whether an item can be selected is only
 * worked out when evaluateSelectableItems is called, so a change of folders or of the current
 * profile shows after that call.
 */
#include "Campaign/Screenshot/nxcampaignreaderscreenshot.h"
#include "Campaign/Screenshot/nxcampaignscreenshot.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Configuration/Sections/nxconfmemory.h"
#include "Configuration/Sections/nxconfmemoryinternal.h"
#include "Configuration/Sections/nxconfmemorymedia.h"
#include "Configuration/nxconfiguration.h"
#include "nxtestroot.h"

#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace NxConf;

TEST(NxConfMemory, ItemsBeyondTheList)
{
    NxConfMemoryInternal s;
    ASSERT_EQ(s.count(), 3);
    // An index past the end gives a default item instead of failing. That item reads as
    // selectable, so the flag alone does not prove that an item exists.
    const NxMemoryItem empty = s.itemAt(10);
    EXPECT_TRUE(empty.name.isEmpty());
    EXPECT_TRUE(empty.path.isEmpty());
    EXPECT_TRUE(empty.selectable);
    EXPECT_FALSE(empty.selected);
    EXPECT_EQ(empty.campaignType, NxCamp::CAMPAIGN_NONE);
    EXPECT_FALSE(s.isSelected(200));
    s.renameItem(3, "ignored");
    EXPECT_EQ(s.itemAt(2).name, "USER3");
    EXPECT_EQ(s.itemAt(2).path, "/tmp/User_part/user3_profile/Profile.up");
}

TEST(NxConfMemory, SelectionAndActiveItem)
{
    // Must come before the spy is built: QSignalSpy stores the arguments as variants and has to
    // know the type under the name used in the signal.
    qRegisterMetaType<int8_t>("int8_t"); // as the application registers it
    NxConfMemoryMedia s(STORAGE_SD, "6103");
    QSignalSpy spy(&s, &NxConfMemory::setSelectedSignal);
    EXPECT_FALSE(s.setSelected(6, true));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(s.setSelected(2, true)) << "not selectable, still selected";
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<int8_t>(), 2);
    EXPECT_TRUE(spy.at(0).at(1).toBool());
    // The active item is the single selected one. With none or several selected the answer is -1:
    // items 1 and 4 together give -1, and dropping 1 leaves 4.
    EXPECT_EQ(s.getActiveItemId(), 2);
    s.unselectAll();
    EXPECT_EQ(s.getActiveItemId(), -1);
    s.setSelected(1, true);
    s.setSelected(4, true);
    EXPECT_EQ(s.getCountOfSelectedItems(), 2);
    EXPECT_EQ(s.getActiveItemId(), -1);
    s.setSelected(1, false);
    EXPECT_EQ(s.getActiveItemId(), 4);
}

TEST(NxConfMemory, MediaFolders)
{
    NxConfMemoryMedia usb(STORAGE_USB, "6107");
    // The order is part of the check: the index of an item decides its folder and its campaign
    // type.
    const char* folders[] = {"Photograph", "Trend", "Alarm", "Transient", "Inrush", "Monitoring"};
    const NxCamp::NxCampaignType types[] = {NxCamp::CAMPAIGN_SNAPSHOTS, NxCamp::CAMPAIGN_TREND,
                                            NxCamp::CAMPAIGN_ALARM,     NxCamp::CAMPAIGN_TRANSIENT,
                                            NxCamp::CAMPAIGN_INRUSH,    NxCamp::CAMPAIGN_MONITORING};
    ASSERT_EQ(usb.count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(usb.itemAt(uint8_t(i)).path, QString("/tmp/USB/6107/") + folders[i]);
        EXPECT_EQ(usb.itemAt(uint8_t(i)).campaignType, types[i]);
        EXPECT_FALSE(usb.itemAt(uint8_t(i)).selectable);
    }
    EXPECT_EQ(usb.itemAt(4).name, "Inrush current captures");
    EXPECT_EQ(NxConfMemoryMedia(STORAGE_SD, "6101").itemAt(0).path, "/tmp/SD/6101/Photograph");
}

TEST(NxConfMemory, MediaItemsFollowTheirFolders)
{
    NxTest::InstrumentRoot root;
    root.makeDir("/tmp/SD/6103/Trend");
    root.makeDir("/tmp/SD/6103/Monitoring");
    NxConfMemoryMedia s(STORAGE_SD, "6103");
    // Item 0 has no folder and item 1 has one. Both can be selected beforehand; the evaluation
    // then drops only the selection of item 0.
    s.setSelected(0, true);
    s.setSelected(1, true);
    s.evaluateSelectableItems();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(s.itemAt(uint8_t(i)).selectable, i == 1 || i == 5) << i;
    EXPECT_FALSE(s.isSelected(0)) << "its folder does not exist";
    EXPECT_TRUE(s.isSelected(1));

    // The card is removed.
    ASSERT_TRUE(QDir(root.host("/tmp/SD")).removeRecursively());
    s.evaluateSelectableItems();
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(s.itemAt(uint8_t(i)).selectable) << i;
        EXPECT_FALSE(s.isSelected(uint8_t(i))) << i;
    }
}

TEST(NxConfMemory, CurrentProfileIsNeverSelectable)
{
    NxConfMemoryInternal s;
    for (uint8_t i = 0; i < 3; ++i)
        s.setSelected(i, true);
    // Index 1 is the second profile. Becoming the current one costs it both its selectable flag
    // and the selection made above, while the other two keep theirs.
    s.setCurrentUser(PROFILE_USER2);
    s.evaluateSelectableItems();
    EXPECT_TRUE(s.itemAt(0).selectable);
    EXPECT_FALSE(s.itemAt(1).selectable);
    EXPECT_TRUE(s.itemAt(2).selectable);
    EXPECT_FALSE(s.isSelected(1));
    EXPECT_TRUE(s.isSelected(0));
    EXPECT_TRUE(s.isSelected(2));

    // Declared first and assigned afterwards, so that the assignment operator runs and not the
    // copy constructor.
    NxConfMemoryInternal other;
    other = s;
    EXPECT_EQ(other.currentUser(), PROFILE_USER1) << "assignment copies the items only";
    EXPECT_FALSE(other.itemAt(1).selectable);
}

TEST(NxConfMemory, CampaignPages)
{
    NxCamp::NxCampaignParser parser(QStringLiteral("/tmp/SD"));
    NxCamp::NxCampaignRemover remover;
    NxCamp::NxCampaignReaderScreenshot reader(&parser, &remover);
    // Thirteen campaigns at six to a page give pages of 6, 6 and 1. Page 3 and page -1 lie outside
    // and come back empty, where itemAt(0) yields the default item with its empty name.
    for (int i = 0; i < 13; ++i) {
        const QString name = QString("2024-03-05_14h%1m00s+00h00").arg(i, 2, 10, QLatin1Char('0'));
        reader.addCampaignInList(new NxCamp::NxCampaignScreenshot(), name, "/tmp/SD/6103/Photograph/" + name);
    }
    NxConfMemory s;
    const struct {
        short page;
        int count;
        const char* first;
    } cases[] = {{0, 6, "2024-03-05_14h00m00s+00h00"},
                 {1, 6, "2024-03-05_14h06m00s+00h00"},
                 {2, 1, "2024-03-05_14h12m00s+00h00"},
                 {3, 0, ""},
                 {-1, 0, ""}};
    for (const auto& c : cases) {
        s.fillPageFromReader(&reader, c.page);
        EXPECT_EQ(s.count(), c.count) << c.page;
        EXPECT_EQ(s.itemAt(0).name, c.first) << c.page;
        if (c.count) {
            EXPECT_TRUE(s.itemAt(0).selectable);
            // The first item of a page is campaign page * 6, so page 2 starts at campaign 12.
            EXPECT_EQ(s.itemAt(0).path, reader.getCampaign(c.page * 6)->directory());
        }
    }
    s.fillPageFromReader(nullptr, 0);
    EXPECT_EQ(s.count(), 0);
}

TEST(NxConfMemory, MediaPagesUseTheLiveInstrumentModel)
{
    NxConfiguration conf;
    ASSERT_EQ(conf.memoryCard(false)->itemAt(1).path, "/tmp/SD/6103/Trend");
    // The identity learns the instrument's model after the root was built.
    conf.ssi(false)->setInstrumentModel(0x6107);
    // The model number is written as its hexadecimal digits, 0x6107 becoming 6107. The paths must
    // follow a model set after construction, so they cannot be fixed when the lists are built.
    EXPECT_EQ(conf.memoryCard(false)->itemAt(1).path, "/tmp/SD/6107/Trend");
    EXPECT_EQ(conf.usbMemory(false)->itemAt(5).path, "/tmp/USB/6107/Monitoring");
    EXPECT_EQ(conf.usbMemory(false)->modelCode(), "6107");

    NxConfiguration other;
    // Here the whole identity section is replaced by assignment instead of through its setter, and
    // the paths must follow that as well.
    NxConfSsi identity;
    identity.setInstrumentModel(0x6101);
    *other.ssi(false) = identity;
    EXPECT_EQ(other.memoryCard(false)->itemAt(0).path, "/tmp/SD/6101/Photograph");
}
