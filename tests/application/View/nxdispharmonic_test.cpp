/*
 * Runs the harmonic screen and its parts against a real context manager, with key presses replaced
 * by signals emitted on a keyboard manager. The fixture builds the shared services, the context,
 * the menu and a container of zeros; a test then writes the few values it needs and feeds the
 * container to a viewer, a pane or the whole screen. Key signals change the context, which the
 * screen and its panes follow in zoom and page. After a page change the tests update again before
 * reading labels or indicators.
 */
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfharmonic.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Harmonic/nxcontharmonic.h"
#include "Container/nxnumericvalue.h"
#include "Context/Configuration/nxcursorset.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/Screen/nxcontextharmonic.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Harmonic/nxdispharmcursmeasgroup.h"
#include "View/Display/Harmonic/nxdispharmcursorvalues.h"
#include "View/Display/Harmonic/nxdispharmonic.h"
#include "View/Display/Harmonic/nxdispharmonicviewer.h"
#include "View/Display/Harmonic/nxdispharmvalue.h"
#include "View/Widget/nxharmonicindicator.h"
#include "View/nxmenu.h"
#include "View/nxmenubutton.h"
#include "View/nxuicolors.h"
#include "nxcharttestsupport.h"
#include "nxtestroot.h"
#include "nxtextroomtestsupport.h"
#include "nxviewtestsupport.h"

#include <QCoreApplication>
#include <QLabel>
#include <qwt_plot_marker.h>
#include <qwt_scale_div.h>

#include <cstring>
#include <memory>

using namespace NxView::NxDisp;
using NxContainer::ChannelIndex;

namespace {

// Copies the marker bit for bit, since a numeric conversion could give a float with other bits.
// memcpy also avoids the aliasing problem of a pointer cast.
float harmErrorMarker()
{
    float f = 0.0f;
    std::memcpy(&f, &NxContainer::__qerror_value, sizeof f);
    return f;
}

// Every row of every channel at 0.
void clearHarmonics(NxContainer::NxContHarmonic& c)
{
    for (int channel = 0; channel < NxContainer::CHANNEL_COUNT; ++channel) {
        *c.harmonics(ChannelIndex(channel)) = NxContainer::NxHarmonic_t();
        *c.interHarmonics(ChannelIndex(channel)) = NxContainer::NxInterHarmonic_t();
    }
}

double cursorX(QwtPlot& plot)
{
    // The list is filtered by the marker Rtti, which makes the static_cast valid. The first marker
    // is taken as the cursor; -1 means the plot has none.
    for (QwtPlotItem* item : plot.itemList(QwtPlotItem::Rtti_PlotMarker))
        return static_cast<QwtPlotMarker*>(item)->xValue();
    return -1.0;
}

// Holds the objects a harmonic screen needs. Later ones are handed raw pointers to earlier ones,
// so the construction order and its reverse in TearDown both matter. No screen exists until a test
// calls build.
class NxDispHarmonicTest : public NxViewTest::NxThemeFixture {
protected:
    void SetUp() override
    {
        NxThemeFixture::SetUp();
        // The locators are filled before the context manager, menu and screen are made, and
        // emptied after these are gone, so that a lookup finds its service throughout their lives.
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        m_keyboard = std::make_unique<NxKeyboard::NxKeyboardMgr>(nullptr);
        m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        m_menu = std::make_unique<NxView::NxMTab::NxMenu>(m_mgr.get());
        m_harm = m_mgr->contextHarmonic();
        m_mgr->manageHarmonicKeyPressed();
        m_mgr->manageHarmonicKeyReleased();
        m_container = std::make_unique<NxContainer::NxContHarmonic>();
        clearHarmonics(*m_container);
    }
    void TearDown() override
    {
        m_screen.reset();
        m_menu.reset();
        m_mgr.reset();
        m_keyboard.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        NxThemeFixture::TearDown();
    }
    // Puts the context in the wanted sub mode and filter, then constructs the screen, which must
    // come up with that filter. ASSERT_EQ needs a void function, and on failure it returns from
    // build only, so the calling test carries on.
    void build(NxCtx::NxHarmonicSubMode mode, Nx::FilterMode filter)
    {
        // An earlier screen is destroyed first so that it does not react to the key and filter
        // changes below.
        m_screen.reset();
        // The V key is sent even when V is already current; the A and U keys only on a change.
        if (m_harm->currentSubMode() != mode || mode == NxCtx::HARMONIC_SUBMODE_V) {
            switch (mode) {
            case NxCtx::HARMONIC_SUBMODE_V:
                emit m_keyboard->menu1KeyReleased();
                break;
            case NxCtx::HARMONIC_SUBMODE_A:
                emit m_keyboard->menu2KeyReleased();
                break;
            case NxCtx::HARMONIC_SUBMODE_U:
                emit m_keyboard->menu3KeyReleased();
                break;
            }
        }
        m_mgr->setFilterMode(filter);
        m_harm->filterSelected();
        m_screen = std::make_unique<NxDispHarmonic>(m_mgr.get(), m_menu.get(), DISPLAY_HARMONIC);
        ASSERT_EQ(m_screen->filterMode(), filter);
    }
    QList<NxView::NxMTab::NxMenuButton*> buttons() const
    {
        return m_menu->findChildren<NxView::NxMTab::NxMenuButton*>();
    }
    // Soft key i looks as a key of a fresh menu given that icon and state.
    bool looksLike(int i, NxView::NxIconId icon, bool enabled) const
    {
        // The reference takes the size of the menu under test, because a key of another size could
        // not give an equal image. Both lists come from findChildren, so index i has to mean the
        // same key in each.
        NxView::NxMTab::NxMenu reference(m_mgr.get());
        reference.resize(m_menu->size());
        reference.setButtonIcon(uchar(i), icon);
        reference.setButtonDisabled(uchar(i), !enabled);
        reference.setButtonHighlighting(uchar(i), false);
        const auto mine = buttons();
        const auto theirs = reference.findChildren<NxView::NxMTab::NxMenuButton*>();
        return mine[i]->isEnabled() == enabled && mine[i]->size() == theirs[i]->size() &&
               mine[i]->grab().toImage() == theirs[i]->grab().toImage();
    }

    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxKeyboard::NxKeyboardMgr> m_keyboard;
    std::unique_ptr<NxCtx::NxContextMgr> m_mgr;
    std::unique_ptr<NxView::NxMTab::NxMenu> m_menu;
    // Borrowed from m_mgr and valid only while that lives.
    NxCtx::NxContextHarmonic* m_harm = nullptr;
    std::unique_ptr<NxContainer::NxContHarmonic> m_container;
    std::unique_ptr<NxDispHarmonic> m_screen;
};

TEST_F(NxDispHarmonicTest, ViewerScalesPagesAndCursor)
{
    // Cursor 3.5, zoom 0, page 2. A page holds 32 ranks, so page 2 runs from (2 - 1) * 32 = 32 to
    // 63, and the cursor, counted from the start of the page, is drawn at 32 + 3.5 = 35.5.
    NxDispHarmonicViewer viewer(3.5, 0, 2);
    EXPECT_EQ(viewer.axisScaleDiv(QwtPlot::yLeft).upperBound(), 100.0);
    viewer.updateZoom(5);
    EXPECT_EQ(viewer.axisScaleDiv(QwtPlot::yLeft).upperBound(), 2.0);
    // An index outside the zoom levels goes back to the full scale of 100 and does not keep the 2
    // set before.
    viewer.updateZoom(9);
    EXPECT_EQ(viewer.axisScaleDiv(QwtPlot::yLeft).upperBound(), 100.0);
    EXPECT_EQ(viewer.axisScaleDiv(QwtPlot::xBottom).lowerBound(), 32.0);
    EXPECT_EQ(viewer.axisScaleDiv(QwtPlot::xBottom).upperBound(), 63.0);
    EXPECT_EQ(cursorX(viewer), 35.5);
}

TEST_F(NxDispHarmonicTest, ViewerFlagsSignificantBars)
{
    NxDispHarmonicViewer viewer(1, 0, 1);
    const NxConf::NxHarmRatiosRef rms{NxConf::HARM_RATIOS_REF_RMS};
    const NxConf::NxHarmonicDisp both{NxConf::HARMONIC_DISP_HARMONICS_AND_INTER};
    // 0.01 is the limit itself and must not be flagged; 0.0101 is just past it. The values go in
    // ratio because the reference is the RMS one, whereas tests with the fundamental reference
    // write ratioFun.
    m_container->harmonics(NxContainer::V1)->ratio[5] = 0.01f;
    m_container->harmonics(NxContainer::V1)->ratio[7] = 0.0101f;
    m_container->harmonics(NxContainer::V2)->ratio[9] = harmErrorMarker();
    m_container->interHarmonics(NxContainer::V1)->ratio[3] = 2.0f;
    struct Case {
        Nx::FilterMode filter;
        NxConf::NxHarmonicDisp display;
        NxCtx::NxHarmonicSubMode mode;
        int rank;
        QVector<bool> flags;
    };
    // The inner vector has one flag per bar at that rank. Several phases give one harmonic flag
    // each, so 3L gives three; a single channel gives its harmonic, then its interharmonic if
    // displayed. Rank 127 has no interharmonic bar, hence one flag. The error marker at rank 9
    // counts as not significant.
    const Case cases[] = {
        {Nx::FILTER_3L, both, NxCtx::HARMONIC_SUBMODE_V, 5, {false, false, false}},
        {Nx::FILTER_3L, both, NxCtx::HARMONIC_SUBMODE_V, 7, {true, false, false}},
        {Nx::FILTER_3L, both, NxCtx::HARMONIC_SUBMODE_V, 9, {false, false, false}},
        {Nx::FILTER_2L, both, NxCtx::HARMONIC_SUBMODE_V, 7, {true, false}},
        {Nx::FILTER_L1, both, NxCtx::HARMONIC_SUBMODE_V, 3, {false, true}},
        {Nx::FILTER_L1, NxConf::HARMONIC_DISP_HARMONICS, NxCtx::HARMONIC_SUBMODE_V, 3, {false}},
        {Nx::FILTER_L1, both, NxCtx::HARMONIC_SUBMODE_V, 127, {false}},
        {Nx::FILTER_L1, both, NxCtx::HARMONIC_SUBMODE_A, 7, {false, false}},
    };
    for (Case const& c : cases) {
        const auto flags = viewer.updateValues(m_container.get(), rms, c.display, c.filter, c.mode);
        ASSERT_EQ(flags.size(), 128);
        EXPECT_EQ(flags[c.rank], c.flags) << c.filter << " rank " << c.rank;
    }
    // U on the neutral has no channel to draw: the 128 ranks are still returned, each without
    // flags. A null container gives no ranks at all.
    const auto none = viewer.updateValues(m_container.get(), rms, both, Nx::FILTER_N, NxCtx::HARMONIC_SUBMODE_U);
    ASSERT_EQ(none.size(), 128);
    for (auto const& rank : none)
        EXPECT_TRUE(rank.isEmpty());
    EXPECT_TRUE(viewer.updateValues(nullptr, rms, both, Nx::FILTER_L1, NxCtx::HARMONIC_SUBMODE_V).isEmpty());
}

TEST_F(NxDispHarmonicTest, CursorPaneNamesTheRankAndHidesAnglesItHasNot)
{
    build(NxCtx::HARMONIC_SUBMODE_V, Nx::FILTER_L1);
    NxDispHarmCursorValues* pane = m_screen->cursorValues();
    NxView::NxWidget::NxDispHarmCursMeasGroup* v1 = pane->group(NxContainer::V1);
    m_container->harmonics(NxContainer::V1)->dephas[7] = 12.0f;
    // A half position stands for an interharmonic: 7.5 reads ih007 and shows no angle, though one
    // is stored for rank 7.
    pane->setCursorPosition(7.5);
    pane->updateValues(m_container.get(), NxConf::NxHarmRatiosRef(NxConf::HARM_RATIOS_REF_FUNDAMENTAL));
    EXPECT_EQ(pane->rankLabel()->text(), QStringLiteral("V-ih007"));
    EXPECT_FALSE(v1->angleLabel()->isVisibleTo(pane));
    pane->setCursorPosition(7.0);
    pane->updateValues(m_container.get(), NxConf::NxHarmRatiosRef(NxConf::HARM_RATIOS_REF_FUNDAMENTAL));
    EXPECT_TRUE(v1->angleLabel()->isVisibleTo(pane));
    EXPECT_TRUE(v1->angleLabel()->text().contains(QStringLiteral("12"))) << v1->angleLabel()->text().toStdString();

    // Page 3: rank 64, past the angles.
    emit m_keyboard->fastRightKeyReleased();
    emit m_keyboard->fastRightKeyReleased();
    ASSERT_EQ(m_harm->recordListPage()->current(), 3);
    pane->updateValues(m_container.get(), NxConf::NxHarmRatiosRef(NxConf::HARM_RATIOS_REF_FUNDAMENTAL));
    // Page 3 starts at (3 - 1) * 32 = 64. The name is h064 and not that of 64 + 7 = 71, so the
    // earlier position 7 is not carried across the page changes.
    EXPECT_EQ(pane->rankLabel()->text(), QStringLiteral("V-h064"));
    EXPECT_EQ(v1->angleLabel()->text(), QStringLiteral("----"));
}

TEST_F(NxDispHarmonicTest, NeutralThdIsAlwaysToTheRmsAndMarkersShowDashes)
{
    m_container->setThdr(NxContainer::VN, 4.0f);
    m_container->setThdf(NxContainer::V1, harmErrorMarker());
    NxView::NxWidget::NxDispHarmValue vn(NxContainer::VN);
    NxView::NxWidget::NxDispHarmValue v1(NxContainer::V1);
    // A hidden pane keeps its text.
    vn.show();
    v1.show();
    const NxConf::NxHarmRatiosRef fundamental{NxConf::HARM_RATIOS_REF_FUNDAMENTAL};
    // VN is asked for the fundamental reference yet must show %r, while V1 follows the reference
    // to its thdf value, here the marker.
    vn.updateValues(m_container.get(), fundamental);
    v1.updateValues(m_container.get(), fundamental);
    EXPECT_TRUE(vn.thdLabel()->text().endsWith(QStringLiteral("%r"))) << vn.thdLabel()->text().toStdString();
    EXPECT_FALSE(vn.distortionLabel()->isVisibleTo(&vn));
    EXPECT_EQ(v1.thdLabel()->text(), QStringLiteral("----"));
    const QString error = Nx::NxLocator<NxView::NxUiColors>::get().getError().name();
    EXPECT_TRUE(v1.thdLabel()->styleSheet().contains(error));
}

TEST_F(NxDispHarmonicTest, HeldMarkerMaximumShowsDashesInTheErrorColourApartFromItsCaption)
{
    // A voltage not measured for a while (a hook-up without neutral) leaves its marker in the
    // held maxima until the harmonics are reset; the ratio is measured again.
    const NxViewTest::ShippedFont shipped;
    build(NxCtx::HARMONIC_SUBMODE_V, Nx::FILTER_3L);
    m_screen->show();
    NxDispHarmCursorValues* pane = m_screen->cursorValues();
    for (NxContainer::ChannelIndex c : {NxContainer::V1, NxContainer::V2, NxContainer::V3}) {
        // The present ratio is a valid 0 and only the held maximum is the marker, so one label
        // must show a number and the other dashes.
        m_container->harmonics(c)->ratioFun[4] = 0.0f;
        m_container->harmonics(c)->ratioFunMax[4] = harmErrorMarker();
    }
    pane->setCursorPosition(4.0);
    pane->updateValues(m_container.get(), NxConf::NxHarmRatiosRef(NxConf::HARM_RATIOS_REF_FUNDAMENTAL));
    // Lets pending layout work run before label positions are compared.
    QCoreApplication::processEvents();
    const QString error = Nx::NxLocator<NxView::NxUiColors>::get().getError().name();
    for (NxContainer::ChannelIndex c : {NxContainer::V1, NxContainer::V2, NxContainer::V3}) {
        NxView::NxWidget::NxDispHarmCursMeasGroup* group = pane->group(c);
        EXPECT_EQ(group->ratioLabel()->text(), QStringLiteral("0.000 %f").prepend(QStringLiteral("  "))) << c;
        EXPECT_EQ(group->maximumLabel()->text(), QStringLiteral("----")) << c;
        EXPECT_TRUE(group->maximumLabel()->styleSheet().contains(error)) << c;
        std::vector<QLabel const*> labels;
        for (QLabel const* label : group->findChildren<QLabel*>())
            if (label->isVisibleTo(group) && !label->text().trimmed().isEmpty())
                labels.push_back(label);
        NxViewTest::expectWholeAndApart(labels, group, 4, "group " + std::to_string(int(c)));
    }
}

TEST_F(NxDispHarmonicTest, IndicatorsTellOfSignificantRanksOffThePage)
{
    build(NxCtx::HARMONIC_SUBMODE_V, Nx::FILTER_L1);
    m_container->harmonics(NxContainer::V1)->ratioFun[40] = 3.0f;
    m_screen->updateContainer(m_container.get());
    NxView::NxWidget::NxHarmonicIndicator* left = m_screen->indicator(0);
    NxView::NxWidget::NxHarmonicIndicator* right = m_screen->indicator(1);
    struct Case {
        bool leftShown;
        bool rightShown;
    };
    // Whether an indicator is shown follows the page alone: nothing lies left of page 1 or right
    // of page 4. Whether it is lit depends on the data, here rank 40 on page 2, which spans 32 to
    // 63.
    const Case pages[] = {{false, true}, {true, true}, {true, true}, {true, false}};
    QImage lefts[4];
    QImage rights[4];
    for (int page = 1; page <= 4; ++page) {
        m_screen->updateContainer(m_container.get());
        EXPECT_EQ(left->isVisibleTo(m_screen.get()), pages[page - 1].leftShown) << page;
        EXPECT_EQ(right->isVisibleTo(m_screen.get()), pages[page - 1].rightShown) << page;
        lefts[page - 1] = left->grab().toImage();
        rights[page - 1] = right->grab().toImage();
        emit m_keyboard->fastRightKeyReleased();
    }
    // Page 2 has both unlit: a lit chevron paints otherwise.
    EXPECT_NE(rights[0], rights[1]) << "rank 40 lies right of page 1";
    EXPECT_EQ(lefts[0], lefts[1]);
    EXPECT_NE(lefts[2], lefts[1]) << "rank 40 lies left of page 3";
    EXPECT_EQ(lefts[3], lefts[2]);
    EXPECT_EQ(rights[2], rights[1]);
}

TEST_F(NxDispHarmonicTest, SoftKeysFollowZoomAndFilter)
{
    build(NxCtx::HARMONIC_SUBMODE_V, Nx::FILTER_N);
    auto keys = buttons();
    ASSERT_EQ(keys.size(), 8);
    // Key index i answers to the signal of menu key i + 1: index 2 is the U key, and index 5 is
    // the one released below to zoom.
    EXPECT_TRUE(looksLike(2, 247, false)) << "no U on the neutral";
    EXPECT_TRUE(looksLike(7, 113, true));
    EXPECT_TRUE(looksLike(4, 284, false));
    // Five steps take the zoom from 0 to its last level, 5, where the axis ends at 2. The key that
    // would zoom further is then disabled, and key 4, disabled at zoom 0, becomes enabled.
    for (int i = 0; i < 5; ++i)
        emit m_keyboard->menu6KeyReleased();
    EXPECT_TRUE(looksLike(5, 286, false));
    EXPECT_TRUE(looksLike(4, 283, true));
    EXPECT_EQ(m_screen->viewer()->axisScaleDiv(QwtPlot::yLeft).upperBound(), 2.0);
    // Only V panes of the neutral.
    EXPECT_TRUE(m_screen->valuePane(NxContainer::VN)->isVisibleTo(m_screen.get()));
    EXPECT_FALSE(m_screen->valuePane(NxContainer::V1)->isVisibleTo(m_screen.get()));
}

} // namespace
