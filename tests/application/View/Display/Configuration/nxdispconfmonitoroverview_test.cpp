#include "View/Display/Configuration/nxdispconfmonitoroverview.h"
#include "View/Widget/nxtexticonbutton.h"
#include "View/Widget/nxtitle.h"
#include "nxconfrecordingtestsupport.h"

#include <QLabel>

namespace NxMonitorOverviewTest {

using NxView::NxDisp::NxDispConfMonitorOverview;
using NxView::NxWidget::NxTextIconButton;
using namespace NxConfRecordingTest;

class NxMonitorOverviewPage : public NxConfRecordingFixture {
protected:
    std::unique_ptr<NxDispConfMonitorOverview> page()
    {
        open(NxCtx::CONFIG_SUBMODE_MONITORING, 2, 0, 1, 1);
        auto built = build<NxDispConfMonitorOverview>(NxView::NxDisp::DISPLAY_CONF_MONITOR_OVERVIEW);
        if (built)
            built->resize(800, 405);
        settle();
        return built;
    }
    // The tile of the grid by text.
    static NxTextIconButton* tile(QWidget& page, const char* text)
    {
        for (NxTextIconButton* t : page.findChildren<NxTextIconButton*>())
            if (t->text() == QLatin1String(text))
                return t;
        return nullptr;
    }
    static bool bold(NxTextIconButton* t)
    {
        for (QLabel* l : t->findChildren<QLabel*>())
            if (l->text() == t->text())
                return l->font().weight() == QFont::Bold;
        return false;
    }
    static bool titleShows(QWidget& page, QString const& text)
    {
        auto* title = page.findChild<NxView::NxWidget::NxTitle*>();
        for (QLabel* l : title->findChildren<QLabel*>())
            if (l->isVisibleTo(title) && l->text() == text)
                return true;
        return false;
    }
};

TEST_F(NxMonitorOverviewPage, KeysFollowTheProfileAndTheMonitoringRecording)
{
    editProfile(QStringLiteral("FACTORY"), true);
    auto shown = page();
    EXPECT_EQ(shown->objectName(), QStringLiteral("DispConfMonitor"));
    expectKeys({{0, 126, true, false}, {1, 181, true, false}, {2, 80, false, true}, {6, 62, false, false}},
               "read-only");
    EXPECT_TRUE(titleShows(*shown, QStringLiteral("FACTORY")));
    shown.reset();

    editProfile(QStringLiteral("SITE"), false);
    shown = page();
    expectKeys({{0, 126, true, false}, {1, 181, true, false}, {2, 56, false, true}, {6, 61, true, false}}, "editable");
    EXPECT_TRUE(titleShows(*shown, QStringLiteral("SITE")));
    setStatus(&NxCtx::NxContextStateMachines::monitorState, NxCtx::RECORDING_IN_PROGRESS);
    shown->updateMenuButtons();
    expectKeys({{0, 126, true, false}, {1, 181, true, false}, {2, 56, false, true}, {6, 62, false, false}},
               "editable while monitoring");
    setStatus(&NxCtx::NxContextStateMachines::monitorState, NxCtx::RECORDING_IDLE);
}

TEST_F(NxMonitorOverviewPage, TilesOfAProfileAndTheMissingProfileWarning)
{
    editProfile(QStringLiteral("SITE"), false);
    auto shown = page();
    struct Tile {
        const char* text;
        bool enabled;
        bool bold;
        NxView::NxIconId icon;
    };
    const Tile tiles[] = {{"Trend mode", true, false, 231},        {"Transient mode", true, false, 227},
                          {"Inrush mode", false, false, 112},      {"Electrical connection", true, true, 110},
                          {"Calculation methods", true, true, 35}, {"Alarm mode", true, false, 4},
                          {"Monitoring mode", false, false, 137},  {"Energy mode", false, false, 70},
                          {"Sensors / Ratios", true, true, 186},   {"Nameplate", false, false, 142}};
    for (Tile const& t : tiles) {
        NxTextIconButton* button = tile(*shown, t.text);
        ASSERT_NE(button, nullptr) << t.text;
        EXPECT_EQ(button->isEnabled(), t.enabled) << t.text;
        EXPECT_EQ(bold(button), t.bold) << t.text;
        EXPECT_EQ(button->iconId(), t.icon) << t.text;
    }
    conf()->addWarning(222);
    emit conf()->newWarnings();
    settle();
    EXPECT_EQ(tile(*shown, "Monitoring mode")->iconId(), 267);
    EXPECT_EQ(tile(*shown, "Alarm mode")->iconId(), 4);
    screen(NxView::NxDisp::DISPLAY_CONF_MONITOR_OVERVIEW, QStringLiteral("overview-222.png"),
           [this](NxView::NxDisp::NxDisplay*) {
               conf()->addWarning(222);
               emit conf()->newWarnings();
           });
    emit conf()->newSubMenu();
    settle();
    EXPECT_EQ(tile(*shown, "Monitoring mode")->iconId(), 137);
    EXPECT_FALSE(tile(*shown, "Monitoring mode")->isEnabled());
    EXPECT_TRUE(bold(tile(*shown, "Sensors / Ratios")));
}

TEST_F(NxMonitorOverviewPage, AnEmptyPoolShowsNoProfileName)
{
    auto shown = page();
    EXPECT_FALSE(titleShows(*shown, QStringLiteral("USER1")));
    expectKeys({{0, 126, true, false}, {1, 181, true, false}, {2, 56, false, true}, {6, 61, true, false}},
               "empty pool");
}

} // namespace NxMonitorOverviewTest
