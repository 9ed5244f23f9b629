#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfrtvalues.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/Sections/nxconfwaveform.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Power/nxcontpower.h"
#include "Context/Screen/nxcontextpower.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Power/nxdisppower.h"
#include "View/Display/Power/nxdisppowermotor.h"
#include "View/Display/Power/nxunitlabel.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxmeasurelabel.h"
#include "View/nxmenu.h"
#include "View/nxmenubutton.h"
#include "nxtestroot.h"
#include "nxtextroomtestsupport.h"
#include "nxviewtestsupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace NxView::NxDisp;
using NxContainer::ChannelIndex;

namespace {

class NxDispPowerTest : public NxViewTest::NxThemeFixture {
protected:
    void SetUp() override
    {
        NxThemeFixture::SetUp();
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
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

    // Settings first: the screen reads them when it is built.
    template <typename F> static void configure(F change)
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        change(*configuration);
    }
    static void wire(NxConf::DistributionSystem system)
    {
        configure([system](NxConf::NxConfiguration& c) {
            c.hookUp(true)->setDistributionSystem(NxConf::NxDistributionSystem(system));
        });
    }

    // The power key on that wiring, then the screen of the current step.
    template <typename Screen> Screen* enter(NxConf::DistributionSystem system)
    {
        m_screen.reset();
        m_menu.reset();
        m_mgr.reset();
        m_keyboard.reset();
        wire(system);
        m_keyboard = std::make_unique<NxKeyboard::NxKeyboardMgr>(nullptr);
        m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        m_menu = std::make_unique<NxView::NxMTab::NxMenu>(m_mgr.get());
        m_menu->resize(800, 41);
        m_mgr->associateNxMenu(m_menu.get());
        m_mgr->managePowerKeyReleased();
        return rebuild<Screen>();
    }
    template <typename Screen> Screen* rebuild()
    {
        m_screen.reset();
        auto* screen = new Screen(m_mgr.get(), m_menu.get(), m_mgr->contextPower()->displayId());
        m_screen.reset(screen);
        return screen;
    }
    void tap(void (NxKeyboard::NxKeyboardMgr::*pressed)(), void (NxKeyboard::NxKeyboardMgr::*released)())
    {
        emit(m_keyboard.get()->*pressed)();
        emit(m_keyboard.get()->*released)();
    }
    void down() { tap(&NxKeyboard::NxKeyboardMgr::downKeyPressed, &NxKeyboard::NxKeyboardMgr::downKeyReleased); }
    void up() { tap(&NxKeyboard::NxKeyboardMgr::upKeyPressed, &NxKeyboard::NxKeyboardMgr::upKeyReleased); }
    void menu1() { tap(&NxKeyboard::NxKeyboardMgr::menu1KeyPressed, &NxKeyboard::NxKeyboardMgr::menu1KeyReleased); }
    void menu2() { tap(&NxKeyboard::NxKeyboardMgr::menu2KeyPressed, &NxKeyboard::NxKeyboardMgr::menu2KeyReleased); }
    void menu6() { tap(&NxKeyboard::NxKeyboardMgr::menu6KeyPressed, &NxKeyboard::NxKeyboardMgr::menu6KeyReleased); }
    int subMode() const
    {
        NxCtx::NxPowerSubMode mode = NxCtx::POWER_SUBMODE_DEFAULT;
        return NxCtx::NxContextPower::readSubMode(m_mgr->getCurrentHistoryItem()->getSubMode(), &mode) ? int(mode) : -1;
    }

    template <typename T = NxMeasureLabel> T* child(QString const& name) const
    {
        auto* widget = m_screen->findChild<QWidget*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return static_cast<T*>(widget);
    }
    NxMeasureLabel* value(int r, int k) const { return child(QStringLiteral("PowerValue%1%2").arg(r).arg(k)); }
    NxMeasureLabel* unit(int r, int k) const { return child(QStringLiteral("PowerUnit%1%2").arg(r).arg(k)); }
    QLabel* title(int r) const { return child<QLabel>(QStringLiteral("PowerTitle%1").arg(r)); }
    NxView::NxWidget::NxChannelIndicator* leftTag(int i) const
    {
        return child<NxView::NxWidget::NxChannelIndicator>(QStringLiteral("PowerLeftTag%1").arg(i));
    }
    NxView::NxWidget::NxChannelIndicator* columnTag(int i) const
    {
        return child<NxView::NxWidget::NxChannelIndicator>(QStringLiteral("PowerColumnTag%1").arg(i));
    }

    // A balanced load: per phase P 1000 W, Pdc 20 W, Q1 480 var, D 50 var, N 500 var,
    // S 1118 VA, PF 0.894, PF1 0.9, tan phi 0.48, angle 25.8 degrees; the total is three phases.
    static NxContainer::NxContPower balanced()
    {
        NxContainer::NxContPower c;
        for (int ch = 0; ch < 4; ++ch) {
            const float n = ch == 3 ? 3.0f : 1.0f;
            const ChannelIndex i = ChannelIndex(ch);
            c.setP(i, 1000.0f * n);
            c.setPdc(i, 20.0f * n);
            c.setQ1(i, 480.0f * n);
            c.setD(i, 50.0f * n);
            c.setN(i, 500.0f * n);
            c.setS(i, 1118.0f * n);
            c.setPf(i, 0.894f);
            c.setPf1(i, 0.9f);
            c.setTan(i, 0.48f);
            if (ch < 3)
                c.setAngle(i, 25.8f);
            c.setFlag(i, 0);
        }
        return c;
    }
    // What the screen draws: every value written on it, with the title it stands under (the
    // nearest of the titles to its left on its row) and the unit beside it.
    struct Drawn {
        QString title;
        QString value;
        QString unit;
    };
    std::vector<Drawn> drawnValues(QStringList const& titles) const
    {
        std::vector<Drawn> drawn;
        for (int r = 0; r < 6; ++r) {
            struct Cell {
                QLabel* label;
                QLabel* unit; // null for a title or a unit
            };
            std::vector<Cell> row = {{title(r), nullptr}};
            for (int k = 0; k < 3; ++k) {
                row.push_back({value(r, k), unit(r, k)});
                row.push_back({unit(r, k), nullptr});
            }
            const auto left = [this](Cell const& c) { return c.label->mapTo(m_screen.get(), QPoint(0, 0)).x(); };
            row.erase(std::remove_if(row.begin(), row.end(),
                                     [this](Cell const& c) {
                                         return !c.label->isVisibleTo(m_screen.get()) || c.label->text().isEmpty();
                                     }),
                      row.end());
            std::sort(row.begin(), row.end(), [&left](Cell const& a, Cell const& b) { return left(a) < left(b); });
            for (size_t i = 0; i < row.size(); ++i) {
                if (row[i].unit == nullptr)
                    continue;
                Drawn d{QString(), row[i].label->text(),
                        row[i].unit->isVisibleTo(m_screen.get()) ? row[i].unit->text() : QString()};
                for (size_t j = i; j-- > 0;) {
                    if (titles.contains(row[j].label->text())) {
                        d.title = row[j].label->text();
                        break;
                    }
                }
                drawn.push_back(d);
            }
        }
        return drawn;
    }
    static QString text(QLabel* label) { return label->text(); }
    bool shown(QWidget* w) const { return !w->isHidden(); }
    NxView::NxMTab::NxMenuButton* button(int i) const
    {
        return m_menu->findChildren<NxView::NxMTab::NxMenuButton*>().at(i);
    }
    // Beside the icon, inside the key's tab.
    QColor buttonColour(int i) { return grab(*m_menu).pixelColor(4 + 99 * i + 12, 30); }

    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxKeyboard::NxKeyboardMgr> m_keyboard;
    std::unique_ptr<NxCtx::NxContextMgr> m_mgr;
    std::unique_ptr<NxView::NxMTab::NxMenu> m_menu;
    std::unique_ptr<NxDisplay> m_screen;
};

} // namespace

TEST_F(NxDispPowerTest, CellsWaitForTheFirstContainerThenShowEveryPhase)
{
    auto* screen = enter<NxDispPower>(NxConf::DISTRIBUTION_3P_4W);
    EXPECT_EQ(screen->objectName(), QStringLiteral("DisplayPower"));
    EXPECT_EQ(screen->size(), QSize(800, 405));
    ASSERT_EQ(subMode(), NxCtx::POWER_SUBMODE_POWERS) << "3L is the first filter";
    EXPECT_EQ(text(value(0, 0)), QStringLiteral("----"));
    NxContainer::NxContPower other = balanced();
    NxContainer::NxContPower power = balanced();
    power.setFlag(ChannelIndex(1), 2);
    screen->updateContainer(&power);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(text(value(0, k)), QStringLiteral("+ 1.000"));
        EXPECT_EQ(text(unit(0, k)), QStringLiteral("k"));
        EXPECT_EQ(text(value(2, k)), QStringLiteral("+ 0.480")) << "in the prefix of S";
        EXPECT_EQ(text(value(5, k)), QStringLiteral("  1.118")) << "S has no plus sign";
        EXPECT_TRUE(shown(columnTag(k)));
        EXPECT_EQ(columnTag(k)->getText(), QString::number(k + 1));
    }
    EXPECT_EQ(text(title(0)), QStringLiteral("P (W)"));
    EXPECT_EQ(text(title(5)), QStringLiteral("S (VA)"));
    EXPECT_FALSE(shown(child(QStringLiteral("PowerFlag0"))));
    EXPECT_TRUE(shown(child(QStringLiteral("PowerFlag1")))) << "flagged phase 2";
    // A container of another screen changes nothing.
    other.setP(ChannelIndex(0), -5.0f);
    EXPECT_EQ(text(value(0, 0)), QStringLiteral("+ 1.000"));
}

TEST_F(NxDispPowerTest, FactorsOfThreePhasesLeaveRowsFourAndFiveAndUnitsEmpty)
{
    auto* screen = enter<NxDispPower>(NxConf::DISTRIBUTION_3P_4W);
    NxContainer::NxContPower power = balanced();
    screen->updateContainer(&power);
    menu2();
    ASSERT_EQ(subMode(), NxCtx::POWER_SUBMODE_FACTORS);
    screen->updateContainer(&power);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(text(value(0, k)), QStringLiteral("+ 0.894"));
        EXPECT_EQ(text(value(1, k)), QStringLiteral("+ 0.900"));
        EXPECT_EQ(text(value(2, k)), QStringLiteral("+ 0.480"));
        EXPECT_EQ(text(value(3, k)), QStringLiteral("+ 25.8"));
        for (int r = 4; r < 6; ++r)
            EXPECT_TRUE(text(value(r, k)).isEmpty()) << r;
        for (int r = 0; r < 6; ++r)
            EXPECT_TRUE(text(unit(r, k)).isEmpty()) << r;
    }
    EXPECT_EQ(text(title(0)), QStringLiteral("PF"));
    EXPECT_EQ(text(title(1)), QStringLiteral("cos phi"));
    EXPECT_EQ(text(title(3)), QStringLiteral("VA-phi (\u00B0)"));
    EXPECT_TRUE(text(title(4)).isEmpty());
}

TEST_F(NxDispPowerTest, SumOnSplitPhasesHasTwoTagsAndNoAngle)
{
    auto* screen = enter<NxDispPower>(NxConf::DISTRIBUTION_SPLIT_3W);
    up();
    ASSERT_EQ(m_mgr->contextPower()->selectedFilter(), Nx::FILTER_SUM);
    ASSERT_EQ(subMode(), NxCtx::POWER_SUBMODE_CHANNEL);
    NxContainer::NxContPower power = balanced();
    screen->updateContainer(&power);
    EXPECT_TRUE(shown(leftTag(0)));
    EXPECT_TRUE(shown(leftTag(1)));
    EXPECT_FALSE(shown(leftTag(2)));
    EXPECT_EQ(leftTag(0)->getText(), QStringLiteral("1"));
    EXPECT_EQ(leftTag(1)->getText(), QStringLiteral("2"));
    EXPECT_FALSE(shown(unit(3, 1)));
    EXPECT_FALSE(shown(value(3, 2)));
    EXPECT_FALSE(shown(unit(3, 2)));
    EXPECT_EQ(text(value(0, 0)), QStringLiteral("+ 3.000")) << "the total";
    EXPECT_EQ(text(unit(0, 1)), QStringLiteral("PF")) << "factor titles in the right block";
    EXPECT_EQ(text(value(0, 2)), QStringLiteral("+ 0.894"));
    EXPECT_FALSE(shown(value(4, 1)));
    EXPECT_TRUE(shown(value(4, 0)));
}

TEST_F(NxDispPowerTest, PdcCellsFollowTheMethodAndTheSensors)
{
    struct Case {
        const char* what;
        NxConf::DcCalcMethod method;
        NxConf::NxSensorType a2;
        bool down; // to L1, sub-mode 4
        bool cells[3];
        bool title;
    };
    const NxConf::NxSensorType dc = NxConf::SENSOR_TYPE_KT60_3500A;
    const NxConf::NxSensorType ac = NxConf::SENSOR_TYPE_KP10_200A;
    const Case cases[] = {
        {"AC only, all phases", NxConf::DC_CALC_AC_ONLY, dc, false, {false, false, false}, false},
        {"AC only, one channel", NxConf::DC_CALC_AC_ONLY, dc, true, {false, false, true}, false},
        {"AC + DC, A2 without DC", NxConf::DC_CALC_AC_DC, ac, false, {true, false, true}, true},
        {"AC + DC, all DC", NxConf::DC_CALC_AC_DC, dc, false, {true, true, true}, true},
        {"AC + DC, one channel", NxConf::DC_CALC_AC_DC, ac, true, {true, false, true}, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        configure([&c, dc](NxConf::NxConfiguration& conf) {
            conf.waveform(true)->setDcCalcMethod(NxConf::NxDcCalcMethod(c.method));
            conf.sensorsRatios(true)->setSensorType(0, dc);
            conf.sensorsRatios(true)->setSensorType(1, c.a2);
            conf.sensorsRatios(true)->setSensorType(2, dc);
        });
        auto* screen = enter<NxDispPower>(NxConf::DISTRIBUTION_3P_4W);
        if (c.down)
            down();
        NxContainer::NxContPower power = balanced();
        screen->updateContainer(&power);
        // In sub-mode 4 the third cell is the factor symbol's line, always there.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(shown(value(1, k)), c.cells[k]) << k;
        EXPECT_EQ(shown(title(1)), c.title);
        if (c.cells[0]) {
            EXPECT_EQ(text(value(1, 0)), QStringLiteral("+ 0.020"));
        }
    }
}

TEST_F(NxDispPowerTest, PrefixOfSAndItsAbsence)
{
    auto* screen = enter<NxDispPower>(NxConf::DISTRIBUTION_3P_4W);
    down();
    ASSERT_EQ(subMode(), NxCtx::POWER_SUBMODE_CHANNEL);
    NxContainer::NxContPower power = balanced();
    power.setP(ChannelIndex(0), -12.5f);
    power.setS(ChannelIndex(0), 25000.0f);
    screen->updateContainer(&power);
    EXPECT_EQ(text(value(0, 0)), QStringLiteral("- 0.01")) << "the digits of S";
    EXPECT_EQ(text(unit(0, 0)), QStringLiteral("k"));
    EXPECT_EQ(text(value(5, 0)), QStringLiteral("  25.00"));

    // Without S each value keeps a prefix of its own instead of "----".
    power.setS(ChannelIndex(0), std::nanf(""));
    screen->updateContainer(&power);
    EXPECT_EQ(text(value(0, 0)), QStringLiteral("- 12.50"));
    EXPECT_TRUE(text(unit(0, 0)).isEmpty());
    EXPECT_EQ(text(value(2, 0)), QStringLiteral("+ 480.0"));
    EXPECT_EQ(text(value(5, 0)), QStringLiteral("----"));
    EXPECT_TRUE(value(5, 0)->property("Error").toBool());
    EXPECT_FALSE(value(0, 0)->property("Error").toBool());
}

TEST_F(NxDispPowerTest, SymbolSettingTitlesTheFundamentalFactor)
{
    configure([](NxConf::NxConfiguration& c) {
        c.rtValues(true)->setPowerFactorSymbol(NxConf::NxPowerFactorSymbol(NxConf::POWER_FACTOR_SYMBOL_DPF));
    });
    auto* screen = enter<NxDispPower>(NxConf::DISTRIBUTION_3P_4W);
    NxContainer::NxContPower power = balanced();
    screen->updateContainer(&power);
    menu2();
    EXPECT_EQ(text(title(1)), QStringLiteral("DPF"));
    down();
    ASSERT_EQ(subMode(), NxCtx::POWER_SUBMODE_CHANNEL);
    EXPECT_EQ(text(unit(1, 1)), QStringLiteral("DPF"));
}

TEST_F(NxDispPowerTest, ThreeWireTotalHasTheSigmaTagAndTheMenuFollowsTheSubMode)
{
    auto* screen = enter<NxDispPower>(NxConf::DISTRIBUTION_3P_3W);
    NxContainer::NxContPower power = balanced();
    screen->updateContainer(&power);
    EXPECT_TRUE(shown(leftTag(0)));
    EXPECT_FALSE(shown(leftTag(1)));
    EXPECT_EQ(leftTag(0)->getText(), QStringLiteral("\u03A3"));
    EXPECT_EQ(leftTag(0)->getColor(), Nx::NxLocator<NxView::NxUiColors>::get().getDispText());
    EXPECT_EQ(text(value(0, 0)), QStringLiteral("+ 3.000"));
    EXPECT_FALSE(shown(value(3, 2))) << "no angle of the total";
    EXPECT_FALSE(button(0)->isEnabled());
    EXPECT_FALSE(button(1)->isEnabled());
    EXPECT_TRUE(button(5)->isEnabled());

    wire(NxConf::DISTRIBUTION_3P_5W);
    // The settings' signal reaches the screen through its event queue.
    QCoreApplication::sendPostedEvents(screen, QEvent::MetaCall);
    ASSERT_EQ(subMode(), NxCtx::POWER_SUBMODE_POWERS);
    EXPECT_TRUE(button(0)->isEnabled());
    EXPECT_EQ(buttonColour(0), NxView::YELLOW);
    EXPECT_NE(buttonColour(1), NxView::YELLOW);
    EXPECT_TRUE(shown(columnTag(2))) << "rebuilt for the new wiring";
}

TEST_F(NxDispPowerTest, MotorScreenShowsTheEstimates)
{
    enter<NxDispPower>(NxConf::DISTRIBUTION_3P_4W);
    menu6();
    ASSERT_EQ(m_mgr->contextPower()->displayId(), DISPLAY_POWER_MOTOR);
    auto* screen = rebuild<NxDispPowerMotor>();
    EXPECT_EQ(screen->objectName(), QStringLiteral("DisplayPowerMotor"));
    EXPECT_EQ(screen->size(), QSize(800, 405));
    auto motorValue = [this](int row) { return text(child(QStringLiteral("MotorValue%1").arg(row))); };
    auto motorUnit = [this](int row) { return child<NxUnitLabel>(QStringLiteral("MotorUnit%1").arg(row)); };
    EXPECT_EQ(motorValue(0), QStringLiteral("----"));
    EXPECT_EQ(text(child<QLabel>(QStringLiteral("MotorTitle4"))), QStringLiteral("Torque (Nm)"));

    NxContainer::NxContPower power = balanced();
    power.setP(ChannelIndex(3), -1500.0f);
    power.setPm(2618.0f);
    power.setEfficiency(0.873f);
    power.setRpm(1450.0f);
    power.setTorque(std::nanf(""));
    screen->updateContainer(&power);
    EXPECT_EQ(motorValue(0), QStringLiteral("- 1.500"));
    EXPECT_EQ(text(motorUnit(0)), QStringLiteral("kW"));
    EXPECT_EQ(motorValue(1), QStringLiteral("+ 2.618"));
    EXPECT_EQ(text(motorUnit(1)), QStringLiteral("kW"));
    EXPECT_EQ(motorValue(2).trimmed(), QStringLiteral("87.3"));
    EXPECT_FALSE(motorValue(2).contains(QLatin1Char('+')));
    EXPECT_EQ(text(motorUnit(2)), QStringLiteral("%"));
    EXPECT_EQ(motorValue(3), QStringLiteral("+ 1450"));
    EXPECT_EQ(text(motorUnit(3)).trimmed(), QStringLiteral("RPM"));
    EXPECT_EQ(motorValue(4), QStringLiteral("----"));
    EXPECT_EQ(text(motorUnit(4)), QStringLiteral("Nm"));
    EXPECT_TRUE(child(QStringLiteral("MotorValue4"))->property("Error").toBool());
    EXPECT_TRUE(motorUnit(4)->property("Error").toBool());
    EXPECT_FALSE(motorUnit(3)->property("Error").toBool());

    for (int i : {0, 1, 4, 5})
        EXPECT_TRUE(button(i)->isEnabled()) << i;
    EXPECT_EQ(buttonColour(5), NxView::YELLOW);
    for (int i : {0, 1, 4})
        EXPECT_NE(buttonColour(i), NxView::YELLOW) << i;
}

// The widest values of every sub-mode, at the font the instrument ships, are drawn whole in
// their cells, and so are the row titles and the units.
TEST_F(NxDispPowerTest, WidestValuesAndTitlesAreDrawnWholeAtTheShippedFont)
{
    const NxViewTest::ShippedFont shipped;
    const auto whole = [](QLabel* label, const char* what) {
        EXPECT_LE(NxViewTest::drawnWidth(*label), NxViewTest::roomOf(*label))
            << what << " \"" << label->text().toStdString() << "\" in " << label->objectName().toStdString();
    };
    NxContainer::NxContPower widest;
    for (int ch = 0; ch < 4; ++ch) {
        const ChannelIndex i = ChannelIndex(ch);
        widest.setP(i, -999.9e6f);
        widest.setPdc(i, -999.9e6f);
        widest.setQ1(i, -999.9e6f);
        widest.setD(i, 999.9e6f);
        widest.setN(i, 999.9e6f);
        widest.setS(i, 999.9e6f);
        widest.setPf(i, -1.0f);
        widest.setPf1(i, -1.0f);
        widest.setTan(i, -999.9f);
        widest.setAngle(i, -179.9f);
        widest.setFlag(i, 0);
    }
    auto* screen = enter<NxDispPower>(NxConf::DISTRIBUTION_3P_4W);
    m_screen->show();
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        screen->updateContainer(&widest);
        for (int r = 0; r < 6; ++r) {
            whole(title(r), "title");
            for (int k = 0; k < 3; ++k) {
                whole(value(r, k), "value");
                whole(unit(r, k), "unit");
            }
        }
        if (!qgetenv("NX_VIEW_SHOTS").isEmpty())
            grab(*m_screen).save(QString::fromLocal8Bit(qgetenv("NX_VIEW_SHOTS")) +
                                 QStringLiteral("/whole_power_%1.png").arg(mode));
        menu2();
    }
    m_screen.reset();
}

TEST_F(NxDispPowerTest, EverySelectedFilterStaysOnTheScreen)
{
    const NxViewTest::ShippedFont shipped;
    enter<NxDispPower>(NxConf::DISTRIBUTION_3P_4W);
    m_screen->show();
    const int entries = int(m_mgr->contextPower()->filterMap().size());
    ASSERT_GE(entries, 4);
    for (int k = 0; k < entries; ++k) {
        QCoreApplication::processEvents();
        NxViewTest::expectFilterEntriesInside(*m_screen, "entry " + std::to_string(k));
        if (!qgetenv("NX_VIEW_SHOTS").isEmpty())
            grab(*m_screen).save(QString::fromLocal8Bit(qgetenv("NX_VIEW_SHOTS")) +
                                 QStringLiteral("/power_filter_%1.png").arg(k));
        down();
    }
}

// Whatever sub-mode the power function remembers, entered again on any hook-up, or with the
// hook-up changed under the screen, every value drawn stands under its own title, also after
// soft keys 1 and 2: a hook-up without the tables of every phase shows its one channel.
TEST_F(NxDispPowerTest, EveryValueStandsUnderItsOwnTitleOnEveryHookUpFromEveryRememberedSubMode)
{
    // Every channel, the total too, alike: each quantity reads as its own text.
    NxContainer::NxContPower power;
    for (int ch = 0; ch < 4; ++ch) {
        const ChannelIndex i = ChannelIndex(ch);
        power.setP(i, 1000.0f);
        power.setPdc(i, 20.0f);
        power.setQ1(i, 480.0f);
        power.setD(i, 50.0f);
        power.setN(i, 500.0f);
        power.setS(i, 1118.0f);
        power.setPf(i, 0.894f);
        power.setPf1(i, 0.9f);
        power.setTan(i, 0.75f);
        power.setAngle(i, 25.8f);
        power.setFlag(i, 0);
    }
    const std::map<QString, std::pair<QString, QString>> quantities = {
        {QStringLiteral("P (W)"), {QStringLiteral("+ 1.000"), QStringLiteral("k")}},
        {QStringLiteral("Pdc (W)"), {QStringLiteral("+ 0.020"), QStringLiteral("k")}},
        {QStringLiteral("Q1 (var)"), {QStringLiteral("+ 0.480"), QStringLiteral("k")}},
        {QStringLiteral("D (var)"), {QStringLiteral("+ 0.050"), QStringLiteral("k")}},
        {QStringLiteral("N (var)"), {QStringLiteral("+ 0.500"), QStringLiteral("k")}},
        {QStringLiteral("S (VA)"), {QStringLiteral("  1.118"), QStringLiteral("k")}},
        {QStringLiteral("PF"), {QStringLiteral("+ 0.894"), QString()}},
        {QStringLiteral("cos phi"), {QStringLiteral("+ 0.900"), QString()}},
        {QStringLiteral("tan phi"), {QStringLiteral("+ 0.750"), QString()}},
        {QStringLiteral("VA-phi (\u00B0)"), {QStringLiteral("+ 25.8"), QString()}},
    };
    QStringList titles;
    for (auto const& q : quantities)
        titles << q.first;
    const auto expectTitled = [&](std::string const& what) {
        m_screen->show();
        QCoreApplication::processEvents();
        static_cast<NxDispPower*>(m_screen.get())->updateContainer(&power);
        const std::vector<Drawn> drawn = drawnValues(titles);
        EXPECT_GE(drawn.size(), 4u) << what;
        for (Drawn const& d : drawn) {
            const auto q = quantities.find(d.title);
            ASSERT_NE(q, quantities.end())
                << what << ": \"" << d.value.toStdString() << " " << d.unit.toStdString() << "\" stands under no title";
            EXPECT_EQ(d.value.toStdString(), q->second.first.toStdString())
                << what << ": under \"" << d.title.toStdString() << "\"";
            EXPECT_EQ(d.unit.toStdString(), q->second.second.toStdString())
                << what << ": under \"" << d.title.toStdString() << "\"";
        }
        if (m_mgr->contextPower()->filterMap().isEmpty()) {
            EXPECT_EQ(subMode(), NxCtx::POWER_SUBMODE_CHANNEL) << what;
        }
    };

    struct Left {
        const char* what;
        std::function<void()> keys; // on three phases, 4 wires, entered on "3L"
        int subMode;
    };
    const Left lefts[] = {
        {"powers of 3L", [] {}, NxCtx::POWER_SUBMODE_POWERS},
        {"factors of 3L", [this] { menu2(); }, NxCtx::POWER_SUBMODE_FACTORS},
        {"one channel, L1", [this] { down(); }, NxCtx::POWER_SUBMODE_CHANNEL},
    };
    for (int system = NxConf::DISTRIBUTION_1P_2W; system <= NxConf::DISTRIBUTION_3P_5W; ++system) {
        for (Left const& left : lefts) {
            for (bool underTheScreen : {false, true}) {
                const std::string what = std::string(left.what) + ", then distribution system " +
                                         std::to_string(system) +
                                         (underTheScreen ? " under the screen" : " and the power key");
                SCOPED_TRACE(what);
                enter<NxDispPower>(NxConf::DISTRIBUTION_3P_4W);
                left.keys();
                ASSERT_EQ(int(m_mgr->contextPower()->subMode()), left.subMode);
                if (underTheScreen) {
                    m_screen->show();
                    wire(NxConf::DistributionSystem(system));
                    QCoreApplication::sendPostedEvents(m_screen.get(), QEvent::MetaCall);
                } else {
                    m_mgr->manageHomeKeyReleased();
                    m_screen.reset();
                    wire(NxConf::DistributionSystem(system));
                    m_mgr->managePowerKeyReleased();
                    rebuild<NxDispPower>();
                }
                expectTitled("shown");
                menu1();
                expectTitled("soft key 1");
                menu2();
                expectTitled("soft key 2");
                if (!qgetenv("NX_VIEW_SHOTS").isEmpty() && !underTheScreen &&
                    left.subMode != NxCtx::POWER_SUBMODE_CHANNEL)
                    grab(*m_screen).save(QString::fromLocal8Bit(qgetenv("NX_VIEW_SHOTS")) +
                                         QStringLiteral("/power_titles_%1_%2.png").arg(system).arg(left.subMode));
            }
        }
    }
}
