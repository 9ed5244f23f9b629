/*
 * Drives the energy screen mostly by key presses sent through the keyboard manager, then checks
 * the cells, tags, soft keys and state strip. A test sets the configuration, opens the screen,
 * hands it a filled container and reads the widgets back. The meter values differ by type and
 * phase, so a cell's text tells which meter reached it. The fixture owns the context manager and
 * puts the configuration and state machines into locators, which the tests and the code under test
 * share. One further test runs the same context inside the main window and keeps pictures of it.
 */
#include "Common/nxtimestamp.h"
#include "Configuration/Sections/nxconfenergy.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconflanguage.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/Sections/nxconfwaveform.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Energy/nxcontenergy.h"
#include "Container/Signage/nxcontsig.h"
#include "Container/nxlivedisplay.h"
#include "Context/Screen/nxcontextenergy.h"
#include "Context/Screen/nxcontextenergycount.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Energy/nxdispenergy.h"
#include "View/Display/Energy/nxenergystate.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxmeasurelabel.h"
#include "View/Widget/nxresetbutton.h"
#include "View/nxmainwindow.h"
#include "View/nxmenu.h"
#include "View/nxmenubutton.h"
#include "nxfakeboardmanager.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxtextroomtestsupport.h"
#include "nxviewtestsupport.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStackedWidget>
#include <cmath>

#include <memory>

using namespace NxView::NxDisp;
using NxContainer::NxContEnergy;

namespace {

// Meter values that tell their type and phase apart: type t, phase p holds 1000 t + 10 p + 1.5.
float energyTestMeter(int type, int phase)
{
    // Phase index 3 is the total: type 0 gives 31.5 there, and type 1 gives 1031.5, which the
    // screen shows as 1.031500 with the prefix k.
    return 1000.0f * float(type) + 10.0f * float(phase) + 1.5f;
}

// Sets all four flag words to 0 and gives money a tenth of the energy value, so a screen showing
// the wrong one of the two is noticed. The dates are left alone. A test that wants a special meter
// or flag has to set it after this call, which would overwrite it.
void energyTestFill(NxContEnergy& container)
{
    for (int p = 0; p < 4; ++p)
        container.setFlag(NxContainer::ChannelIndex(p), 0);
    for (int t = 0; t < NxContEnergy::ENERGY_TYPES; ++t)
        for (int p = 0; p < 4; ++p) {
            container.setEnergyMeter(NxContainer::EnergyType(t), NxContainer::ChannelIndex(p), energyTestMeter(t, p));
            container.setMoneyMeter(NxContainer::EnergyType(t), NxContainer::ChannelIndex(p),
                                    energyTestMeter(t, p) / 10.0f);
        }
}

// Pictures are for viewing by hand: without NX_VIEW_SHOTS nothing is written, and no check depends
// on whether saving worked.
void energyTestKeep(QImage const& image, QString const& name)
{
    const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
    if (!dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name);
}

// Holds one energy screen with the context, keyboard and soft key bar it works on. SetUp leaves
// m_screen null; open() builds it, so feed(), value() and shown() need open() first.
class NxDispEnergyTest : public NxViewTest::NxThemeFixture {
protected:
    // The locators are filled before the managers are built. After that the order follows the
    // pointers: the context manager takes the keyboard, the menu takes the context manager, and
    // the menu is then made known to the manager.
    void SetUp() override
    {
        NxThemeFixture::SetUp();
        // This is a static setting that would outlast the test, so TearDown sets it again.
        NxConf::NxConfLanguage::setCatalogueDirectory(m_root.makeDir(QStringLiteral("/opt/languages")));
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        m_keyboard = std::make_unique<NxKeyboard::NxKeyboardMgr>(nullptr);
        m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        m_menu = std::make_unique<NxView::NxMTab::NxMenu>(m_mgr.get());
        // The same size as the comparison bar in expectSoftKey(); with another size the key
        // pictures would differ even when the icons agree.
        m_menu->resize(800, 44);
        m_mgr->associateNxMenu(m_menu.get());
        m_mgr->contextEnergyCount()->activate();
    }
    // Takes things down in the reverse of the order they were built, since the screen holds raw
    // pointers to the menu and the manager, and the manager one to the keyboard. The locators are
    // emptied after the objects that may still look things up in them are gone.
    void TearDown() override
    {
        m_screen.reset();
        m_menu.reset();
        m_mgr.reset();
        m_keyboard.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        NxConf::NxConfLanguage::setCatalogueDirectory(QString());
        NxThemeFixture::TearDown();
    }
    // Runs the given change on the configuration from the locator, whose handle stays in a local
    // until the change is done.
    template <typename F> static void configure(F change)
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        change(*configuration);
    }
    // The tests call this before open(), so the screen is built with the wiring already chosen.
    static void setWiring(NxConf::DistributionSystem system)
    {
        configure([system](NxConf::NxConfiguration& c) { c.hookUp(false)->setDistributionSystem(system); });
    }
    // The energy key, then the screen the main window would build for it.
    NxDispEnergy& open()
    {
        // The key release comes first so that the context manager has already changed to the
        // energy context when the screen is built on it. The returned reference stays valid until
        // TearDown or another open().
        m_mgr->manageEnergyKeyReleased();
        m_keyboard->grab();
        m_screen = std::make_unique<NxDispEnergy>(m_mgr.get(), m_menu.get(), DISPLAY_ENERGY);
        m_screen->show();
        return *m_screen;
    }
    // Hands over a standard container with all flags clear. The two dates lie 600 seconds apart,
    // so that the start and pause times differ as text. The container is gone on return, and the
    // tests look at the widgets instead.
    void feed()
    {
        NxContEnergy container;
        energyTestFill(container);
        container.setFirstValDate(Nx::NxTimeSpec(1700000000, 0));
        container.setLastValDate(Nx::NxTimeSpec(1700000600, 0));
        m_screen->updateContainer(&container);
    }
    // Sends a full key stroke, press and release, by way of the keyboard manager, so the context
    // reacts before the screen is looked at.
    void tap(NxKeyboard::NxKey key)
    {
        m_keyboard->managePressedKeyEvent(key);
        m_keyboard->manageReleasedKeyEvent(key);
    }
    NxCtx::NxContextEnergy* energy() const { return m_mgr->contextEnergy(); }
    // Reads the counting state from the state machines in the locator and not from the screen, so
    // a test can tell a wrong state from a wrong drawing.
    static NxCtx::NxCountingStatus status()
    {
        return Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->energyState()->status();
    }
    // Padding around the number is cut off. The SI prefix is not part of this text, as it has a
    // label of its own, prefixCell().
    QString value(int row, int column) const { return m_screen->valueCell(row, column)->text().trimmed(); }
    // isVisibleTo() asks whether the widget would be seen if the screen were, so the answer does
    // not depend on the state of the window around it.
    bool shown(QWidget* w) const { return w->isVisibleTo(m_screen.get()); }
    // The soft keys as drawn, against a bar set by hand to what they must show.
    void expectSoftKey(int i, NxView::NxIconId icon, bool enabled, bool highlighted)
    {
        // The index counts from 0, so i = 1 is the key pressed with KEY_MENU_2. Building a second
        // bar avoids stored reference pictures, which would depend on font and style.
        NxView::NxMTab::NxMenu expected(nullptr);
        expected.resize(800, 44);
        expected.setButtonIcon(uchar(i), icon);
        expected.setButtonDisabled(uchar(i), !enabled);
        expected.setButtonHighlighting(uchar(i), highlighted);
        // Both bars are searched in the same way, so position i names the same button in each; the
        // comparison relies on findChildren() listing the buttons from left to right.
        const auto key = [i](NxView::NxMTab::NxMenu& m) {
            return NxThemeFixture::grab(*m.findChildren<NxView::NxMTab::NxMenuButton*>().at(i));
        };
        m_menu->show();
        expected.show();
        EXPECT_EQ(key(*m_menu), key(expected)) << "soft key " << i + 1;
        EXPECT_EQ(m_menu->findChildren<NxView::NxMTab::NxMenuButton*>().at(i)->isEnabled(), enabled)
            << "soft key " << i + 1;
    }

    // Members are destroyed from the last to the first, so this order must keep a user below what
    // it points to: screen, menu, manager, keyboard.
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxKeyboard::NxKeyboardMgr> m_keyboard;
    std::unique_ptr<NxCtx::NxContextMgr> m_mgr;
    std::unique_ptr<NxView::NxMTab::NxMenu> m_menu;
    std::unique_ptr<NxDispEnergy> m_screen;
};

// With three wires there are no single phases to show, so columns 0 and 1 hold consumed and
// generated of the total. The meter types alternate in the same way, even for consumed and odd for
// generated, but the rows do not follow type order: row 2 shows type 6 and row 3 type 4.
TEST_F(NxDispEnergyTest, ThreeWireThreePhaseShowsTheTotalPairWithItsTag)
{
    setWiring(NxConf::DISTRIBUTION_3P_3W);
    NxDispEnergy& s = open();
    EXPECT_EQ(s.objectName(), QStringLiteral("DisplayEnergy"));
    EXPECT_EQ(s.size(), QSize(800, 405));
    EXPECT_EQ(value(0, 0), QStringLiteral("----")) << "before the first container";
    feed();
    // Consumed and generated of the total, in the header icons' columns.
    EXPECT_EQ(value(0, 0), QStringLiteral("31.50000")) << "Ph consumed: type 0, total";
    EXPECT_EQ(s.prefixCell(0, 0)->text(), QString());
    EXPECT_EQ(value(0, 1), QStringLiteral("1.031500")) << "Ph generated: type 1, total";
    EXPECT_EQ(s.prefixCell(0, 1)->text(), QStringLiteral("k"));
    // 1000 * 13 + 30 + 1.5 is 13031.5, shown with seven digits and the prefix k as 13.03150.
    EXPECT_EQ(value(6, 1), QStringLiteral("13.03150")) << "Sh generated: type 13";
    EXPECT_EQ(value(2, 0), QStringLiteral("6.031500")) << "Q1h inductive consumed: type 6";
    EXPECT_EQ(value(3, 0), QStringLiteral("4.031500")) << "capacitive consumed: type 4";
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ(s.columnHeaderStack(c)->currentIndex(), 0) << "header icon";
    EXPECT_FALSE(shown(s.columnHeader(2)));
    EXPECT_FALSE(shown(s.valueCell(0, 2)));
    ASSERT_TRUE(shown(s.leftTag(0)));
    EXPECT_EQ(s.leftTag(0)->getText(), QString::fromUtf8("\u03A3"));
    EXPECT_EQ(s.leftTag(0)->getColor(), Nx::NxLocator<NxView::NxUiColors>::get().getDispText());
    EXPECT_FALSE(shown(s.leftTag(1)));
    // One fixed pair of columns leaves nothing to choose from, so there are no filter entries; the
    // four-wire hookup has at least four.
    EXPECT_TRUE(energy()->filterMap().isEmpty());

    // The DC row: only with AC + DC and a DC-capable sensor on one of the three inputs.
    struct Case {
        NxConf::DcCalcMethod method;
        NxConf::NxSensorType a1, a2, a3;
        bool shown;
    };
    const Case cases[] = {
        {NxConf::DC_CALC_AC_ONLY, NxConf::SENSOR_TYPE_KT60_3500A, NxConf::SENSOR_TYPE_NONE, NxConf::SENSOR_TYPE_NONE,
         false},
        {NxConf::DC_CALC_AC_DC, NxConf::SENSOR_TYPE_FLEX, NxConf::SENSOR_TYPE_FLEX, NxConf::SENSOR_TYPE_FLEX, false},
        {NxConf::DC_CALC_AC_DC, NxConf::SENSOR_TYPE_FLEX, NxConf::SENSOR_TYPE_FLEX, NxConf::SENSOR_TYPE_KH72_10A, true},
        {NxConf::DC_CALC_AC_DC, NxConf::SENSOR_TYPE_KD80, NxConf::SENSOR_TYPE_NONE, NxConf::SENSOR_TYPE_NONE, true},
    };
    // All cases run on one open screen. Each sets the method and all three inputs, so nothing is
    // left over from the case before. The third case shows that a single DC-capable sensor on the
    // last input is enough.
    for (Case const& c : cases) {
        s.updateDcCalcMethod(c.method);
        s.updateSensorType(0, c.a1);
        s.updateSensorType(1, c.a2);
        s.updateSensorType(2, c.a3);
        EXPECT_EQ(shown(s.rowTitle(1)), c.shown) << c.method << " " << c.a1 << c.a2 << c.a3;
        EXPECT_EQ(shown(s.valueCell(1, 0)), c.shown);
        EXPECT_EQ(shown(s.valueCell(1, 1)), c.shown);
        EXPECT_FALSE(shown(s.valueCell(1, 2)));
    }
}

// In the four-wire view the columns are the phases, which leaves room for one direction at a time,
// so soft keys 2 and 3 choose between consumed and generated. A single phase needs two columns and
// shows both directions at once.
TEST_F(NxDispEnergyTest, ThreePhasesShowThreeColumnsAndSoftKeysSwitchThem)
{
    setWiring(NxConf::DISTRIBUTION_3P_4W);
    NxDispEnergy& s = open();
    feed();
    for (int c = 0; c < 3; ++c) {
        EXPECT_TRUE(shown(s.columnHeader(c))) << c;
        EXPECT_EQ(s.columnHeaderStack(c)->currentIndex(), 1) << "column tag";
        EXPECT_EQ(s.columnTag(c)->getText(), QString::number(c + 1));
        EXPECT_FALSE(shown(s.leftTag(c)));
    }
    // The expected colour is looked up through the configuration, so the check holds for whatever
    // colour is set for V2.
    EXPECT_EQ(s.columnTag(1)->getColor(),
              NxConf::COLOR_MAP[Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->colors(false)->color(
                  NxConf::COLOR_INDEX_V2)]);
    // Consumed: Ph of phase 3 is type 0, phase 2.
    EXPECT_EQ(value(0, 2), QStringLiteral("21.50000"));
    expectSoftKey(1, 71, true, true);
    expectSoftKey(2, 73, true, false);
    tap(NxKeyboard::KEY_MENU_3);
    EXPECT_EQ(value(0, 2), QStringLiteral("1.021500")) << "generated Ph: type 1";
    EXPECT_EQ(s.prefixCell(0, 2)->text(), QStringLiteral("k"));
    expectSoftKey(1, 71, true, false);
    expectSoftKey(2, 73, true, true);
    tap(NxKeyboard::KEY_MENU_2);
    EXPECT_EQ(value(0, 2), QStringLiteral("21.50000"));

    // "L2": consumed and generated of phase 2 with the V and A tags of phase 2.
    tap(NxKeyboard::KEY_DOWN);
    tap(NxKeyboard::KEY_DOWN);
    // Fed again after the filter has moved, so that the cells are filled for the new choice: 11.5
    // is type 0 of phase index 1, and 1011.5 is type 1.
    feed();
    EXPECT_EQ(value(0, 0), QStringLiteral("11.50000"));
    EXPECT_EQ(value(0, 1), QStringLiteral("1.011500"));
    EXPECT_FALSE(shown(s.columnHeader(2)));
    EXPECT_FALSE(shown(s.flagIcon(0)));
    // Both header flags follow phase 2's flag word.
    NxContEnergy flagged;
    energyTestFill(flagged);
    // Has to follow energyTestFill(), which clears the flag words. Channel index 1 is phase 2, the
    // one now selected.
    flagged.setFlag(NxContainer::ChannelIndex(1), 1);
    s.updateContainer(&flagged);
    EXPECT_TRUE(shown(s.flagIcon(0)));
    EXPECT_TRUE(shown(s.flagIcon(1)));
    EXPECT_EQ(s.leftTag(0)->getText(), QStringLiteral("V"));
    EXPECT_EQ(s.leftTag(1)->getText(), QStringLiteral("A"));
    EXPECT_EQ(s.leftTag(1)->getColor(),
              NxConf::COLOR_MAP[Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->colors(false)->color(
                  NxConf::COLOR_INDEX_A2)]);
    // Both directions are on the screen, so there is nothing to switch: the two keys are disabled
    // and carry other icons, 72 for 71 and 74 for 73.
    expectSoftKey(1, 72, false, false);
    expectSoftKey(2, 74, false, false);
}

TEST_F(NxDispEnergyTest, TitlesCarryTheUnitOrTheCurrency)
{
    configure([](NxConf::NxConfiguration& c) {
        c.energy(false)->setEnergyUnit(NxConf::ENERGY_UNIT_J);
        c.energy(false)->setCurrency(QStringLiteral("EUR"));
    });
    NxDispEnergy& s = open();
    for (int r = 0; r < NxDispEnergy::ROWS; ++r) {
        // Row 3 is the capacitive part of the quantity named in row 2, so it has no title of its
        // own in either mode.
        if (r == 3) {
            EXPECT_TRUE(s.rowTitle(r)->text().isEmpty());
        } else {
            EXPECT_TRUE(s.rowTitle(r)->text().endsWith(QStringLiteral(" (J)"))) << s.rowTitle(r)->text().toStdString();
        }
    }
    EXPECT_EQ(s.rowTitle(0)->text(), QStringLiteral("Ph (J)"));
    tap(NxKeyboard::KEY_MENU_5);
    feed();
    for (int r = 0; r < NxDispEnergy::ROWS; ++r) {
        if (r != 3) {
            EXPECT_TRUE(s.rowTitle(r)->text().endsWith(QStringLiteral(" (EUR)")))
                << s.rowTitle(r)->text().toStdString();
        }
    }
    expectSoftKey(3, 70, true, false);
    expectSoftKey(4, 141, true, true);
    // The unit is changed while money is shown and has to appear once KEY_MENU_4 brings the energy
    // back. In joules all titles share one unit, but the watt-hour setting gives varh for Q1h and
    // VAh for Sh.
    s.updateEnergyUnit(NxConf::ENERGY_UNIT_WH);
    tap(NxKeyboard::KEY_MENU_4);
    EXPECT_EQ(s.rowTitle(2)->text(), QStringLiteral("Q1h (varh)"));
    EXPECT_EQ(s.rowTitle(6)->text(), QStringLiteral("Sh (VAh)"));
}

// A meter that has counted less than one unit yet (0.41 varh of distortion energy after 25 s
// at 60 var) shows its count with the milli prefix, not zero; a meter at zero shows zero.
TEST_F(NxDispEnergyTest, MetersBelowOneUnitShowTheirCount)
{
    setWiring(NxConf::DISTRIBUTION_3P_4W);
    NxDispEnergy& s = open();
    NxContEnergy container;
    energyTestFill(container);
    // Overrides two of the filled values. 0.4166667 times 1000 gives 416.6667 with the prefix m,
    // while an exact 0 takes no prefix. Phase index 2 keeps its filled value of 10021.5, to show
    // that larger meters still get a k.
    container.setEnergyMeter(NxContainer::DhConsumed, NxContainer::ChannelIndex(0), 0.4166667f);
    container.setEnergyMeter(NxContainer::DhConsumed, NxContainer::ChannelIndex(1), 0.0f);
    s.updateContainer(&container);
    const int dh = 4;
    EXPECT_EQ(value(dh, 0), QStringLiteral("416.6667"));
    EXPECT_EQ(s.prefixCell(dh, 0)->text(), QStringLiteral("m"));
    EXPECT_EQ(value(dh, 1), QStringLiteral("0.000000"));
    EXPECT_EQ(s.prefixCell(dh, 1)->text(), QString());
    EXPECT_EQ(value(dh, 2), QStringLiteral("10.02150")) << "type 10, phase 2";
    EXPECT_EQ(s.prefixCell(dh, 2)->text(), QStringLiteral("k"));
}

// Money is shown with four digits where energy has seven, so 12346 becomes 12.346 k and is rounded
// to 12.35. An invalid value has dashes for text, and none of them may end up in the prefix cell.
TEST_F(NxDispEnergyTest, MoneyAndInvalidMetersSplitTheirPrefixSafely)
{
    setWiring(NxConf::DISTRIBUTION_3P_3W);
    NxDispEnergy& s = open();
    tap(NxKeyboard::KEY_MENU_5);
    NxContEnergy container;
    energyTestFill(container);
    container.setMoneyMeter(NxContainer::PhConsumed, NxContainer::ChannelIndex(3), 12346.0f);
    container.setMoneyMeter(NxContainer::ShConsumed, NxContainer::ChannelIndex(3), nanf(""));
    // The error is set on the energy meter although money is on the screen: the money cell in row
    // 5 must be marked as well. Row 4 has neither a NaN nor an error and serves as the
    // counterexample.
    container.setEnergyMeterError(NxContainer::NhConsumed, NxContainer::ChannelIndex(3), true);
    s.updateContainer(&container);
    EXPECT_EQ(value(0, 0), QStringLiteral("12.35"));
    EXPECT_EQ(s.prefixCell(0, 0)->text(), QStringLiteral("k"));
    EXPECT_EQ(value(6, 0), QStringLiteral("----"));
    EXPECT_EQ(s.prefixCell(6, 0)->text(), QString()) << "no '-' in the prefix cell";
    EXPECT_TRUE(s.valueCell(6, 0)->property("Error").toBool());
    EXPECT_TRUE(s.valueCell(5, 0)->property("Error").toBool()) << "the meter's own error flag";
    EXPECT_FALSE(s.valueCell(4, 0)->property("Error").toBool());
    // Drawn in the error colour.
    const QImage shot = grab(s);
    // The cell is mapped to screen coordinates because the picture starts at the screen's corner.
    // QRect's bottom() and right() still belong to the rectangle, hence the <= in the loops.
    const QRect cell(s.valueCell(5, 0)->mapTo(&s, QPoint(0, 0)), s.valueCell(5, 0)->size());
    bool errorInk = false;
    for (int y = cell.top(); y <= cell.bottom() && !errorInk; ++y)
        for (int x = cell.left(); x <= cell.right() && !errorInk; ++x)
            errorInk = shot.pixelColor(x, y) == Nx::NxLocator<NxView::NxUiColors>::get().getError();
    EXPECT_TRUE(errorInk);
}

// Walks through idle, running, paused, question open and back to idle. KEY_MENU_8 starts and then
// pauses the counting, and KEY_MENU_7 opens the reset question. The counting state changes with
// the key, but the times arrive with a container, hence the feed() after starting and after
// pausing.
TEST_F(NxDispEnergyTest, PausedWithTheQuestionOpenOffersTheResetButton)
{
    setWiring(NxConf::DISTRIBUTION_3P_4W);
    NxDispEnergy& s = open();
    // Idle: no strip, empty times.
    EXPECT_FALSE(shown(s.energyState()));
    EXPECT_TRUE(s.energyState()->startTime()->text().isEmpty());
    EXPECT_TRUE(s.energyState()->pauseTime()->text().isEmpty());
    expectSoftKey(6, 62, false, false);
    expectSoftKey(7, 207, true, false);

    tap(NxKeyboard::KEY_MENU_8);
    feed();
    ASSERT_EQ(status(), NxCtx::COUNTING_RUNNING);
    EXPECT_TRUE(shown(s.energyState()));
    EXPECT_TRUE(shown(s.energyState()->startTime()));
    EXPECT_FALSE(s.energyState()->startTime()->text().isEmpty());
    EXPECT_FALSE(shown(s.energyState()->pauseTime()));
    expectSoftKey(7, 162, true, false);

    tap(NxKeyboard::KEY_MENU_8);
    feed();
    ASSERT_EQ(status(), NxCtx::COUNTING_PAUSED);
    EXPECT_TRUE(shown(s.energyState()->pauseTime()));
    // Holds because feed() puts the last value 600 seconds after the first; equal dates would give
    // equal texts.
    EXPECT_NE(s.energyState()->pauseTime()->text(), s.energyState()->startTime()->text());
    EXPECT_FALSE(shown(s.resetButton()));
    tap(NxKeyboard::KEY_MENU_7);
    EXPECT_TRUE(shown(s.resetButton()));
    expectSoftKey(6, 61, true, true);
    expectSoftKey(7, 209, false, false);
    energyTestKeep(grab(s), QStringLiteral("energy_screen_question.png"));

    // A touch on the button is the enter key: the meters are reset and the strip goes.
    emit s.resetButton()->pressed();
    emit s.resetButton()->released();
    EXPECT_EQ(status(), NxCtx::COUNTING_IDLE);
    EXPECT_FALSE(shown(s.resetButton()));
    EXPECT_FALSE(shown(s.energyState()));
    EXPECT_TRUE(s.energyState()->startTime()->text().isEmpty());
}

// Started on a fresh instrument, the strip waits for the first counted value's time: it never
// shows the epoch in the meantime.
TEST_F(NxDispEnergyTest, AStartedCountingShowsNoTimeBeforeItsFirstValue)
{
    setWiring(NxConf::DISTRIBUTION_3P_4W);
    NxDispEnergy& s = open();
    tap(NxKeyboard::KEY_MENU_8);
    ASSERT_EQ(status(), NxCtx::COUNTING_RUNNING);
    EXPECT_FALSE(shown(s.energyState()));
    EXPECT_FALSE(s.energyState()->startTime()->text().contains(QStringLiteral("70")));
    NxContEnergy first;
    energyTestFill(first);
    // A first date of zero means that no value has been counted. The strip has to stay hidden
    // although a container with filled meters has arrived.
    first.setFirstValDate(Nx::NxTimeSpec(0, 0));
    s.updateContainer(&first);
    EXPECT_FALSE(shown(s.energyState())) << "no first value yet";
    feed();
    EXPECT_TRUE(shown(s.energyState()));
    EXPECT_FALSE(s.energyState()->startTime()->text().isEmpty());
    // The slash ties the match to a part of a date, so a 70 elsewhere in the text would not count.
    EXPECT_FALSE(s.energyState()->startTime()->text().contains(QStringLiteral("/70")));
}

// The saturation of A2 arrives with the energy container, while the tags are marked on the signal
// update. updateContainer() therefore has to come before updateContainerSignage(), which writes
// the remembered saturation into the container it is given; sig has none of its own here.
TEST_F(NxDispEnergyTest, SaturationsOfTheEnergyContainerMarkTheTags)
{
    setWiring(NxConf::DISTRIBUTION_3P_4W);
    NxDispEnergy& s = open();
    NxContEnergy container;
    energyTestFill(container);
    container.setSaturated(NxContainer::A2, true);
    s.updateContainer(&container);
    NxContainer::NxContSig sig;
    sig.setFreq(50.0f);
    EXPECT_TRUE(s.updateContainerSignage(&sig));
    EXPECT_TRUE(sig.saturated(NxContainer::A2)) << "copied into the signal container";
    EXPECT_FALSE(s.columnTag(0)->getSaturated());
    EXPECT_TRUE(s.columnTag(1)->getSaturated());
    EXPECT_FALSE(s.columnTag(2)->getSaturated());
}

// The whole instrument screen: header, energy screen and soft keys, as the main window shows them.
class NxDispEnergyWindowTest : public NxDispEnergyTest {
protected:
    // The bus and the board manager stand ready before the base class builds the context. A failed
    // ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.isRunning());
        m_fake = std::make_unique<NxTest::FakeBoardManager>();
        ASSERT_TRUE(m_fake->ready());
        NxDispEnergyTest::SetUp();
    }
    // The window goes first, since it holds raw pointers to the context manager that the base
    // class destroys next, and the fake board manager outlives them both.
    void TearDown() override
    {
        m_window.reset();
        NxDispEnergyTest::TearDown();
        m_fake.reset();
    }
    // Sends data along the path the window reads from: fill the write container, swap it over,
    // then let the window update its values. Filling must be finished before the swap. The picture
    // is returned so that the caller can compare two states.
    QImage shot(QString const& name)
    {
        NxContEnergy* container = nullptr;
        // A container is added when the write side has none or one of another type. The unchecked
        // static_cast below relies on this test.
        if (!m_screenLive.GetWriteContainer() || m_screenLive.GetWriteContainer()->type() != DISPLAY_ENERGY)
            m_screenLive.AddWriterContainer(DISPLAY_ENERGY);
        container = static_cast<NxContEnergy*>(m_screenLive.GetWriteContainer());
        energyTestFill(*container);
        container->setFirstValDate(Nx::NxTimeSpec(1700000000, 0));
        container->setLastValDate(Nx::NxTimeSpec(1700000600, 0));
        m_screenLive.SwapWriterContainer();
        if (!m_signalLive.GetWriteContainer() || m_signalLive.GetWriteContainer()->type() != DISPLAY_SIGNAGE)
            m_signalLive.AddWriterContainer(DISPLAY_SIGNAGE);
        static_cast<NxContainer::NxContSig*>(m_signalLive.GetWriteContainer())->setFreq(50.0f);
        m_signalLive.SwapWriterContainer();
        // A screen put into the shown window is shown by a posted event.
        QCoreApplication::processEvents();
        // Called by name through the meta-object, and at once because the window lives in this
        // thread. The compiler does not check the string, so it has to be changed along with the
        // method's name.
        QMetaObject::invokeMethod(m_window.get(), "updateDisplayValues");
        const QImage image = grab(*m_window).copy(0, 0, 800, 480);
        energyTestKeep(image, name);
        return image;
    }

    NxTest::PrivateSystemBus m_bus;
    std::unique_ptr<NxTest::FakeBoardManager> m_fake;
    // Energy values and signal values travel in separate live displays. Both are declared before
    // m_window, which is given their addresses, so they outlive it.
    NxContainer::NxLiveDisplay m_screenLive;
    NxContainer::NxLiveDisplay m_signalLive;
    std::unique_ptr<NxView::NxMainWindow> m_window;
};

TEST_F(NxDispEnergyWindowTest, ScreenshotsRunningPausedWithTheQuestionAndMoney)
{
    setWiring(NxConf::DISTRIBUTION_3P_4W);
    m_window = std::make_unique<NxView::NxMainWindow>(m_mgr.get(), nullptr, &m_screenLive, &m_signalLive);
    // From here on the manager works with the window's own bar in place of the one made in SetUp,
    // so the soft keys in the pictures follow the taps.
    m_mgr->associateNxMenu(m_window->menuFrame());
    m_window->show();
    m_mgr->manageEnergyKeyReleased();
    ASSERT_NE(m_window->display(), nullptr);
    // The name is checked before the display is cast to NxDispEnergy further down, as static_cast
    // would not notice another screen.
    ASSERT_EQ(m_window->display()->objectName(), QStringLiteral("DisplayEnergy"));
    tap(NxKeyboard::KEY_MENU_8);
    const QImage running = shot(QStringLiteral("energy_running_3L.png"));
    EXPECT_EQ(running.size(), QSize(800, 480));
    auto* screen = static_cast<NxDispEnergy*>(m_window->display());
    EXPECT_EQ(screen->valueCell(0, 2)->text().trimmed(), QStringLiteral("21.50000"));
    EXPECT_FALSE(screen->energyState()->startTime()->text().isEmpty());
    tap(NxKeyboard::KEY_MENU_8);
    tap(NxKeyboard::KEY_MENU_7);
    const QImage question = shot(QStringLiteral("energy_paused_question.png"));
    // This proves merely that something on the screen has changed; what it must look like is
    // checked in the tests of the single screen.
    EXPECT_NE(question, running);
    tap(NxKeyboard::KEY_MENU_7);
    tap(NxKeyboard::KEY_MENU_5);
    const QImage money = shot(QStringLiteral("energy_money.png"));
    EXPECT_NE(money, question);
}

} // namespace

// The widest meters (seven digits, a sign, a prefix) and the money, at the font the instrument
// ships, are drawn whole in their cells, and so are the row titles and the prefixes.
TEST_F(NxDispEnergyTest, WidestMetersAreDrawnWholeAtTheShippedFont)
{
    // Set up before open(), so that the screen is built and measured with this font.
    const NxViewTest::ShippedFont shipped;
    setWiring(NxConf::DISTRIBUTION_3P_4W);
    NxDispEnergy& s = open();
    // The values combine the longest texts: seven digits with the decimal point, with and without
    // a sign. -9999999 is below 2^24 in size, so a float holds it exactly and no digit is lost.
    for (float meter : {-999.9999e9f, 999.9999e6f, -9999999.f}) {
        NxContEnergy container;
        for (int p = 0; p < 4; ++p)
            container.setFlag(NxContainer::ChannelIndex(p), 0);
        for (int t = 0; t < NxContEnergy::ENERGY_TYPES; ++t)
            for (int p = 0; p < 4; ++p) {
                container.setEnergyMeter(NxContainer::EnergyType(t), NxContainer::ChannelIndex(p), meter);
                container.setMoneyMeter(NxContainer::EnergyType(t), NxContainer::ChannelIndex(p), meter);
            }
        container.setFirstValDate(Nx::NxTimeSpec(1700000000, 0));
        container.setLastValDate(Nx::NxTimeSpec(1700000600, 0));
        // Three columns show one direction at a time, so both keys are pressed to bring the
        // consumed and the generated meters through the same cells.
        for (NxKeyboard::NxKey key : {NxKeyboard::KEY_MENU_2, NxKeyboard::KEY_MENU_3}) {
            tap(key);
            s.updateContainer(&container);
            for (int row = 0; row < NxDispEnergy::ROWS; ++row) {
                if (s.rowTitle(row)->isVisibleTo(&s)) {
                    EXPECT_LE(NxViewTest::drawnWidth(*s.rowTitle(row)), NxViewTest::roomOf(*s.rowTitle(row)))
                        << s.rowTitle(row)->text().toStdString();
                }
                for (int column = 0; column < 3; ++column) {
                    // A braced list in a range-for needs a single type, so the value cell is cast
                    // to the base class QLabel to match the prefix cell. Hidden cells, such as
                    // those of a row not in use, are skipped.
                    for (QLabel* cell : {static_cast<QLabel*>(s.valueCell(row, column)), s.prefixCell(row, column)}) {
                        if (!cell->isVisibleTo(&s))
                            continue;
                        EXPECT_LE(NxViewTest::drawnWidth(*cell), NxViewTest::roomOf(*cell))
                            << meter << " \"" << cell->text().toStdString() << "\" row " << row << " column " << column;
                    }
                }
            }
        }
        // The three rounds write to one file name, so the picture left at the end shows the last
        // meter value in the generated view.
        energyTestKeep(grab(s), QStringLiteral("whole_energy.png"));
    }
}

TEST_F(NxDispEnergyTest, EverySelectedFilterStaysOnTheScreen)
{
    const NxViewTest::ShippedFont shipped;
    setWiring(NxConf::DISTRIBUTION_3P_4W);
    NxDispEnergy& s = open();
    feed();
    const int entries = int(energy()->filterMap().size());
    // Keeps the loop from passing without having checked anything, should the filter be empty or
    // too short.
    ASSERT_GE(entries, 4);
    for (int k = 0; k < entries; ++k) {
        // Lets posted events, such as pending layout work, finish before positions are measured.
        // The check comes before the key press, so entry 0 is the one selected on opening, and the
        // press after the last entry is not followed by a check.
        QCoreApplication::processEvents();
        NxViewTest::expectFilterEntriesInside(s, "entry " + std::to_string(k));
        energyTestKeep(grab(s), QStringLiteral("energy_filter_%1.png").arg(k));
        tap(NxKeyboard::KEY_DOWN);
    }
}
