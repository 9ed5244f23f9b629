/*
 * Runs the complete MSV screen against the fixture's context, menu, keyboard and settings, and
 * reads back its panes, soft keys and plot. Input comes three ways: key signals emitted on the
 * keyboard object, frequencies written to the configuration, and containers handed to the screen.
 * A test calls build() first, since the screen does not exist before that. Settings reach the
 * screen through queued calls, so the event loop has to run before their effect can be read. The
 * screen keeps the last container it accepted, which lets a later key or settings change redraw
 * the panes without a new one.
 */
#include "Configuration/Sections/nxconfharmonic.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Container/Signage/nxcontsig.h"
#include "View/Display/Harmonic/nxdispmsv.h"
#include "View/Display/Harmonic/nxdispmsvvalues.h"
#include "View/Display/Harmonic/nxdispmsvviewer.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxfilterwidget.h"
#include "nxmsvtestsupport.h"

#include <qwt_plot_marker.h>
#include <qwt_scale_div.h>

#include <memory>
#include <vector>

using NxView::NxDisp::NxDispMsv;

namespace {

class NxDispMsvTest : public NxMsvTest::MsvFixture {
protected:
    void TearDown() override
    {
        // The screen works on raw pointers to the fixture's manager and menu, so it has to go
        // before the base TearDown runs.
        m_screen.reset();
        NxMsvTest::MsvFixture::TearDown();
    }
    void build()
    {
        // The new screen is constructed before the assignment destroys an old one, so a test that
        // builds twice resets m_screen first.
        m_screen = std::make_unique<NxDispMsv>(m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_MSV);
        // The pane geometry expected further down follows from this width: two panes of 400 side
        // by side fill 800.
        m_screen->resize(800, 405);
        m_screen->show();
        QCoreApplication::processEvents();
    }
    // The entry the filter selector shows selected.
    QString selectedEntry() const
    {
        // The search goes by object name through the whole child tree. Visibility is asked
        // relative to the selector, so a hidden parent further up does not matter. With no focused
        // entry the result is an empty string, which matches none of the expected names.
        for (QLabel* entry : m_screen->filterWidget()->findChildren<QLabel*>(QStringLiteral("FilterItem")))
            if (entry->isVisibleTo(m_screen->filterWidget()) && entry->property("itemFocused").toBool())
                return entry->text();
        return QString();
    }
    QList<NxView::NxMTab::NxMenuButton*> buttons() const
    {
        // The list follows the order of the child tree, and looksLike() depends on that: index i
        // must mean the same key in both menus.
        return m_menu->findChildren<NxView::NxMTab::NxMenuButton*>();
    }
    // Soft key i looks as the key of a fresh menu given that icon and state.
    bool looksLike(int i, NxView::NxIconId icon, bool enabled, bool highlighted) const
    {
        // The reference takes the size of the real menu because the two keys are compared pixel by
        // pixel, and a different size would already make the images differ.
        NxView::NxMTab::NxMenu reference(m_mgr.get());
        reference.resize(m_menu->size());
        reference.setButtonIcon(uchar(i), icon);
        reference.setButtonDisabled(uchar(i), !enabled);
        reference.setButtonHighlighting(uchar(i), highlighted);
        const auto mine = buttons();
        const auto theirs = reference.findChildren<NxView::NxMTab::NxMenuButton*>();
        // Enabled state and size are compared first, so the two keys are rendered only when those
        // agree. The index i must be below the number of buttons, which the soft key test asserts
        // before its first call.
        return mine[i]->isEnabled() == enabled && mine[i]->size() == theirs[i]->size() &&
               mine[i]->grab().toImage() == theirs[i]->grab().toImage();
    }
    // A value of 0 turns a frequency off. A failed ASSERT in here leaves just this helper, not the
    // test that called it. The configuration handle ends with the inner block, before the queued
    // calls are run.
    void setFrequencies(unsigned int msv1, unsigned int msv2)
    {
        {
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            ASSERT_EQ(configuration->harmonic(true)->setMsv1(msv1), 0);
            ASSERT_EQ(configuration->harmonic(true)->setMsv2(msv2), 0);
        }
        // The screen follows the settings through queued calls.
        QCoreApplication::processEvents();
    }

    std::unique_ptr<NxDispMsv> m_screen;
};

TEST_F(NxDispMsvTest, ArrivesOnTheSpectrumFilterOfTheHarmonicScreen)
{
    // The filter mode is set while no screen exists, so the new screen has to adopt it on
    // construction. L2 and L3 are kept, while 3L, which is no single phase, becomes L1.
    struct Case {
        Nx::FilterMode before;
        Nx::FilterMode shown;
        const char* entry;
    };
    const Case cases[] = {
        {Nx::FILTER_3L, Nx::FILTER_L1, "L1"},
        {Nx::FILTER_L2, Nx::FILTER_L2, "L2"},
        {Nx::FILTER_L3, Nx::FILTER_L3, "L3"},
    };
    for (Case const& c : cases) {
        // Without this the old screen would still be connected while the mode changes and its
        // successor is being built.
        m_screen.reset();
        m_mgr->setFilterMode(c.before);
        build();
        EXPECT_EQ(m_screen->filterMode(), c.shown) << c.before;
        EXPECT_EQ(selectedEntry(), QLatin1String(c.entry)) << c.before;
        EXPECT_EQ(m_screen->objectName(), QStringLiteral("DispMsv"));
        EXPECT_EQ(m_screen->height(), 405);
    }
    // The filter keys change what the screen reads.
    m_msv->vbin(NxContainer::ChannelIndex(0))->bin[5] = 7.0f;
    *m_msv->vms1(NxContainer::ChannelIndex(0)) = {2.0f, 0.0f, 2.5f};
    // The loop ended on L3, while the 2.0 was written to the record of phase 1, so pane 1 reads 0.
    // The down key then wraps from L3 to L1 and the pane reads 2.0 from the container already
    // held, with no second update.
    m_screen->updateContainer(m_msv.get());
    EXPECT_EQ(NxMsvTest::leadingNumber(m_screen->msvPane(1)->valueLabel()), 0.0) << "L3 reads phase 3";
    emit m_keyboard->downKeyReleased();
    ASSERT_EQ(m_screen->filterMode(), Nx::FILTER_L1);
    EXPECT_EQ(selectedEntry(), QStringLiteral("L1"));
    EXPECT_EQ(NxMsvTest::leadingNumber(m_screen->msvPane(1)->valueLabel()), 2.0);
}

TEST_F(NxDispMsvTest, APaneNotUsedKeepsItsRoom)
{
    build();
    EXPECT_FALSE(m_screen->msvPane(1)->isVisibleTo(m_screen.get())) << "hidden until the first refresh";
    EXPECT_FALSE(m_screen->msvPane(2)->isVisibleTo(m_screen.get()));
    // Pane 1 is off and pane 2 is on. The getters already report the new settings, but the panes
    // appear with the first container.
    setFrequencies(0, 3000);
    EXPECT_EQ(m_screen->getMSV1Frequency(), 0u);
    EXPECT_EQ(m_screen->getMSV2Frequency(), 3000u);
    m_screen->updateContainer(m_msv.get());
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_screen->msvPane(1)->isVisibleTo(m_screen.get()));
    ASSERT_TRUE(m_screen->msvPane(2)->isVisibleTo(m_screen.get()));
    // The left edge stays at 400 although pane 1 is hidden, so pane 2 does not slide into the free
    // half.
    EXPECT_EQ(m_screen->msvPane(2)->geometry(), QRect(400, 0, 400, 60));
    EXPECT_EQ(m_screen->msvPane(2)->frequencyLabel()->text().trimmed(), QStringLiteral("3.000 kHz"));

    // A container has arrived by now, so the settings change alone is enough to bring pane 1 up.
    setFrequencies(175, 3000);
    EXPECT_TRUE(m_screen->msvPane(1)->isVisibleTo(m_screen.get()));
    EXPECT_EQ(m_screen->msvPane(1)->geometry(), QRect(0, 0, 400, 60));
    EXPECT_EQ(m_screen->msvPane(2)->geometry(), QRect(400, 0, 400, 60));
    // Another container type is ignored.
    NxContainer::NxContSig signal;
    m_screen->updateContainer(&signal);
    EXPECT_EQ(m_screen->container(), m_msv.get());
}

TEST_F(NxDispMsvTest, SignalContainerReachesBothPanes)
{
    build();
    setFrequencies(175, 3000);
    m_screen->updateContainer(m_msv.get());
    NxContainer::NxContSig signal;
    // The screen starts on V and L1, and both panes show that channel, so one saturated channel
    // marks both tags. The return value tells whether something changed, hence false for the same
    // container again.
    signal.setSaturated(NxContainer::V1, true);
    EXPECT_TRUE(m_screen->updateContainerSignage(&signal));
    EXPECT_TRUE(m_screen->msvPane(1)->tag()->getSaturated());
    EXPECT_TRUE(m_screen->msvPane(2)->tag()->getSaturated());
    EXPECT_FALSE(m_screen->updateContainerSignage(&signal)) << "unchanged";
}

TEST_F(NxDispMsvTest, SoftKeysFollowZoomAndTemplate)
{
    build();
    ASSERT_EQ(buttons().size(), 8);
    // Button i belongs to menu key i + 1. At the start V is selected and the plot is zoomed out
    // fully, so button 4 is disabled and button 5 can still zoom in.
    EXPECT_TRUE(looksLike(0, 255, true, true));
    EXPECT_TRUE(looksLike(1, 1, true, false));
    EXPECT_TRUE(looksLike(2, 246, true, false));
    EXPECT_TRUE(looksLike(3, 143, true, true));
    EXPECT_TRUE(looksLike(4, 284, false, false));
    EXPECT_TRUE(looksLike(5, 285, true, false));
    EXPECT_TRUE(looksLike(6, 61, true, false));
    EXPECT_TRUE(looksLike(7, 216, true, false));
    // Five steps take the axis from 250 down to 5, the last zoom level. The two zoom buttons then
    // swap roles: 5 is disabled and 4 becomes usable.
    for (int i = 0; i < 5; ++i)
        emit m_keyboard->menu6KeyReleased();
    EXPECT_TRUE(looksLike(5, 286, false, false));
    EXPECT_TRUE(looksLike(4, 283, true, false));
    EXPECT_EQ(m_screen->viewer()->axisScaleDiv(QwtPlot::yLeft).upperBound(), 5.0);
    emit m_keyboard->menu8KeyReleased();
    ASSERT_EQ(m_harm->monitoringStandard(), 4);
    EXPECT_TRUE(looksLike(7, 216, true, true));

    // U on the spectrum.
    emit m_keyboard->menu3KeyReleased();
    ASSERT_EQ(m_harm->currentSubMode(), NxCtx::HARMONIC_SUBMODE_U);
    EXPECT_TRUE(looksLike(0, 255, true, false));
    EXPECT_TRUE(looksLike(2, 246, true, true));
}

TEST_F(NxDispMsvTest, SoftKeyTwoReturnsToTheHarmonicsWithCurrents)
{
    build();
    std::vector<int> displays;
    QObject::connect(m_mgr.get(), &NxCtx::NxContextMgr::newDisplay,
                     [&](NxView::NxDisp::NxDisplayId id) { displays.push_back(id); });
    emit m_keyboard->menu2KeyReleased();
    EXPECT_EQ(m_harm->displayId(), NxView::NxDisp::DISPLAY_HARMONIC);
    EXPECT_EQ(m_harm->currentSubMode(), NxCtx::HARMONIC_SUBMODE_A);
    // Checked before back(), which is undefined on an empty vector. The last request counts, so
    // earlier ones would not disturb the test.
    ASSERT_FALSE(displays.empty());
    EXPECT_EQ(displays.back(), NxView::NxDisp::DISPLAY_HARMONIC);
}

TEST_F(NxDispMsvTest, RefreshDrawsTheFrequenciesOfTheSettings)
{
    build();
    setFrequencies(175, 0);
    m_screen->updateContainer(m_msv.get());
    NxView::NxDisp::NxDispMsvViewer* viewer = m_screen->viewer();
    std::vector<QwtPlotMarker*> markers = NxChartTest::plotMarkers(*viewer);
    // Markers are told apart by their stacking height: 25 for the first frequency, 30 for the
    // second. The heights are small whole numbers, which a double holds exactly, so == is enough.
    auto at = [&](double z) {
        for (QwtPlotMarker* m : markers)
            if (m->z() == z)
                return m;
        // The cast gives both returns of the lambda the same type, which the deduced return type
        // requires.
        return static_cast<QwtPlotMarker*>(nullptr);
    };
    // At 5 Hz per bin, 175 Hz is bin 35, and the marker stands one bin higher.
    EXPECT_EQ(at(25)->xValue(), 36.0);
    EXPECT_FALSE(at(30)->isVisible());
    EXPECT_FALSE(m_screen->msvPane(2)->isVisibleTo(m_screen.get()));
}

} // namespace
