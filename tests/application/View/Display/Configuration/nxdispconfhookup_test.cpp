/*
 * Checks the hook-up page: scheme name, describing sentence, missing-channel filter and wiring
 * drawing for a stored distribution system and missing channel. Most tests store that pair, build
 * the page and find its parts by object name; a later change reaches an existing page once the
 * event loop has run. The drawing is judged by rendering a second one with the expected flags and
 * comparing the two images, so each scheme is described by the flags it needs. The remaining tests
 * cover the arrows, recording, the password colours, the soft keys and the filter widget on its
 * own.
 */
#include "Common/nxfiltermode.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "View/Display/Configuration/nxdispconfhookup.h"
#include "View/Widget/nxdispconfhookupfilter.h"
#include "View/Widget/nxdownbutton.h"
#include "View/Widget/nxhookup.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxrightbutton.h"
#include "View/Widget/nxupbutton.h"
#include "View/nxmenubutton.h"
#include "View/nxuicolors.h"
#include "nxconfmeasuretestsupport.h"

#include <QLabel>
#include <QRegularExpression>

#include <functional>

namespace NxHookupPageTest {

using NxView::NxDisp::NxDispConfHookUp;
using NxView::NxWidget::NxDispConfHookupFilter;
using NxView::NxWidget::NxHookup;

class NxHookupPage : public NxConfMeasureTest::NxConfMeasureFixture {
protected:
    // Stores both values in one live change and then lets queued updates run, so it serves before
    // build() as well as on a page that already exists. The plain numbers are enum values:
    // setHookup(6, 2) is the 3-phase 3-wire scheme with L3 missing.
    void setHookup(int system, int missing)
    {
        withLive([&](NxConf::NxConfiguration& c) {
            c.hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(NxConf::DistributionSystem(system)));
            c.hookUp(false)->setMissingChannel(NxConf::NxMissingChannel(NxConf::MissingChannel(missing)));
        });
        settle();
    }
    std::unique_ptr<NxDispConfHookUp> build()
    {
        auto page = std::make_unique<NxDispConfHookUp>(m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_CONF_HOOKUP);
        page->show();
        settle();
        return page;
    }
    static QString text(QWidget& page, const char* name)
    {
        // A label that is not found gives a text no scheme uses, so the test fails on a plain
        // mismatch instead of dereferencing null.
        auto* l = page.findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<none>");
    }
    // The drawing has no meta-object of its own: it is found by name.
    static QFrame* drawing(QWidget& page) { return page.findChild<QFrame*>(QStringLiteral("HookupDrawing")); }
    // Entries count from 1, and the number of the missing channel is also the number of its entry.
    // The result is null when there is no such label, so callers check it where that could happen.
    static QLabel* entry(QWidget& page, int n)
    {
        return page.findChild<QLabel*>(QStringLiteral("FilterLabel%1").arg(n));
    }
    static QStringList shownEntries(QWidget& page)
    {
        QStringList out;
        // Visibility is asked relative to the page. Labels inside a hidden filter therefore count
        // as hidden too, and the list comes back empty for a scheme without a filter.
        for (int n = 1; n <= 4; ++n)
            if (QLabel* l = entry(page, n); l && l->isVisibleTo(&page))
                out << l->text();
        return out;
    }
    // The drawing the page shows against one drawn here with the given flags, in the same colours.
    static bool drawsLike(NxDispConfHookUp& page, std::function<void(NxHookup&)> const& flags)
    {
        auto* shown = drawing(page);
        if (!shown)
            return false;
        QFrame holder;
        // The reference must see the same style sheet as the shown drawing, or the colours would
        // differ whatever the flags are.
        holder.setStyleSheet(page.styleSheet());
        auto* reference = new NxHookup();
        // From here the holder owns the reference and deletes it when the function returns.
        reference->setParent(&holder);
        // Image comparison covers the size as well, so both drawings need the same one.
        reference->setFixedSize(shown->size());
        // Colours are taken once the parent and its style sheet are in place, and before the
        // drawing is grabbed.
        reference->updateAppColors();
        flags(*reference);
        const QImage a = grab(*shown), b = grab(*reference);
        // With the variable set, a mismatch leaves both images on disk to look at. The directory
        // must exist already, because saving an image does not create it.
        if (a != b && qEnvironmentVariableIsSet("NX_HOOKUP_DEBUG")) {
            a.save(QStringLiteral("/tmp/h40shots/shown.png"));
            b.save(QStringLiteral("/tmp/h40shots/reference.png"));
        }
        return a == b;
    }
};

TEST_F(NxHookupPage, ThreeWireWithL3MissingDrawsTheAronSchemeAndOffersTheCurrentPairs)
{
    setHookup(6, 2);
    auto page = build();
    EXPECT_EQ(page->objectName(), QStringLiteral("DisplayHookup"));
    EXPECT_EQ(text(*page, "HookupScheme"), QStringLiteral("3-phase 3-wire"));
    EXPECT_EQ(text(*page, "HookupDescription"),
              QStringLiteral("2 elements (2 wattmeters - Aron's method)(L3 current sensor optional)"));
    // Missing channel 2 selects the second entry, A1A2: the pair left when L3 has no sensor.
    EXPECT_EQ(shownEntries(*page), (QStringList{"3A", "A1A2", "A2A3", "A3A1"}));
    QLabel* selected = entry(*page, 2);
    // Stops the test here, since the lines below dereference the label.
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->size(), QSize(80, 40));
    EXPECT_EQ(selected->font().pointSize(), 17);
    EXPECT_TRUE(selected->font().bold());
    EXPECT_EQ(entry(*page, 1)->size(), QSize(40, 20));
    EXPECT_EQ(entry(*page, 1)->font().pointSize(), 11);
    EXPECT_FALSE(entry(*page, 1)->font().bold());
    const QString focus = Nx::NxLocator<NxView::NxUiColors>::get().getFocus().name();
    EXPECT_TRUE(selected->styleSheet().contains(focus)) << selected->styleSheet().toStdString();
    EXPECT_TRUE(selected->styleSheet().contains(QStringLiteral("border-radius: 8px")));

    // All three lines, voltages and currents, with neither neutral nor ground. The dashed sensor
    // is left out so that both comparisons below can share these flags.
    const auto aron = [](NxHookup& d) {
        d.setL1LineEnabled(true), d.setL2LineEnabled(true), d.setL3LineEnabled(true);
        d.setL1VoltageEnabled(true), d.setL2VoltageEnabled(true), d.setL3VoltageEnabled(true);
        d.setL1CurrentEnabled(true), d.setL2CurrentEnabled(true), d.setL3CurrentEnabled(true);
    };
    EXPECT_TRUE(drawsLike(*page, [&](NxHookup& d) { aron(d), d.setL3CurrentDashedLine(true); }));
    // Shows that the comparison can tell a single dashed line apart. The successful comparison
    // before it rules out that this false merely means there was no drawing.
    EXPECT_FALSE(drawsLike(*page, aron)) << "the L3 sensor is dashed";
}

TEST_F(NxHookupPage, TheSentenceAndDrawingFollowEachSchemeAndMissingChannel)
{
    struct Case {
        int system, missing;
        const char* scheme;
        const char* sentence;
        const char* selected; // the enlarged entry, or "" when the filter is hidden
        std::function<void(NxHookup&)> flags;
    };
    // Sets what the three-phase schemes share: n adds the neutral line and voltage, e the ground
    // line and voltage and also the neutral current sensor. Scheme 6 passes neither, 7 passes n, 8
    // passes both. The L1 to L3 voltages are left to each case because they depend on the missing
    // channel.
    const auto phases = [](NxHookup& d, bool n, bool e) {
        d.setL1LineEnabled(true), d.setL2LineEnabled(true), d.setL3LineEnabled(true);
        d.setNLineEnabled(n), d.setGndLineEnabled(e), d.setNVoltageEnabled(n), d.setGndVoltageEnabled(e);
        d.setL1CurrentEnabled(true), d.setL2CurrentEnabled(true), d.setL3CurrentEnabled(true);
        d.setNCurrentEnabled(e);
    };
    // A scheme without a sentence shows a blank and a line break, not an empty text, so an empty
    // sentence in the table is compared with this.
    const QString blank = QStringLiteral(" \n");
    // The missing channel acts differently by scheme. In scheme 6 all three voltages stay and one
    // current sensor is dashed: 6/3 dashes L1 and selects A2A3. In schemes 7 and 8 the currents
    // stay and one voltage goes: 7/3 drops L1 and selects V2V3, 8/4 drops L2 and selects V3V1. The
    // three-phase entries capture the helper above by reference, so the table must not outlive it.
    const std::vector<Case> cases = {
        {1, 1, "Single-phase 2-wire", "", "",
         [](NxHookup& d) {
             d.setL1LineEnabled(true), d.setNLineEnabled(true), d.setL1VoltageEnabled(true);
             d.setNVoltageEnabled(true), d.setL1CurrentEnabled(true);
         }},
        {2, 1, "Single-phase 3-wire", "", "",
         [](NxHookup& d) {
             d.setL1LineEnabled(true), d.setNLineEnabled(true), d.setGndLineEnabled(true);
             d.setL1VoltageEnabled(true), d.setNVoltageEnabled(true), d.setGndVoltageEnabled(true);
             d.setL1CurrentEnabled(true), d.setNCurrentEnabled(true);
         }},
        {3, 1, "Split-phase 2-wire", "", "",
         [](NxHookup& d) {
             d.setL1LineEnabled(true), d.setL2LineEnabled(true), d.setL1VoltageEnabled(true);
             d.setL2VoltageEnabled(true), d.setL1CurrentEnabled(true);
         }},
        {4, 1, "Split-phase 3-wire", "", "",
         [](NxHookup& d) {
             d.setL1LineEnabled(true), d.setL2LineEnabled(true), d.setNLineEnabled(true);
             d.setL1VoltageEnabled(true), d.setL2VoltageEnabled(true), d.setNVoltageEnabled(true);
             d.setL1CurrentEnabled(true), d.setL2CurrentEnabled(true);
         }},
        {5, 1, "Split-phase 4-wire", "", "",
         [](NxHookup& d) {
             d.setL1LineEnabled(true), d.setL2LineEnabled(true), d.setNLineEnabled(true), d.setGndLineEnabled(true);
             d.setL1VoltageEnabled(true), d.setL2VoltageEnabled(true), d.setNVoltageEnabled(true);
             d.setGndVoltageEnabled(true), d.setL1CurrentEnabled(true), d.setL2CurrentEnabled(true);
             d.setNCurrentEnabled(true);
         }},
        {6, 1, "3-phase 3-wire", "3 elements (3 wattmeters - virtual neutral)", "3A",
         [&](NxHookup& d) {
             phases(d, false, false);
             d.setL1VoltageEnabled(true), d.setL2VoltageEnabled(true), d.setL3VoltageEnabled(true);
         }},
        {6, 3, "3-phase 3-wire", "2 elements (2 wattmeters - Aron's method)(L1 current sensor optional)", "A2A3",
         [&](NxHookup& d) {
             phases(d, false, false);
             d.setL1VoltageEnabled(true), d.setL2VoltageEnabled(true), d.setL3VoltageEnabled(true);
             d.setL1CurrentDashedLine(true);
         }},
        {6, 4, "3-phase 3-wire", "2 elements (2 wattmeters - Aron's method)(L2 current sensor optional)", "A3A1",
         [&](NxHookup& d) {
             phases(d, false, false);
             d.setL1VoltageEnabled(true), d.setL2VoltageEnabled(true), d.setL3VoltageEnabled(true);
             d.setL2CurrentDashedLine(true);
         }},
        {7, 1, "3-phase 4-wire", "", "3V",
         [&](NxHookup& d) {
             phases(d, true, false);
             d.setL1VoltageEnabled(true), d.setL2VoltageEnabled(true), d.setL3VoltageEnabled(true);
         }},
        {7, 3, "3-phase 4-wire", "2 \u00bd elements (balanced Wye source)", "V2V3",
         [&](NxHookup& d) { phases(d, true, false), d.setL2VoltageEnabled(true), d.setL3VoltageEnabled(true); }},
        {7, 2, "3-phase 4-wire", "2 \u00bd elements (balanced Wye source)", "V1V2",
         [&](NxHookup& d) { phases(d, true, false), d.setL1VoltageEnabled(true), d.setL2VoltageEnabled(true); }},
        {8, 4, "3-phase 5-wire", "2 \u00bd elements (balanced Wye source)", "V3V1",
         [&](NxHookup& d) { phases(d, true, true), d.setL1VoltageEnabled(true), d.setL3VoltageEnabled(true); }},
    };
    // Each round builds a fresh page and destroys it at the end, so no state of the previous
    // scheme can help the next one pass.
    for (Case const& c : cases) {
        setHookup(c.system, c.missing);
        auto page = build();
        // Names the failing case, for instance "6/3" for system 6 with missing channel 3.
        const std::string at = std::to_string(c.system) + "/" + std::to_string(c.missing);
        EXPECT_EQ(text(*page, "HookupScheme"), QString::fromUtf8(c.scheme)) << at;
        EXPECT_EQ(text(*page, "HookupDescription"), *c.sentence ? QString::fromUtf8(c.sentence) : blank) << at;
        auto* filter = page->findChild<NxDispConfHookupFilter*>(QStringLiteral("HookupFilter"));
        // The filter widget exists for the single-phase schemes too; it is hidden there, not
        // absent.
        ASSERT_NE(filter, nullptr);
        // An empty string starts with its terminating zero, so the first character tells whether a
        // selected entry is expected.
        EXPECT_EQ(filter->isVisible(), *c.selected != 0) << at;
        if (*c.selected) {
            // The missing channel serves directly as the entry number: case 8/4 reads entry 4.
            QLabel* big = entry(*page, c.missing);
            EXPECT_EQ(big->text(), QString::fromLatin1(c.selected)) << at;
            EXPECT_EQ(big->size(), QSize(80, 40)) << at;
        }
        EXPECT_TRUE(drawsLike(*page, c.flags)) << at;
    }
}

TEST_F(NxHookupPage, AHiddenFilterKeepsItsPlaceSoTheDrawingStaysWhereItWas)
{
    setHookup(6, 1);
    auto page = build();
    // The position is taken in page coordinates, so a shift of any parent between drawing and page
    // would show up as well.
    const QPoint threePhase = drawing(*page)->mapTo(page.get(), QPoint(0, 0));
    // The same page is kept on purpose: what counts is that hiding the filter moves nothing.
    setHookup(1, 1);
    // The filter must really be gone, or the equal position below would prove nothing.
    EXPECT_FALSE(page->findChild<NxDispConfHookupFilter*>()->isVisible());
    EXPECT_EQ(drawing(*page)->mapTo(page.get(), QPoint(0, 0)), threePhase);
    EXPECT_EQ(drawing(*page)->size(), QSize(252, 175));
}

TEST_F(NxHookupPage, TheStoredMissingChannelComesBackWithAThreePhaseScheme)
{
    setHookup(8, 3);
    auto page = build();
    ASSERT_EQ(entry(*page, 3)->size(), QSize(80, 40));
    // Written without setHookup(), which would let the updates run at once and would also store a
    // missing channel. Here the page must still show the old scheme, and channel 3 must stay
    // stored.
    withLive([](NxConf::NxConfiguration& c) {
        c.hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_1P_2W));
    });
    EXPECT_EQ(text(*page, "HookupScheme"), QStringLiteral("3-phase 5-wire")) << "queued: nothing before the loop";
    settle();
    EXPECT_EQ(text(*page, "HookupScheme"), QStringLiteral("Single-phase 2-wire"));
    EXPECT_TRUE(shownEntries(*page).isEmpty());
    // Only the distribution system goes back. Entry 3 can be enlarged again below only if the
    // missing channel survived the single-phase scheme.
    withLive([](NxConf::NxConfiguration& c) {
        c.hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_5W));
    });
    settle();
    EXPECT_EQ(shownEntries(*page), (QStringList{"3V", "V1V2", "V2V3", "V3V1"}));
    EXPECT_EQ(entry(*page, 3)->text(), QStringLiteral("V2V3"));
    EXPECT_EQ(entry(*page, 3)->size(), QSize(80, 40));

    // The scheme stays and only the missing channel changes, from 3 to 2, so the enlarged size has
    // to pass from one entry to the other.
    setHookup(8, 2);
    EXPECT_EQ(entry(*page, 2)->size(), QSize(80, 40)) << "the missing channel moves the selection";
    EXPECT_EQ(entry(*page, 3)->size(), QSize(40, 20));
}

TEST_F(NxHookupPage, APasswordDrawsTheSelectedEntryInTheHeaderColours)
{
    setHookup(7, 3);
    // The password is set before the page is built, so the colours are right from the start.
    setPassword(QStringLiteral("1234"));
    auto page = build();
    NxView::NxUiColors const& colors = Nx::NxLocator<NxView::NxUiColors>::get();
    QLabel* selected = entry(*page, 3);
    EXPECT_EQ(selected->size(), QSize(80, 40)) << "still enlarged";
    EXPECT_TRUE(selected->font().bold());
    // The whole style is compared, because the radius changes along with the colours: 2px here
    // against 8px for an entry drawn in the focus colour.
    EXPECT_EQ(selected->styleSheet(),
              QStringLiteral("QLabel#FilterLabel3 {background-color: %1; color: %2; alignment: "
                             "center; border-radius: 2px;}")
                  .arg(colors.getHeaderMenusBackground().name(), colors.getHeaderMenusText().name()));
    // The label is 80 by 40, so this is the pixel at its centre.
    EXPECT_NE(grab(*selected).pixelColor(40, 20), colors.getFocus());
}

TEST_F(NxHookupPage, ARecordingHidesAllFourArrowsUntilItEnds)
{
    setHookup(6, 2);
    auto page = build();
    auto* left = page->findChild<NxView::NxWidget::NxLeftButton*>();
    auto* right = page->findChild<NxView::NxWidget::NxRightButton*>();
    auto* up = page->findChild<NxView::NxWidget::NxUpButton*>();
    auto* down = page->findChild<NxView::NxWidget::NxDownButton*>();
    // The casts give the braced list one common type. The check also proves that the four pointers
    // can be used below, and that the arrows were visible before the recording began.
    for (QWidget* w : {static_cast<QWidget*>(left), static_cast<QWidget*>(right), static_cast<QWidget*>(up),
                       static_cast<QWidget*>(down)})
        ASSERT_TRUE(w && w->isVisible());
    setRecording(true);
    for (QWidget* w : {static_cast<QWidget*>(left), static_cast<QWidget*>(right), static_cast<QWidget*>(up),
                       static_cast<QWidget*>(down)})
        EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(entry(*page, 2)->text(), QStringLiteral("A1A2")) << "the choice stays in view";
    // The arrows have to come back on the same page, without a rebuild.
    setRecording(false);
    for (QWidget* w : {static_cast<QWidget*>(left), static_cast<QWidget*>(right), static_cast<QWidget*>(up),
                       static_cast<QWidget*>(down)})
        EXPECT_TRUE(w->isVisible());

    // A page built during a recording receives no change of state, so it must read the state by
    // itself.
    setRecording(true);
    auto locked = build();
    EXPECT_FALSE(locked->findChild<NxView::NxWidget::NxLeftButton*>()->isVisible()) << "built while recording";
    setRecording(false);
}

TEST_F(NxHookupPage, ArrowsBecomeKeysAndTheContextLightsThem)
{
    setHookup(6, 2);
    auto page = build();
    touch(page->findChild<NxView::NxWidget::NxLeftButton*>());
    touch(page->findChild<NxView::NxWidget::NxRightButton*>());
    touch(page->findChild<NxView::NxWidget::NxUpButton*>());
    touch(page->findChild<NxView::NxWidget::NxDownButton*>());
    // The codes appear in touch order, each followed by its negative: left 17, right 18, up 15,
    // down 16.
    EXPECT_EQ(keys, (std::vector<int>{17, -17, 18, -18, 15, -15, 16, -16}));

    // The context's signal is emitted by hand; its first argument switches the highlight on or
    // off.
    emit conf()->upKeySelected(true, false);
    EXPECT_TRUE(page->findChild<NxView::NxWidget::NxUpButton*>()->highlight());
    emit conf()->upKeySelected(false, false);
    EXPECT_FALSE(page->findChild<NxView::NxWidget::NxUpButton*>()->highlight());
    emit conf()->rightKeySelected(true, false);
    EXPECT_TRUE(page->findChild<NxView::NxWidget::NxRightButton*>()->highlight());
    // Each arrow answers to its own signal: lighting the right one must leave the left one dark.
    EXPECT_FALSE(page->findChild<NxView::NxWidget::NxLeftButton*>()->highlight());
}

TEST_F(NxHookupPage, AFilterOfOneEntryShowsNeitherEntriesNorArrows)
{
    // The filter is created without a page. With one entry there is nothing to choose, so both the
    // entry and the arrows stay hidden.
    NxDispConfHookupFilter filter(m_keyboard.get(), Nx::NxFilterMap_t{{0, Nx::FILTER_3A}}, 0, false);
    filter.show();
    // The pattern catches each entry label whatever its number, so the check does not depend on
    // how many there are.
    for (QLabel* l : filter.findChildren<QLabel*>(QRegularExpression(QStringLiteral("^FilterLabel"))))
        EXPECT_FALSE(l->isVisible()) << l->objectName().toStdString();
    EXPECT_FALSE(filter.findChild<NxView::NxWidget::NxUpButton*>()->isVisible());
    // Map keys count from 0 and label names from 1: key 1 fills FilterLabel2, while FilterLabel3
    // has no entry and stays hidden.
    filter.updateFilterMap(Nx::NxFilterMap_t{{0, Nx::FILTER_3V}, {1, Nx::FILTER_V1V2}});
    EXPECT_TRUE(filter.findChild<NxView::NxWidget::NxUpButton*>()->isVisible());
    EXPECT_TRUE(filter.findChild<QLabel*>(QStringLiteral("FilterLabel2"))->isVisible());
    EXPECT_FALSE(filter.findChild<QLabel*>(QStringLiteral("FilterLabel3"))->isVisible());
    EXPECT_EQ(filter.width(), 100);
}

TEST_F(NxHookupPage, SoftKeysAreBlankAndDisabled)
{
    setHookup(6, 2);
    auto page = build();
    const auto buttons = m_menu->findChildren<NxView::NxMTab::NxMenuButton*>();
    // A fixed count keeps the loop from passing on an empty list.
    ASSERT_EQ(buttons.size(), 8);
    for (auto* b : buttons)
        EXPECT_FALSE(b->isEnabled());
}

TEST_F(NxHookupPage, Screenshots)
{
    struct Shot {
        int system, missing;
        const char* name;
    };
    for (Shot s :
         {Shot{1, 1, "conf_hookup_1.png"}, Shot{6, 2, "conf_hookup_6_missing2.png"}, Shot{8, 1, "conf_hookup_8.png"}}) {
        setHookup(s.system, s.missing);
        const QImage shot = screen(NxView::NxDisp::DISPLAY_CONF_HOOKUP, QString::fromLatin1(s.name));
        EXPECT_EQ(shot.width(), 800);
        EXPECT_EQ(shot.height(), 480);
        // Leaves the hook-up display, so that the next round enters it anew with its own scheme.
        m_window->setDisplay(NxView::NxDisp::DISPLAY_CONF_GENERAL);
    }
}

} // namespace NxHookupPageTest
