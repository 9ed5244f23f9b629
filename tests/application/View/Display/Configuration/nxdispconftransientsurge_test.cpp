/*
 * Drives the live and the profile surge threshold pages, checking channel sets, threshold texts,
 * focus, touches, the editor and recording locks. The page has five rows, the set in row 0 and
 * thresholds in rows 1 to 4, with seven channel tags of which a set shows four. Tests change the
 * live settings through setSurge(), which also lets the queued signals reach an open page.
 * Selection is stored in the context before its signal is sent, and the page takes the row from
 * there.
 */
#include "Configuration/Sections/nxconftransient.h"
#include "View/Display/Configuration/nxdispconfmonitortransientsurge.h"
#include "View/Display/Configuration/nxdispconftransientsurge.h"
#include "nxconfcapturetestsupport.h"

namespace NxSurgePageTest {

using NxView::NxDisp::NxDispConfMonitorTransientSurge;
using NxView::NxDisp::NxDispConfTransientSurge;
using namespace NxConfCaptureTest;

// Sub-menu numbers of the same page on its two sides, 2 among the live transient pages and 5 among
// the monitoring ones.
constexpr unsigned char SUB_SURGE = 2;
constexpr unsigned char MONITOR_SURGE = 5;

class NxSurgePage : public NxConfCaptureFixture {
protected:
    std::unique_ptr<NxDispConfTransientSurge> build(bool monitoring = false)
    {
        std::unique_ptr<NxDispConfTransientSurge> page;
        // The context is moved to the matching sub-menu before either page is constructed. The
        // profile page is returned through its base type, so the tests handle both kinds alike.
        if (monitoring) {
            showPage(NxCtx::CONFIG_SUBMODE_MONITORING, MONITOR_SURGE);
            page = std::make_unique<NxDispConfMonitorTransientSurge>(
                m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_CONF_MONITOR_TRANSIENT_SURGE);
        } else {
            showPage(NxCtx::CONFIG_SUBMODE_TRANSIENT, SUB_SURGE);
            page = std::make_unique<NxDispConfTransientSurge>(m_mgr.get(), m_menu.get(),
                                                              NxView::NxDisp::DISPLAY_CONF_TRANSIENT_SURGE);
        }
        page->init();
        page->resize(800, 405);
        page->show();
        settle();
        return page;
    }
    static void setSurge(std::function<void(NxConf::NxConfTransient*)> change)
    {
        withLive([&](NxConf::NxConfiguration& c) { change(c.transient(false)); });
        // Lets the page handle the change before the test goes on. Without it the checks would
        // compare the old rows.
        settle();
    }
    // The position among the page's editors serves as the row number, hidden editors included.
    static NxLineEditor* row(QWidget& page, int r) { return page.findChildren<NxLineEditor*>().at(r); }
    static QStringList shownRows(QWidget& page)
    {
        QStringList out;
        for (NxLineEditor* e : page.findChildren<NxLineEditor*>())
            out << (e->isVisibleTo(&page) ? QStringLiteral("+") : QStringLiteral("-"));
        return out;
    }
    static QStringList shownTags(QWidget& page)
    {
        QStringList out;
        // Hidden tags keep their place as "-", which lets the lists below check the cell as well
        // as the text.
        for (NxChannelIndicator* t : tagsOf(page))
            out << (t->isVisibleTo(&page) ? t->getText() : QStringLiteral("-"));
        return out;
    }
    static NxButton* setUpLabel(QWidget& page)
    {
        // Finds the label by its text and returns nullptr when the page has none, so callers
        // assert on the result first.
        for (NxButton* b : page.findChildren<NxButton*>())
            if (b->text() == QStringLiteral("Threshold set-up"))
                return b;
        return nullptr;
    }
    void select(uint8_t r)
    {
        conf()->setSelectedObjRow(r);
        emit conf()->newObjectSelected(0, 0);
    }
};

// One page stays open while the sets change, so each case checks the update by signal rather than
// a fresh build. "3VE+VNE" shows 1, 2, 3 in the first threshold row and N in the next, which makes
// three rows; "4VE" puts all four in one row.
TEST_F(NxSurgePage, EachSurgeSetShowsItsRowsAndTags)
{
    struct Case {
        int set;
        const char* text;
        QStringList rows;
        QStringList tags;
    };
    const Case cases[] = {
        {2, "3VE+VNE", {"+", "+", "+", "-", "-"}, {"-", "1", "2", "3", "N", "-", "-"}},
        {3, "4VE", {"+", "+", "-", "-", "-"}, {"1", "2", "3", "N", "-", "-", "-"}},
        {1, "V1E+V2E+V3E+VNE", {"+", "+", "+", "+", "+"}, {"-", "-", "-", "1", "2", "3", "N"}},
    };
    auto page = build();
    EXPECT_EQ(page->objectName(), QStringLiteral("DispConfTransientSurge"));
    EXPECT_EQ(pageTitle(*page), QStringLiteral("SURGE MODE"));
    for (Case const& c : cases) {
        setSurge([&](NxConf::NxConfTransient* t) { t->setChannelFilterSurge(NxConf::FilterSurge(c.set)); });
        EXPECT_EQ(row(*page, 0)->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(shownRows(*page), c.rows) << c.text;
        EXPECT_EQ(shownTags(*page), c.tags) << c.text;
    }
    // The tags are the voltage channels' colours.
    const NxConf::NxColorIndex voltageSlots[] = {NxConf::COLOR_INDEX_V1, NxConf::COLOR_INDEX_V2, NxConf::COLOR_INDEX_V3,
                                          NxConf::COLOR_INDEX_VN};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tagsOf(*page).at(3 + i)->getColor(), NxConf::COLOR_MAP[paletteOf(voltageSlots[i])]) << i;
}

// A surge threshold reaches the row that currently carries its channel. With 3VE+VNE, channel 0
// stands for the three phases in row 1, and channel 3, the neutral, moves up to row 2.
TEST_F(NxSurgePage, ThresholdTextsTakeSurgeSignalsOnly)
{
    setSurge([](NxConf::NxConfTransient* t) { t->setChannelFilterSurge(NxConf::FILTER_SURGE_3VE_VNE); });
    auto page = build();
    setSurge([](NxConf::NxConfTransient* t) { t->setThresholdSurge(600, NxConf::MEASUREMENT_UNIT_V, 3, false); });
    EXPECT_EQ(row(*page, 2)->text(), QStringLiteral("0600  V")) << "the neutral beside row 2";
    // A two-letter unit follows after one blank, a one-letter unit after two.
    page->updateThreshold('S', 6, NxConf::NxMeasurementUnit(NxConf::MEASUREMENT_UNIT_KV), 0);
    EXPECT_EQ(row(*page, 1)->text(), QStringLiteral("0006 kV"));
    const QStringList before{row(*page, 1)->text(), row(*page, 2)->text(), row(*page, 3)->text()};
    // None of these may change a text: two are of another kind, and surge channel 1 has no row of
    // its own while the three phases share one. The V threshold stored next checks the same
    // through the settings signal.
    page->updateThreshold('V', 1, NxConf::NxMeasurementUnit(NxConf::MEASUREMENT_UNIT_V), 0);
    page->updateThreshold('A', 1, NxConf::NxMeasurementUnit(NxConf::MEASUREMENT_UNIT_A), 3);
    page->updateThreshold('S', 1, NxConf::NxMeasurementUnit(NxConf::MEASUREMENT_UNIT_V), 1);
    setSurge([](NxConf::NxConfTransient* t) { t->setThresholdV(1, NxConf::MEASUREMENT_UNIT_V, 0, false); });
    EXPECT_EQ((QStringList{row(*page, 1)->text(), row(*page, 2)->text(), row(*page, 3)->text()}), before);
}

// The set-up label belongs to the first threshold row alone. Selecting row 1 lights both label and
// editor, while row 0 lights just its editor.
TEST_F(NxSurgePage, TheFirstThresholdIsLitWithTheSetUpLabel)
{
    setSurge([](NxConf::NxConfTransient* t) { t->setChannelFilterSurge(NxConf::FILTER_SURGE_V1E_V2E_V3E_VNE); });
    auto page = build();
    ASSERT_NE(setUpLabel(*page), nullptr);
    select(0);
    EXPECT_TRUE(lit(row(*page, 0)));
    EXPECT_FALSE(lit(setUpLabel(*page))) << "the set row lights its editor only";
    select(1);
    EXPECT_TRUE(lit(row(*page, 1)));
    EXPECT_TRUE(lit(setUpLabel(*page)));
    EXPECT_FALSE(lit(row(*page, 0)));

    touch(setUpLabel(*page));
    touch(row(*page, 0)->label());
    ASSERT_EQ(objects.size(), 2u);
    // Recorded as row and column, with column 1 for the label and column 2 for the editor.
    EXPECT_EQ(objects.at(0), (std::pair<int, int>{1, 1}));
    EXPECT_EQ(objects.at(1), (std::pair<int, int>{0, 2}));

    enter();
    ASSERT_NE(editPopupOf(*page), nullptr);
    // The row's label is added to the title only for row 1. Rows 2 to 4 have no label, so the loop
    // below expects the page title alone.
    EXPECT_EQ(popupTitle(editPopupOf(*page)), QStringLiteral("SURGE MODE \u2013 Threshold set-up"));
    EXPECT_EQ(fieldWidths(editPopupOf(*page)->insidePopupWidget()), expectedFieldWidths({20, 20, 20, 20, 50}));
    back();
    EXPECT_EQ(editPopupOf(*page), nullptr);
    for (int r = 2; r <= 4; ++r) {
        select(uint8_t(r));
        enter();
        ASSERT_NE(editPopupOf(*page), nullptr) << r;
        EXPECT_EQ(popupTitle(editPopupOf(*page)), QStringLiteral("SURGE MODE")) << r;
        // Closes the editor before the next row is selected, so each pass opens and checks a new
        // one.
        back();
    }
}

// The flags of referenceKey() are enabled, then lit. Key 2 shows that the two are independent, and
// key 4 is lit on both the live and the profile page.
TEST_F(NxSurgePage, SoftKeys)
{
    build();
    EXPECT_EQ(softKeyShot(0), referenceKey(0, 227, true, false));
    EXPECT_EQ(softKeyShot(1), referenceKey(1, 181, true, false));
    EXPECT_EQ(softKeyShot(2), referenceKey(2, 255, false, true)) << "lit and disabled";
    EXPECT_EQ(softKeyShot(3), referenceKey(3, 0, false, false));
    EXPECT_EQ(softKeyShot(4), referenceKey(4, 229, true, true));
    build(true);
    EXPECT_EQ(softKeyShot(1), referenceKey(1, 0, false, false)) << "no quick start for a profile";
    EXPECT_EQ(softKeyShot(4), referenceKey(4, 229, true, true));
}

// Closing the editor must not enable the page again while the recording runs. Only the return to
// idle does that.
TEST_F(NxSurgePage, ARecordingDisablesThePageAndClosingThePopUpLeavesThatAlone)
{
    auto page = build();
    select(1);
    enter();
    ASSERT_NE(editPopupOf(*page), nullptr);
    // A recording started from afar while the editor is open.
    setStatus(Recording::Transient, NxCtx::RECORDING_IN_PROGRESS);
    EXPECT_FALSE(page->isEnabled());
    // Closes the editor on the page alone. The context still believes it is editing, which is why
    // its flag is cleared at the end.
    page->manageEditionMode(false, false);
    EXPECT_EQ(editPopupOf(*page), nullptr);
    EXPECT_FALSE(page->isEnabled());
    setStatus(Recording::Transient, NxCtx::RECORDING_IDLE);
    EXPECT_TRUE(page->isEnabled());
    conf()->setInEditionMode(false);
}

TEST_F(NxSurgePage, TheMonitoringPageShowsTheProfilesSet)
{
    withLive([](NxConf::NxConfiguration& c) {
        // Profile and live settings hold different sets, so "4VE" in row 0 can only come from the
        // profile.
        c.getEditableConfigMonitor()->transient(false)->setChannelFilterSurge(NxConf::FILTER_SURGE_4VE);
        c.transient(false)->setChannelFilterSurge(NxConf::FILTER_SURGE_3VE_VNE);
    });
    auto page = build(true);
    EXPECT_EQ(row(*page, 0)->text(), QStringLiteral("4VE"));
    EXPECT_EQ(pageTitle(*page), QStringLiteral("MONITORING MODE - SURGE"));
    // The row is locked because no editable profile has been chosen, yet the page stays enabled,
    // as no monitoring recording runs.
    EXPECT_TRUE(row(*page, 0)->isDisabled()) << "no profile being edited counts as read-only";
    EXPECT_TRUE(page->isEnabled());
}

TEST_F(NxSurgePage, Screenshot)
{
    setSurge([](NxConf::NxConfTransient* t) {
        t->setChannelFilterSurge(NxConf::FILTER_SURGE_3VE_VNE);
        t->setThresholdSurge(600, NxConf::MEASUREMENT_UNIT_V, 0, true);
    });
    showPage(NxCtx::CONFIG_SUBMODE_TRANSIENT, SUB_SURGE);
    // The first threshold row is selected before the picture is taken, so it shows both the lit
    // label and the 600 V value stored for channel 0.
    select(1);
    EXPECT_EQ(screen(NxView::NxDisp::DISPLAY_CONF_TRANSIENT_SURGE, QStringLiteral("conf_surge_set2.png")).size(),
              QSize(800, 480));
}

} // namespace NxSurgePageTest
