#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Screen/nxcontextpower.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxtestroot.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace NxCtx;

namespace {

class NxContextPowerTest : public ::testing::Test {
protected:
    NxContextPowerTest()
    {
        Nx::NxLocatorMt<NxContextStateMachines>::provide(std::make_unique<NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    }
    ~NxContextPowerTest() override
    {
        m_mgr.reset();
        m_keyboard.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxContextStateMachines>::provide(nullptr);
    }

    static void wire(NxConf::DistributionSystem system)
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->hookUp(true)->setDistributionSystem(NxConf::NxDistributionSystem(system));
    }

    // The manager on the wiring, then the power key.
    void enterPower(NxConf::DistributionSystem system)
    {
        wire(system);
        m_keyboard = std::make_unique<NxKeyboard::NxKeyboardMgr>(nullptr);
        m_mgr = std::make_unique<NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        QObject::connect(m_mgr.get(), &NxContextMgr::newDisplay,
                         [this](NxView::NxDisp::NxDisplayId d) { displays.push_back(int(d)); });
        m_mgr->managePowerKeyReleased();
        ASSERT_EQ(m_mgr->getCurrentHistoryItem()->getContext(), power());
    }

    NxContextPower* power() const { return m_mgr->contextPower(); }
    int subMode() const
    {
        NxPowerSubMode mode = POWER_SUBMODE_DEFAULT;
        return NxContextPower::readSubMode(m_mgr->getCurrentHistoryItem()->getSubMode(), &mode) ? int(mode) : -1;
    }
    void tap(void (NxKeyboard::NxKeyboardMgr::*pressed)(), void (NxKeyboard::NxKeyboardMgr::*released)())
    {
        emit(m_keyboard.get()->*pressed)();
        emit(m_keyboard.get()->*released)();
    }
    void up() { tap(&NxKeyboard::NxKeyboardMgr::upKeyPressed, &NxKeyboard::NxKeyboardMgr::upKeyReleased); }
    void down() { tap(&NxKeyboard::NxKeyboardMgr::downKeyPressed, &NxKeyboard::NxKeyboardMgr::downKeyReleased); }
    void menu(int n)
    {
        using K = NxKeyboard::NxKeyboardMgr;
        switch (n) {
        case 1:
            return tap(&K::menu1KeyPressed, &K::menu1KeyReleased);
        case 2:
            return tap(&K::menu2KeyPressed, &K::menu2KeyReleased);
        case 5:
            return tap(&K::menu5KeyPressed, &K::menu5KeyReleased);
        case 6:
            return tap(&K::menu6KeyPressed, &K::menu6KeyReleased);
        default:
            FAIL() << n;
        }
    }

    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxKeyboard::NxKeyboardMgr> m_keyboard;
    std::unique_ptr<NxContextMgr> m_mgr;
    std::vector<int> displays;
};

} // namespace

TEST_F(NxContextPowerTest, FilterMapsOfTheWirings)
{
    struct Case {
        NxConf::DistributionSystem system;
        std::vector<int> modes;
    };
    const Case cases[] = {
        {NxConf::DISTRIBUTION_1P_2W, {}},
        {NxConf::DISTRIBUTION_1P_3W, {}},
        {NxConf::DISTRIBUTION_SPLIT_2W, {}},
        {NxConf::DISTRIBUTION_SPLIT_3W, {66, 257, 258, 261}},
        {NxConf::DISTRIBUTION_SPLIT_4W, {66, 257, 258, 261}},
        {NxConf::DISTRIBUTION_3P_3W, {}},
        {NxConf::DISTRIBUTION_3P_4W, {67, 257, 258, 259, 261}},
        {NxConf::DISTRIBUTION_3P_5W, {67, 257, 258, 259, 261}},
    };
    enterPower(NxConf::DISTRIBUTION_3P_5W);
    std::vector<Nx::NxFilterMap_t> maps;
    QObject::connect(power(), &NxContextFilter::newFilterMap, [&maps](Nx::NxFilterMap_t m) { maps.push_back(m); });
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.system));
        wire(c.system);
        std::vector<int> modes;
        for (Nx::FilterMode m : power()->filterMap())
            modes.push_back(int(m));
        EXPECT_EQ(modes, c.modes);
        ASSERT_FALSE(maps.empty());
        EXPECT_EQ(maps.back(), power()->filterMap()) << "announced";
    }
    EXPECT_EQ(power()->type(), CONTEXT_POWER);
    EXPECT_TRUE(power()->isValid());
}

TEST_F(NxContextPowerTest, WithoutFilterTheArrowsOnlyLightAndTheSubModeStays)
{
    enterPower(NxConf::DISTRIBUTION_3P_3W);
    EXPECT_TRUE(power()->filterMap().isEmpty());
    QSignalSpy upLit(power(), &NxContextFilter::filterUpSelected);
    QSignalSpy downLit(power(), &NxContextFilter::filterDownSelected);
    QSignalSpy selected(power(), &NxContextFilter::newFilterSelected);
    QSignalSpy lit(power(), &NxContext::newMenuButtonHighlighting);
    up();
    down();
    ASSERT_EQ(upLit.size(), 2);
    EXPECT_TRUE(upLit.at(0).at(0).toBool());
    EXPECT_FALSE(upLit.at(1).at(0).toBool());
    ASSERT_EQ(downLit.size(), 2);
    EXPECT_TRUE(downLit.at(0).at(0).toBool());
    EXPECT_FALSE(downLit.at(1).at(0).toBool());
    EXPECT_TRUE(selected.isEmpty());
    menu(1);
    menu(2);
    EXPECT_TRUE(lit.isEmpty()) << "menu keys 1 and 2 do nothing on one channel";
    EXPECT_EQ(subMode(), POWER_SUBMODE_CHANNEL);
    EXPECT_EQ(power()->displayId(), NxView::NxDisp::DISPLAY_POWER);
}

// One walk through the function, each step with the filter, sub-mode and screen it leaves.
TEST_F(NxContextPowerTest, KeysAndWiringMoveFilterSubModeAndScreen)
{
    enterPower(NxConf::DISTRIBUTION_3P_4W);
    QSignalSpy subModes(power(), &NxContextPower::newSubMode);
    QSignalSpy buttons(power(), &NxContext::newMenuButtons);
    struct Step {
        const char* what;
        std::function<void()> act;
        int filter;
        int subMode;
        int display;
        int history;
        bool announced; // newSubMode and newMenuButtons, also when the sub-mode stays
    };
    const int base = m_mgr->historySize();
    const Step steps[] = {
        {"entered on 3L", [] {}, 67, 1, 78, base, false},
        {"down to L1", [this] { down(); }, 257, 4, 78, base, true},
        {"up back to 3L", [this] { up(); }, 67, 1, 78, base, true},
        {"up around to SUM", [this] { up(); }, 261, 4, 78, base, true},
        {"down around to 3L", [this] { down(); }, 67, 1, 78, base, true},
        {"menu 2: factors", [this] { menu(2); }, 67, 2, 78, base, true},
        {"menu 6: motor as a new step", [this] { menu(6); }, 67, 3, 79, base + 1, false},
        {"arrows do nothing on the motor",
         [this] {
             up();
             down();
         },
         67, 3, 79, base + 1, false},
        {"menu 6 again does nothing", [this] { menu(6); }, 67, 3, 79, base + 1, false},
        {"menu 1 there: powers", [this] { menu(1); }, 67, 1, 78, base + 1, true},
        {"back", [this] { m_mgr->previousDisplayContext(); }, 67, 2, 78, base, true},
        {"down, down to L2",
         [this] {
             down();
             down();
         },
         258, 4, 78, base, true},
        {"menu 6 on one channel", [this] { menu(6); }, 258, 3, 79, base + 1, false},
        {"menu 1 there with L2: one channel", [this] { menu(1); }, 258, 4, 78, base + 1, true},
        {"back, down to L3",
         [this] {
             m_mgr->previousDisplayContext();
             down();
         },
         259, 4, 78, base, true},
        {"wiring to split phases, 4 wires", [] { wire(NxConf::DISTRIBUTION_SPLIT_4W); }, 66, 1, 78, base, true},
        // No table of every phase without a phase to choose: its one channel.
        {"wiring to three phases, 3 wires", [] { wire(NxConf::DISTRIBUTION_3P_3W); }, 0, 4, 78, base, true},
        {"menu 2 does nothing there", [this] { menu(2); }, 0, 4, 78, base, false},
        {"wiring back to three phases, 4 wires: L3 again", [] { wire(NxConf::DISTRIBUTION_3P_4W); }, 259, 4, 78, base,
         true},
        {"up to 3L",
         [this] {
             up();
             up();
             up();
         },
         67, 1, 78, base, true},
        {"menu 2: factors", [this] { menu(2); }, 67, 2, 78, base, true},
        {"wiring to single phase, 2 wires", [] { wire(NxConf::DISTRIBUTION_1P_2W); }, 0, 4, 78, base, true},
    };
    for (Step const& s : steps) {
        SCOPED_TRACE(s.what);
        const int announced = subModes.size();
        const int rebuilt = buttons.size();
        s.act();
        EXPECT_EQ(int(power()->selectedFilter()), s.filter);
        EXPECT_EQ(subMode(), s.subMode);
        EXPECT_EQ(int(power()->displayId()), s.display);
        EXPECT_EQ(m_mgr->historySize(), s.history);
        if (s.announced) {
            EXPECT_GT(subModes.size(), announced);
            EXPECT_GT(buttons.size(), rebuilt);
        }
    }
    EXPECT_EQ(power()->subMode(), POWER_SUBMODE_CHANNEL) << "remembered for the next entry";
}

TEST_F(NxContextPowerTest, ScreenChangesAreAnnouncedAndMotorKeysHighlight)
{
    enterPower(NxConf::DISTRIBUTION_3P_5W);
    ASSERT_EQ(subMode(), POWER_SUBMODE_POWERS);
    QSignalSpy lit(power(), &NxContext::newMenuButtonHighlighting);
    QSignalSpy setup(power(), &NxContextPower::setupShortcutRequest);
    auto litAs = [&lit](std::vector<std::pair<int, bool>> expected) {
        std::vector<std::pair<int, bool>> seen;
        for (QList<QVariant> const& args : lit)
            seen.emplace_back(args.at(0).toInt(), args.at(1).toBool());
        lit.clear();
        return seen == expected;
    };

    menu(5);
    EXPECT_TRUE(litAs({})) << "no set-up key on the power screen";
    EXPECT_TRUE(setup.isEmpty());
    displays.clear();
    menu(6);
    EXPECT_TRUE(litAs({{0, false}, {1, false}, {4, false}, {5, true}}));
    EXPECT_EQ(displays, std::vector<int>{79});
    menu(5);
    EXPECT_TRUE(litAs({{0, false}, {1, false}, {4, true}, {5, false}, {4, false}}));
    ASSERT_EQ(setup.size(), 1);
    EXPECT_EQ(setup.at(0).at(0).value<NxConfigSubMode>(), CONFIG_SUBMODE_MOTOR);
    menu(2);
    EXPECT_TRUE(litAs({{0, false}, {1, true}, {4, false}, {5, false}}));
    EXPECT_EQ(displays, (std::vector<int>{79, 78}));
    EXPECT_EQ(subMode(), POWER_SUBMODE_FACTORS);
}

TEST_F(NxContextPowerTest, LeavingHandsTheFilterToTheNextScreen)
{
    enterPower(NxConf::DISTRIBUTION_3P_4W);
    down();
    down();
    ASSERT_EQ(power()->selectedFilter(), Nx::FILTER_L2);
    m_mgr->manageHomeKeyReleased();
    EXPECT_EQ(m_mgr->filterMode(), Nx::FILTER_L2);
    QSignalSpy upLit(power(), &NxContextFilter::filterUpSelected);
    up();
    EXPECT_TRUE(upLit.isEmpty()) << "keys are let go";

    // Another screen chose L3: the power screen starts on it.
    m_mgr->setFilterMode(Nx::FILTER_L3);
    m_mgr->managePowerKeyReleased();
    EXPECT_EQ(power()->filterSelected(), 3);
    EXPECT_EQ(subMode(), POWER_SUBMODE_CHANNEL);
    // One it does not offer: the first entry.
    m_mgr->setFilterMode(Nx::FILTER_3V);
    EXPECT_EQ(power()->filterSelected(), 0);
}

TEST_F(NxContextPowerTest, StepWithoutPowerSubModeReadsAsNone)
{
    enterPower(NxConf::DISTRIBUTION_3P_4W);
    m_mgr->getCurrentHistoryItem()->setSubMode(QVariant(7));
    EXPECT_EQ(power()->displayId(), NxView::NxDisp::DISPLAY_POWER);
    QSignalSpy lit(power(), &NxContext::newMenuButtonHighlighting);
    QSignalSpy selected(power(), &NxContextFilter::newFilterSelected);
    menu(1);
    EXPECT_EQ(lit.size(), 4) << "the press still lights";
    down();
    ASSERT_EQ(selected.size(), 1) << "the arrows still step";
    EXPECT_EQ(m_mgr->getCurrentHistoryItem()->getSubMode(), QVariant(7)) << "nothing is stored";
    const int steps = m_mgr->historySize();
    menu(6);
    EXPECT_EQ(m_mgr->historySize(), steps);
}
