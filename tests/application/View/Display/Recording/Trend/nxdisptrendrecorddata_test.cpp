// The trend record data screen on the real trend context and a campaign on the card: the
// four parameters in the campaign's own zone, the measures on the soft keys and their pages,
// the power-factor name, warning 1200 under the measure keys, the reader's progress; and the
// record-data base's blank keys and date-format redraw.
#include "../nxrecordlisttestsupport.h"
#include "Configuration/Sections/nxconfrtvalues.h"
#include "Context/Recording/nxcontexttrend.h"
#include "View/Display/Recording/Trend/nxdisptrendrecorddata.h"
#include "View/Widget/nxlineeditor.h"

#include <QSignalSpy>

namespace NxTrendRecordDataTest {

using NxView::NxDisp::NxDispTrendRecordData;

// Opens one campaign from the list and builds the data screen on it. Soft keys are checked by
// drawing a reference key with the expected text and comparing the images, together with the
// enabled state.
class NxDispTrendRecordDataTest : public NxRecordListTest::TrendCardFixture {
protected:
    // The base fixture does not know the type of the screen, so this override is how it gets the
    // screen freed.
    void releaseScreens() override { m_screen.reset(); }
    // One campaign of those quantities, opened from the list.
    void openCampaign(std::initializer_list<int> quantities)
    {
        // The campaign is written under the Eastern zone and read under UTC. A screen that used
        // the instrument's zone instead of the campaign's would then show times five hours off.
        setZone(QStringLiteral("(GMT-05:00) Eastern Time (US and Canada)"), false);
        putCampaign(START_S, START_S + 5400, QStringLiteral("PARAMS"), quantities);
        setZone(QStringLiteral("(GMT) Coordinated Universal Time"), false);
        ASSERT_NO_FATAL_FAILURE(scan());
        ASSERT_EQ(m_trend->recordList().size(), 1);
        m_trend->manageEnterKeyReleased();
        // Enter starts the reader, which works through the event loop. The record data is updated
        // only after it has finished, so the screen is built on a campaign that is completely
        // read.
        ASSERT_TRUE(NxTest::waitFor([this] { return !m_trend->isCampaignReading(); }));
        m_trend->updateRecordData();
        ASSERT_EQ(m_trend->displayId(), NxView::NxDisp::DISPLAY_TREND_RECORD_DATA);
        open();
    }
    void open()
    {
        // Without this reset, the new screen would be built while the old one still exists, and
        // both would act on the same menu and context.
        m_screen.reset();
        m_screen = std::make_unique<NxDispTrendRecordData>(m_mgr.get(), m_menu.get(),
                                                           NxView::NxDisp::DISPLAY_TREND_RECORD_DATA);
        QCoreApplication::processEvents();
    }
    // Draws the text on a separate key bar of 800 by 41 pixels and returns the image of key i.
    // Size, text and enabling must match the real bar, or the images differ.
    static QImage referenceText(int i, QString const& text, bool enabled)
    {
        NxView::NxMTab::NxMenu bar(nullptr);
        bar.resize(800, 41);
        bar.setButtonText(uchar(i), text);
        bar.setButtonDisabled(uchar(i), !enabled);
        return grab(*bar.findChildren<NxView::NxMTab::NxMenuButton*>().at(i));
    }
    // Compares both the image and the enabled flag, since a key could look right and still react
    // wrongly. On a mismatch it reports the key and the expected text itself, as two differing
    // images say nothing in a test log.
    bool keyReads(int i, QString const& text, bool enabled = true) const
    {
        const bool same = softKeyShot(i) == referenceText(i, text, enabled) && softKeys().at(i)->isEnabled() == enabled;
        if (!same)
            ADD_FAILURE() << "soft key " << i << " does not read " << text.toStdString()
                          << (enabled ? " enabled" : " disabled");
        return same;
    }
    bool blank(int i) const { return keyIs(i, 0, false); }
    QString field(int n) const { return m_screen->fieldValue(n)->text(); }
    // Presses and releases the second soft key, index 1, which carries the next-page icon when the
    // measures need more than one page.
    void nextPage()
    {
        m_trend->manageMenu2KeyPressed();
        m_trend->manageMenu2KeyReleased();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<NxDispTrendRecordData> m_screen;
};

// Exactly as many quantities as there are soft keys, the largest number that fits without paging.
const std::initializer_list<int> tc_c_eight = {NxConf::GT_Hz,  NxConf::GT_Arms, NxConf::GT_Urms, NxConf::GT_Vrms,
                                               NxConf::GT_Pst, NxConf::GT_Plt,  NxConf::GT_P,    NxConf::GT_S};
// One quantity more than the keys can hold. Two keys then go to paging, six are left for measures,
// and nine split into 6 + 3.
const std::initializer_list<int> tc_c_nine = {NxConf::GT_Hz,   NxConf::GT_Arms, NxConf::GT_Urms,
                                              NxConf::GT_Vrms, NxConf::GT_Pst,  NxConf::GT_Plt,
                                              NxConf::GT_P,    NxConf::GT_S,    NxConf::GT_PF};

TEST_F(NxDispTrendRecordDataTest, ParametersInTheCampaignsZone)
{
    ASSERT_NO_FATAL_FAILURE(openCampaign({NxConf::GT_Vrms}));
    EXPECT_EQ(m_screen->objectName(), QStringLiteral("DisplayTrendRecordData"));
    EXPECT_EQ(m_screen->size(), QSize(800, 405));
    EXPECT_FALSE(m_screen->messageShown());
    EXPECT_EQ(field(0), QStringLiteral("PARAMS"));
    // The start is 13:00 UTC, shown five hours earlier as 08:00. The stop comes 5400 s later, at
    // 09:30.
    EXPECT_EQ(field(1), QStringLiteral("17/12/26 08:00"));
    EXPECT_EQ(field(2), QStringLiteral("17/12/26 09:30"));
    EXPECT_EQ(field(3), QStringLiteral("1 s"));
    // With plain text the label draws a campaign name as typed, even if it contains something that
    // looks like markup.
    EXPECT_EQ(m_screen->fieldValue(0)->label()->textFormat(), Qt::PlainText);
    keepShot(*m_screen, QStringLiteral("trenddata_params"));
}

TEST_F(NxDispTrendRecordDataTest, EightMeasuresOnOnePage)
{
    ASSERT_NO_FATAL_FAILURE(openCampaign(tc_c_eight));
    EXPECT_FALSE(m_screen->pageLabel()->isVisibleTo(m_screen.get()));
    for (int i = 0; i < 8; ++i) {
        NxCamp::NxMeasureStruct* measure = m_trend->getMeasureFromButton(static_cast<signed char>(i));
        // A fatal check, because the next line reads the measure through this pointer.
        ASSERT_NE(measure, nullptr) << i;
        EXPECT_TRUE(keyReads(i, measure->type.toEnhancedText())) << i;
    }
    keepShot(*m_screen, QStringLiteral("trenddata_eight"));
}

TEST_F(NxDispTrendRecordDataTest, FewMeasuresLeaveTheOtherKeysBlank)
{
    ASSERT_NO_FATAL_FAILURE(openCampaign({NxConf::GT_Hz, NxConf::GT_Vrms, NxConf::GT_Arms}));
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(m_trend->getMeasureFromButton(static_cast<signed char>(i)), nullptr) << i;
    // Three measures use keys 0 to 2; the keys after them must show no icon and be disabled.
    for (int i = 3; i < 8; ++i)
        EXPECT_TRUE(blank(i)) << i;
}

TEST_F(NxDispTrendRecordDataTest, NineMeasuresTakeTwoPages)
{
    ASSERT_NO_FATAL_FAILURE(openCampaign(tc_c_nine));
    EXPECT_TRUE(m_screen->pageLabel()->isVisibleTo(m_screen.get()));
    EXPECT_EQ(m_screen->pageLabel()->text(), QStringLiteral("1/2"));
    // With paging, keys 0 and 1 show the paging icons, so the measures start at key 2.
    EXPECT_TRUE(keyIs(0, 160));
    EXPECT_TRUE(keyIs(1, 158));
    // Collected on page one to prove below that page two brings new measures and does not repeat
    // these.
    QStringList firstPage;
    for (int i = 2; i < 8; ++i) {
        NxCamp::NxMeasureStruct* measure = m_trend->getMeasureFromButton(static_cast<signed char>(i));
        ASSERT_NE(measure, nullptr) << i;
        EXPECT_TRUE(keyReads(i, measure->type.toEnhancedText())) << i;
        firstPage << measure->type.toEnhancedText();
    }
    keepShot(*m_screen, QStringLiteral("trenddata_nine_page1"));
    nextPage();
    EXPECT_EQ(m_screen->pageLabel()->text(), QStringLiteral("2/2"));
    // Six of the nine measures were on page one, so the remaining three sit on keys 2 to 4.
    for (int i = 2; i < 5; ++i) {
        NxCamp::NxMeasureStruct* measure = m_trend->getMeasureFromButton(static_cast<signed char>(i));
        ASSERT_NE(measure, nullptr) << i;
        EXPECT_FALSE(firstPage.contains(measure->type.toEnhancedText())) << i;
        EXPECT_TRUE(keyReads(i, measure->type.toEnhancedText())) << i;
    }
    for (int i = 5; i < 8; ++i)
        EXPECT_TRUE(blank(i)) << i;
    keepShot(*m_screen, QStringLiteral("trenddata_nine_page2"));
}

TEST_F(NxDispTrendRecordDataTest, PowerFactorKeyReadsTheChosenSymbol)
{
    // The campaign holds the same quantity in every case; only the configured symbol changes, so
    // the text on the key must come from the configuration and not from the card.
    const struct {
        NxConf::PowerFactorSymbol symbol;
        const char* text;
    } cases[] = {{NxConf::POWER_FACTOR_SYMBOL_COS_PHI, "cos phi"},
                 {NxConf::POWER_FACTOR_SYMBOL_DPF, "DPF"},
                 {NxConf::POWER_FACTOR_SYMBOL_PF1, "PF1"}};
    ASSERT_NO_FATAL_FAILURE(openCampaign({NxConf::GT_PF1}));
    for (auto const& c : cases) {
        {
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            configuration->rtValues(false)->setPowerFactorSymbol(NxConf::NxPowerFactorSymbol(c.symbol));
        }
        // Called directly, so the case does not depend on a signal from the setter or on pending
        // events.
        m_screen->updateMenuButtons();
        EXPECT_TRUE(keyReads(0, QString::fromLatin1(c.text))) << c.text;
    }
}

TEST_F(NxDispTrendRecordDataTest, DataLostDisablesTheMeasureKeysAndMarksThem)
{
    ASSERT_NO_FATAL_FAILURE(openCampaign({NxConf::GT_Hz, NxConf::GT_Vrms, NxConf::GT_Arms}));
    // The reader's verdict on a damaged campaign, from which the context raises 1200.
    m_trend->getCampaign(-1)->setError(NxCamp::CampaignContentError);
    // Runs after the error is set, because this is the step in which the context turns the
    // campaign's error into warning 1200.
    m_trend->updateRecordData();
    QCoreApplication::processEvents();
    ASSERT_TRUE(m_trend->isWarningPresent(NxDispTrendRecordData::WARNING_DATA_LOST));
    for (int i = 0; i < 3; ++i) {
        NxCamp::NxMeasureStruct* measure = m_trend->getMeasureFromButton(static_cast<signed char>(i));
        EXPECT_TRUE(keyReads(i, measure->type.toEnhancedText(), false)) << i;
    }
    // One mark for each measure key and none above the five blank keys.
    EXPECT_EQ(litSlots(*m_screen), (std::vector<int>{0, 1, 2}));
    keepShot(*m_screen, QStringLiteral("trenddata_data_lost"));
}

TEST_F(NxDispTrendRecordDataTest, ReaderBusyShowsInProgressAndDisablesTheKeys)
{
    ASSERT_NO_FATAL_FAILURE(openCampaign({NxConf::GT_Hz, NxConf::GT_Vrms}));
    // The campaign read again, as enter does: the reader is busy until its walk ends.
    NxCamp::NxCampaign* campaign = m_trend->getCampaign(-1);
    ASSERT_NE(campaign, nullptr);
    // The walk's end reaches the reader through the event loop: busy until events run.
    ASSERT_TRUE(m_trend->getCampaignReader()->startParsing(campaign->directory(), 2, false, false, true));
    // Must be asked before any event runs, since the reader leaves its busy state through the
    // event loop.
    ASSERT_TRUE(m_trend->isCampaignReading());
    // Both updates are called by hand: running events to get them would also let the reader
    // finish.
    m_screen->updateComponents(false);
    m_screen->updateMenuButtons();
    EXPECT_TRUE(m_screen->messageShown());
    EXPECT_EQ(m_screen->message(), QStringLiteral("In progress..."));
    // The measures are still named while the reader works, but their keys cannot be pressed.
    EXPECT_TRUE(keyReads(0, QStringLiteral("Hz"), false));
    EXPECT_TRUE(keyReads(1, QStringLiteral("Vrms"), false));
    keepShot(*m_screen, QStringLiteral("trenddata_reading"));
    ASSERT_TRUE(NxTest::waitFor([this] { return !m_trend->isCampaignReading(); }));
    // Passing true ends the reading state on the screen and takes the message away.
    m_screen->updateComponents(true);
    EXPECT_FALSE(m_screen->messageShown());
}

TEST_F(NxDispTrendRecordDataTest, KeysBlankUntilTheKindsConstructorEnds)
{
    ASSERT_NO_FATAL_FAILURE(openCampaign({NxConf::GT_Hz, NxConf::GT_Vrms}));
    // A kind whose constructor has not drawn its keys yet: the base alone.
    class BaseOnly : public NxView::NxDisp::NxDispRecordData {
    public:
        using NxDispRecordData::NxDispRecordData;
        // Draws nothing, so what the keys show after construction is the work of the base
        // constructor alone.
        void updateSubPage() override {}
    };
    // Key 0 first gets an icon and is enabled, so the check below proves that the base clears the
    // keys and does not merely find them blank.
    m_menu->setButtonIcon(0, 160);
    m_menu->setButtonDisabled(0, false);
    BaseOnly bare(m_mgr.get(), m_trend, m_menu.get(), NxView::NxDisp::DISPLAY_TREND_RECORD_DATA, QStringLiteral("X"),
                  86, nullptr);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(blank(i)) << i;
}

TEST_F(NxDispTrendRecordDataTest, DateFormatRedrawsAndOtherReceiversOutliveTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(openCampaign({NxConf::GT_Vrms}));
    NxConf::NxConfDateTime* dateTime = nullptr;
    {
        // The accessor is held just long enough to fetch the pointer, because the setters below
        // take the configuration again.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        dateTime = configuration->dateTime(false);
    }
    // Another receiver of the format, as the header clock is.
    QSignalSpy clock(dateTime, &NxConf::NxConfDateTime::newDateFormat);
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->dateTime(false)->setDateFormat(NxConf::NxDateFormat(NxConf::DATE_FORMAT_MDY));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(field(1), QStringLiteral("12/17/26 08:00"));
    // The screen is destroyed between the two format changes, so the second one finds only the
    // other receivers.
    m_screen.reset();
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->dateTime(false)->setDateFormat(NxConf::NxDateFormat(NxConf::DATE_FORMAT_YMD));
    }
    QCoreApplication::processEvents();
    // One signal per change. If the screen's end had disconnected every receiver of the format,
    // the count would stay at 1.
    EXPECT_EQ(clock.count(), 2);
}

} // namespace NxTrendRecordDataTest
