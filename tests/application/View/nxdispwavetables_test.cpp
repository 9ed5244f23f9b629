/*
 * Checks what three waveform screens display (a min/max table, a summary table and a phasor dial
 * with its values) by feeding them hand-filled containers and reading the widgets back. A shared
 * fixture sets up the configuration, keyboard, context manager and menu. Its build() applies a
 * wiring and a filter, emits the screen's menu key signal and constructs the screen. A test calls
 * build() first, then passes a container to updateContainer() or a signal container to
 * updateContainerSignage(), then compares texts, visibility, colours, grabbed images or vector
 * angles. The fixture owns one screen at a time, so pointers to a screen, its table or its dial
 * end with the next build().
 */
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfrtvalues.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Signage/nxcontsig.h"
#include "Container/Waveform/nxcontwavefresnel.h"
#include "Container/Waveform/nxcontwaveminmax.h"
#include "Container/Waveform/nxcontwavesummary.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Waveform/Fresnel/nxdispfresneldial.h"
#include "View/Display/Waveform/Fresnel/nxdispfresnelvalues.h"
#include "View/Display/Waveform/Fresnel/nxdispwavefresnel.h"
#include "View/Display/Waveform/Tables/nxdispwaveminmax.h"
#include "View/Display/Waveform/Tables/nxdispwavesummary.h"
#include "View/Display/Waveform/Tables/nxdispwavetable.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxmeasurelabel.h"
#include "View/nxmenu.h"
#include "View/nxmenubutton.h"
#include "nxtestroot.h"
#include "nxtestwait.h"
#include "nxviewtestsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

using namespace NxView::NxDisp;
using NxContainer::ChannelIndex;

namespace {

// Context, menu and configuration of a waveform table screen, on the wiring and filter asked.
class NxWaveTablesFixture : public NxViewTest::NxThemeFixture {
protected:
    // The order follows the dependencies: the manager takes the keyboard, the menu takes the
    // manager, and m_wave is fetched from the manager. The two locator services are provided
    // before any of these objects is constructed.
    void SetUp() override
    {
        NxThemeFixture::SetUp();
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        m_keyboard = std::make_unique<NxKeyboard::NxKeyboardMgr>(nullptr);
        m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        m_menu = std::make_unique<NxView::NxMTab::NxMenu>(m_mgr.get());
        m_wave = m_mgr->contextWaveform();
        m_wave->activate();
    }
    // Takes things down in the reverse order of SetUp(): the screen was built on the menu and the
    // manager, and the menu on the manager. The locators are emptied after the objects that could
    // still look them up are gone.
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
    // Puts the context in the wanted state and then constructs the screen on it. The key argument
    // is a pointer to the keyboard signal that belongs to the screen, so one template serves the
    // three screen types. The returned pointer is borrowed: m_screen owns the object and the next
    // call or TearDown() deletes it.
    template <class Screen>
    Screen* build(NxConf::DistributionSystem system, Nx::FilterMode mode, void (NxKeyboard::NxKeyboardMgr::*key)(),
                  NxDisplayId id)
    {
        // Drops the previous screen before the wiring and filter change. Leaving this to the
        // reset(screen) below would keep the old screen alive during those changes and while the
        // new one is constructed on the same menu.
        m_screen.reset();
        {
            // The inner block ends the life of this configuration handle before the context is
            // told of the new wiring and the screen is built.
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            configuration->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(system));
        }
        m_wave->updateDistributionSystem(NxConf::NxDistributionSystem(system));
        // The parentheses are required because a function call binds tighter than ->*. The emit
        // word expands to nothing in Qt, so this is a plain call of the signal on the keyboard
        // object.
        emit(m_keyboard.get()->*key)();
        // The filter is set once the wiring is in place and the key signal has been sent, and
        // before the screen exists. Tests that depend on the filter being accepted assert
        // screen->filterMode() afterwards.
        m_mgr->setFilterMode(mode);
        m_wave->activate();
        auto* screen = new Screen(m_mgr.get(), m_menu.get(), id);
        m_screen.reset(screen);
        return screen;
    }
    // Collects the soft keys from the menu's child tree. Tests assert that there are 8 before
    // indexing the list, so a missing key ends the test instead of reading past the end.
    QList<NxView::NxMTab::NxMenuButton*> buttons() const
    {
        return m_menu->findChildren<NxView::NxMTab::NxMenuButton*>();
    }
    // Renders the button to pixels. Icons are compared as images, so a test takes one look before
    // a change and another after it.
    static QImage look(NxView::NxMTab::NxMenuButton* key) { return key->grab().toImage(); }
    // Gives the flags of each channel a known zero, so that a mark seen later comes from a flag
    // the test set itself.
    static void clearFlags(NxContainer::NxContainer& container)
    {
        for (int c = 0; c < NxContainer::CHANNEL_COUNT; ++c)
            container.setFlag(ChannelIndex(c), 0);
    }
    // Joins the value and unit texts with a bar so one comparison covers both: 230 V RMS reads "
    // 230.0|V~", and a cell with both texts empty reads "|". Padding and the gap after a sign are
    // part of the expected string.
    static QString cell(NxDispWaveTable* table, int row, int column)
    {
        return table->value(row, column)->text() + QLatin1Char('|') + table->unit(row, column)->text();
    }

    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxKeyboard::NxKeyboardMgr> m_keyboard;
    std::unique_ptr<NxCtx::NxContextMgr> m_mgr;
    std::unique_ptr<NxView::NxMTab::NxMenu> m_menu;
    // Not owned: it comes from m_mgr and is valid only as long as that manager lives.
    NxCtx::NxContextWaveform* m_wave = nullptr;
    std::unique_ptr<NxDisplay> m_screen;
};

class NxDispWaveMinMaxTest : public NxWaveTablesFixture {
protected:
    // Hides the base template of the same name, hence the qualified call inside. It ties the
    // screen type to its menu key signal and display id, which have to match.
    NxDispWaveMinMax* build(NxConf::DistributionSystem system, Nx::FilterMode mode)
    {
        return NxWaveTablesFixture::build<NxDispWaveMinMax>(system, mode, &NxKeyboard::NxKeyboardMgr::menu4KeyReleased,
                                                            DISPLAY_WAVEFORM_MIN_MAX);
    }
};

// The table has four fixed columns, and the wiring and filter decide which are visible. Tags are
// checked on hidden columns too: FILTER_V1VN shows columns 0 and 3, yet columns 1 and 2 still
// carry "2" and "3".
TEST_F(NxDispWaveMinMaxTest, ColumnsAndTagsPerWiringAndFilter)
{
    struct Case {
        NxConf::DistributionSystem system;
        Nx::FilterMode mode;
        std::vector<bool> shown;
        QStringList tags;
        // An entry is compared only where the tag text is not empty. The COLOR_INDEX_V1 beside an
        // empty tag is filler that keeps the list at four entries.
        std::vector<NxConf::NxColorIndex> colours;
    };
    using namespace NxConf;
    const Case cases[] = {
        {DISTRIBUTION_3P_5W,
         Nx::FILTER_4V,
         {true, true, true, true},
         {"1", "2", "3", "N"},
         {COLOR_INDEX_V1, COLOR_INDEX_V2, COLOR_INDEX_V3, COLOR_INDEX_VN}},
        {DISTRIBUTION_SPLIT_3W,
         Nx::FILTER_U,
         {true, false, false, false},
         {"U", "", "A", ""},
         {COLOR_INDEX_V1, COLOR_INDEX_V1, COLOR_INDEX_A1, COLOR_INDEX_V1}},
        {DISTRIBUTION_1P_3W,
         Nx::FILTER_V1VN,
         {true, false, false, true},
         {"1", "2", "3", "N"},
         {COLOR_INDEX_V1, COLOR_INDEX_V2, COLOR_INDEX_V3, COLOR_INDEX_VN}},
        {DISTRIBUTION_1P_3W,
         Nx::FILTER_A1AN,
         {true, false, false, true},
         {"1", "2", "3", "N"},
         {COLOR_INDEX_A1, COLOR_INDEX_A2, COLOR_INDEX_A3, COLOR_INDEX_AN}},
        {DISTRIBUTION_3P_3W,
         Nx::FILTER_3A,
         {true, true, true, false},
         {"1", "2", "3", "N"},
         {COLOR_INDEX_A1, COLOR_INDEX_A2, COLOR_INDEX_A3, COLOR_INDEX_AN}},
        {DISTRIBUTION_3P_5W,
         Nx::FILTER_N,
         {true, false, true, false},
         {"V", "", "A", ""},
         {COLOR_INDEX_VN, COLOR_INDEX_V1, COLOR_INDEX_AN, COLOR_INDEX_V1}},
    };
    // Colours are resolved in two steps: a colour index selects the configured colour number
    // stored here, and that number selects the entry of COLOR_MAP. Reading the configuration keeps
    // the test independent of which colours are configured.
    unsigned char colours[NxConf::COLOR_COUNT];
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        for (int slot = 0; slot < NxConf::COLOR_COUNT; ++slot)
            colours[slot] = configuration->colors(false)->color(NxConf::NxColorIndex(slot));
    }
    for (Case const& c : cases) {
        NxDispWaveMinMax* screen = build(c.system, c.mode);
        // Stops the test if the context did not keep the requested filter for this wiring, since
        // the expectations below would then describe another layout.
        ASSERT_EQ(screen->filterMode(), c.mode);
        NxDispWaveTable* table = screen->table();
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(table->columnVisible(column), c.shown[column]) << c.mode << " column " << column;
            // Probes one label, in row 2, to show that columnVisible() agrees with the state of
            // the widgets themselves.
            EXPECT_EQ(table->value(2, column)->isHidden(), !c.shown[column]) << c.mode << " column " << column;
            EXPECT_EQ(table->tag(column)->getText(), c.tags[column]) << c.mode << " column " << column;
            if (!c.tags[column].isEmpty()) {
                EXPECT_EQ(table->tag(column)->getColor(), NxConf::COLOR_MAP[colours[c.colours[column]]])
                    << c.mode << " column " << column;
            }
        }
        const QStringList titles = {"MAX", "RMS", "MIN", "PK+", "PK-"};
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(table->title(row)->text(), titles[row]);
    }
}

TEST_F(NxDispWaveMinMaxTest, ValuesSignsUnitsAndFlagMarks)
{
    // With FILTER_L1 the voltage V1 is in column 0 and the current A1 in column 2, which is why
    // the checks below skip column 1.
    NxDispWaveMinMax* screen = build(NxConf::DISTRIBUTION_3P_5W, Nx::FILTER_L1);
    NxDispWaveTable* table = screen->table();
    // Before the first container a cell shows dashes and an empty unit, the same as for an invalid
    // value.
    EXPECT_EQ(cell(table, 0, 0), "----|");
    NxContainer::NxContWaveMinMax values;
    clearFlags(values);
    values.setRmsMax(NxContainer::V1, 231.4f);
    values.setRms(NxContainer::V1, 230.0f);
    values.setRmsMin(NxContainer::V1, 228.9f);
    values.setPeakPlus(NxContainer::V1, 325.2f);
    // The sign is shown apart from the digits, so -325.2 becomes "- 325.2". Peaks are
    // instantaneous values and carry the plain unit V, while the RMS rows carry V~.
    values.setPeakMinus(NxContainer::V1, -325.2f);
    // Below one ampere the display changes its prefix: 0.5 A is expected as 500.0 mA.
    values.setRms(NxContainer::A1, 0.5f);
    // NaN stands for a value that could not be measured. The cell then shows dashes and its Error
    // property becomes true.
    values.setRmsMax(NxContainer::A1, std::numeric_limits<float>::quiet_NaN());
    // Any non-zero flag would do here. The test checks that the mark of A1's column appears while
    // the mark of V1's column stays hidden.
    values.setFlag(NxContainer::A1, 0x0004);
    screen->updateContainer(&values);
    EXPECT_EQ(cell(table, 0, 0), "  231.4|V~");
    EXPECT_EQ(cell(table, 1, 0), "  230.0|V~");
    EXPECT_EQ(cell(table, 2, 0), "  228.9|V~");
    EXPECT_EQ(cell(table, 3, 0), "+ 325.2|V");
    EXPECT_EQ(cell(table, 4, 0), "- 325.2|V");
    EXPECT_EQ(cell(table, 1, 2), "  500.0|mA~");
    EXPECT_EQ(cell(table, 0, 2), "----|") << "an invalid value leaves the unit empty";
    EXPECT_TRUE(table->value(0, 2)->property("Error").toBool());
    EXPECT_TRUE(table->flagMark(0)->isHidden());
    EXPECT_FALSE(table->flagMark(2)->isHidden());

    // A phasor container is not this screen's: the table stays as it was.
    NxContainer::NxContWaveFresnel other;
    screen->updateContainer(&other);
    EXPECT_EQ(cell(table, 1, 0), "  230.0|V~");

    // Reuses the same container with the flag cleared, proving that an update also removes a mark
    // and does not just add one.
    values.setFlag(NxContainer::A1, 0);
    values.setRms(NxContainer::V1, 229.0f);
    screen->updateContainer(&values);
    EXPECT_TRUE(table->flagMark(2)->isHidden());
    EXPECT_EQ(cell(table, 1, 0), "  229.0|V~");
}

TEST_F(NxDispWaveMinMaxTest, SoftKeysAndThePhaseOrderIcon)
{
    // FILTER_3V_ALT is asserted straight after the build because the key states and tag columns
    // below belong to that filter.
    NxDispWaveMinMax* screen = build(NxConf::DISTRIBUTION_SPLIT_4W, Nx::FILTER_3V_ALT);
    ASSERT_EQ(screen->filterMode(), Nx::FILTER_3V_ALT);
    const auto keys = buttons();
    ASSERT_EQ(keys.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(keys[i]->isEnabled(), i != 7) << i;
    EXPECT_NE(look(keys[6]), look(keys[7])) << "key 7 carries the reset icon";
    // Must be grabbed before the signal container arrives, as it is the reference for the icon
    // change.
    const QImage before = look(keys[5]);
    NxContainer::NxContSig signal;
    // The rotation flag has two effects that are checked here: the icon of the sixth key changes,
    // and the shared waveform context reports an inverted phase order.
    signal.setRotationPhase(true);
    // Saturation is kept per channel: V2 marks tag 1, and tag 0 has to stay unmarked.
    signal.setSaturated(NxContainer::V2, true);
    EXPECT_TRUE(screen->updateContainerSignage(&signal));
    EXPECT_NE(look(keys[5]), before) << "the red phasor icon";
    EXPECT_TRUE(m_wave->phaseDetectionInverted());
    EXPECT_TRUE(screen->table()->tag(1)->getSaturated());
    EXPECT_FALSE(screen->table()->tag(0)->getSaturated());
}

class NxDispWaveSummaryTest : public NxWaveTablesFixture {
protected:
    NxDispWaveSummary* build(NxConf::DistributionSystem system, Nx::FilterMode mode)
    {
        return NxWaveTablesFixture::build<NxDispWaveSummary>(system, mode, &NxKeyboard::NxKeyboardMgr::menu5KeyReleased,
                                                             DISPLAY_WAVEFORM_SUMMARY);
    }
    // Fills the container with one value per quantity, so a value found in a wrong row is
    // recognisable: 0.25, 0.5 and 0.75 for flicker against 1.2, 1.1 and 2.5 for the loss factors.
    // It overwrites what was there, so a test sets its special values after calling it.
    void fill()
    {
        clearFlags(m_values);
        for (int c = 0; c < NxContainer::CHANNEL_COUNT; ++c) {
            const auto channel = ChannelIndex(c);
            m_values.setRms(channel, 230.0f);
            m_values.setDc(channel, 1.5f);
            m_values.setThdf(channel, 3.2f);
            m_values.setThdr(channel, 3.1f);
            m_values.setCf(channel, 1.414f);
        }
        // Flicker is given to the three phase voltages and the loss factors to the three phase
        // currents. The neutral channels receive neither.
        for (auto channel : {NxContainer::V1, NxContainer::V2, NxContainer::V3}) {
            m_values.setPstInst(channel, 0.25f);
            m_values.setPst(channel, 0.5f);
            m_values.setPlt(channel, 0.75f);
        }
        for (auto channel : {NxContainer::A1, NxContainer::A2, NxContainer::A3}) {
            m_values.setFhl(channel, 1.2f);
            m_values.setFk(channel, 1.1f);
            m_values.setKf(channel, 2.5f);
        }
    }
    NxContainer::NxContWaveSummary m_values;
};

TEST_F(NxDispWaveSummaryTest, PhaseViewShowsFlickerForTheVoltageAndLossFactorsForTheCurrent)
{
    NxDispWaveSummary* screen = build(NxConf::DISTRIBUTION_3P_5W, Nx::FILTER_L1);
    ASSERT_EQ(screen->filterMode(), Nx::FILTER_L1);
    NxDispWaveTable* table = screen->table();
    fill();
    screen->updateContainer(&m_values);
    // THD appears twice on purpose. Rows 2 and 3 differ by their unit, %f for the first and %r for
    // the second.
    const QStringList titles = {"RMS", "DC", "THD", "THD", "CF", "Pinst", "Pst", "Plt"};
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(table->title(row)->text(), titles[row]);
    EXPECT_EQ(cell(table, 0, 0), "  230.0|V~");
    EXPECT_EQ(cell(table, 1, 0), "+ 1.500|V=");
    EXPECT_EQ(cell(table, 2, 0), "    3.2|%f");
    EXPECT_EQ(cell(table, 3, 0), "    3.1|%r");
    EXPECT_EQ(cell(table, 4, 0), "  1.414|");
    EXPECT_EQ(cell(table, 5, 0), "  0.250|");
    EXPECT_EQ(cell(table, 7, 0), "  0.750|");
    EXPECT_EQ(cell(table, 5, 2), "  1.200|");
    EXPECT_EQ(cell(table, 7, 2), "  2.500|");
    // Rows 5 to 7 mean different things for the voltage and the current, so the current needs
    // titles of its own. They are shown in the unit labels of column 1, whose value labels stay
    // hidden. For row 5 the line reads Pinst 0.250, then FHL 1.200.
    const QStringList second = {"FHL", "FK", "KF"};
    for (int row = 5; row < 8; ++row) {
        EXPECT_EQ(table->unit(row, 1)->text(), second[row - 5]);
        EXPECT_FALSE(table->unit(row, 1)->isHidden());
        EXPECT_TRUE(table->value(row, 1)->isHidden());
    }
    // Column 1 still counts as not visible although three of its unit labels are borrowed as
    // titles.
    EXPECT_FALSE(table->columnVisible(1));
    EXPECT_FALSE(table->columnVisible(3));
}

// Split phases on two wires: U1 beside A1, the voltage's DC row titled although no current
// sensor measures DC, each value clear of its unit.
TEST_F(NxDispWaveSummaryTest, SplitPhasesTwoWiresShowUBesideAWithItsDirectVoltage)
{
    {
        // Gives the four current inputs a sensor type without DC before the screen is built. A
        // return of 0 means the type was accepted.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        for (unsigned char i = 0; i < 4; ++i)
            ASSERT_EQ(configuration->sensorsRatios(false)->setSensorType(i, NxConf::SENSOR_TYPE_FLEX), 0);
    }
    NxDispWaveSummary* screen = build(NxConf::DISTRIBUTION_SPLIT_2W, Nx::FilterMode(1281));
    ASSERT_EQ(screen->filterMode(), Nx::FilterMode(1281));
    // The geometry checks at the end need a real layout. The screen is sized and shown, and the
    // event loop runs once so that pending layout work is done before positions are read.
    screen->resize(800, 405);
    screen->show();
    QCoreApplication::processEvents();
    NxDispWaveTable* table = screen->table();
    fill();
    // Set after fill(), which would otherwise overwrite A1 and U1 with 230.0.
    m_values.setRms(NxContainer::U1, 389.8f);
    m_values.setRms(NxContainer::A1, 6.010f);
    screen->updateContainer(&m_values);
    EXPECT_EQ(table->tag(0)->getText(), "U");
    EXPECT_EQ(table->tag(2)->getText(), "A");
    EXPECT_EQ(cell(table, 0, 0), "  389.8|V~");
    EXPECT_EQ(cell(table, 0, 2), "  6.010|A~");
    EXPECT_EQ(cell(table, 1, 0), "+ 1.500|V=");
    // The title of the DC row stays because one of the two columns has a DC value, even though the
    // current's cell in that row is hidden.
    EXPECT_FALSE(table->title(1)->isHidden()) << "the DC row of U1";
    EXPECT_TRUE(table->value(1, 2)->isHidden()) << "no DC of A1 without its sensor";
    for (int row = 0; row < 8; ++row)
        for (int column : {0, 2}) {
            // QRect::right() is left + width - 1, so a value at x 100 with width 60 ends at 159
            // and its unit may start at 159 or later. Only columns 0 and 2 are tested because this
            // filter shows just those.
            const QRect value = table->value(row, column)->geometry();
            EXPECT_LE(value.right(), table->unit(row, column)->x()) << row << "," << column;
            EXPECT_LE(table->title(row)->geometry().right(), table->value(row, 0)->x()) << row;
        }
}

TEST_F(NxDispWaveSummaryTest, NeutralAndFourVoltages)
{
    NxDispWaveSummary* screen = build(NxConf::DISTRIBUTION_3P_5W, Nx::FILTER_N);
    NxDispWaveTable* table = screen->table();
    fill();
    screen->updateContainer(&m_values);
    for (int row = 0; row < 8; ++row) {
        // For the neutral, row 2 (THD in %f) and rows 5 to 7 (flicker and loss factors) are hidden
        // together with their titles. Row 3, THD in %r, remains.
        const bool hidden = row == 2 || row >= 5;
        EXPECT_EQ(table->title(row)->isHidden(), hidden) << row;
        EXPECT_EQ(table->value(row, 0)->isHidden(), hidden) << row;
    }
    EXPECT_EQ(cell(table, 3, 0), "    3.1|%r");

    // The next filter shows every row again; the neutral has neither THDf nor flicker.
    screen = build(NxConf::DISTRIBUTION_3P_5W, Nx::FILTER_4V);
    // The rebuild deleted the earlier screen along with its table, so the pointer has to be
    // fetched again. The container belongs to the fixture and can be reused without another
    // fill().
    table = screen->table();
    screen->updateContainer(&m_values);
    for (int row = 0; row < 8; ++row)
        EXPECT_FALSE(table->title(row)->isHidden()) << row;
    for (int column = 0; column < 4; ++column)
        EXPECT_TRUE(table->columnVisible(column));
    EXPECT_EQ(table->tag(3)->getText(), "N");
    // In the four-voltage view a quantity the neutral lacks gives an empty cell, not dashes, and
    // the row stays for the three phases.
    EXPECT_EQ(cell(table, 2, 3), "|");
    EXPECT_EQ(cell(table, 5, 3), "|");
    EXPECT_EQ(cell(table, 4, 3), "  1.414|");
    EXPECT_EQ(cell(table, 6, 2), "  0.500|");
}

TEST_F(NxDispWaveSummaryTest, DirectCurrentOnlyFromADcSensorAndTheDistortionBound)
{
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        for (unsigned char i = 0; i < 4; ++i)
            ASSERT_EQ(configuration->sensorsRatios(false)->setSensorType(i, NxConf::SENSOR_TYPE_FLEX), 0);
    }
    NxDispWaveSummary* screen = build(NxConf::DISTRIBUTION_3P_5W, Nx::FILTER_4A);
    ASSERT_EQ(screen->filterMode(), Nx::FILTER_4A);
    NxDispWaveTable* table = screen->table();
    fill();
    // Exceeds the display bound on purpose: 1234 % is expected as a > sign followed by 999.0.
    m_values.setThdf(NxContainer::A1, 1234.0f);
    screen->updateContainer(&m_values);
    EXPECT_TRUE(table->value(1, 0)->isHidden());
    // A row title disappears only when none of the shown currents can give the value. Once A2 can
    // measure DC, the title returns while A1's cell stays hidden.
    EXPECT_TRUE(table->title(1)->isHidden()) << "no current sensor measures DC";
    EXPECT_EQ(cell(table, 2, 0), ">   999.0|%f");
    // With currents alone on screen the loss factors take the main titles of rows 5 to 7, unlike
    // the phase view where column 1 lends its unit labels.
    const QStringList titles = {"FHL", "FK", "KF"};
    for (int row = 5; row < 8; ++row)
        EXPECT_EQ(table->title(row)->text(), titles[row - 5]);

    // A DC-capable sensor on A2 shows its DC value at the next container.
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // Sensor index 1 is the input of A2, which is shown in column 1.
        ASSERT_EQ(configuration->sensorsRatios(false)->setSensorType(1, NxConf::SENSOR_TYPE_KD80), 0);
    }
    // Lets any queued work run first, so the next check shows that a sensor change alone does not
    // redraw the table.
    QCoreApplication::processEvents();
    EXPECT_TRUE(table->value(1, 1)->isHidden()) << "nothing is redrawn before the container";
    screen->updateContainer(&m_values);
    EXPECT_FALSE(table->value(1, 1)->isHidden());
    EXPECT_EQ(cell(table, 1, 1), "+ 1.500|A=");
    EXPECT_FALSE(table->title(1)->isHidden());
    EXPECT_TRUE(table->value(1, 0)->isHidden());
}

TEST_F(NxDispWaveSummaryTest, SoftKeys)
{
    // The returned screen is not needed, as m_screen keeps it alive while the menu keys are
    // inspected.
    build(NxConf::DISTRIBUTION_3P_5W, Nx::FILTER_L2);
    const auto keys = buttons();
    ASSERT_EQ(keys.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(keys[i]->isEnabled(), i < 6) << i;
}

// Adds the direction and reference of the phasor diagram to the shared build, plus helpers that
// normalise drawn angles and fill a balanced system.
class NxDispWaveFresnelTest : public NxWaveTablesFixture {
protected:
    NxDispWaveFresnel*
    build(NxConf::DistributionSystem system, Nx::FilterMode mode,
          NxConf::PhasorDiagramDirection direction = NxConf::PHASOR_DIAGRAM_DIRECTION_COUNTER_CLOCKWISE,
          NxConf::PhasorDiagramRef reference = NxConf::PHASOR_DIAGRAM_REF_VOLTAGE)
    {
        {
            // Both settings are written before the screen is constructed, because the base build()
            // knows nothing of them. The defaults are counter-clockwise with the voltage as
            // reference.
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            configuration->rtValues(false)->setPhasorDiagramDirection(NxConf::NxPhasorDiagramDirection(direction));
            configuration->rtValues(false)->setPhasorDiagramRef(NxConf::NxPhasorDiagramRef(reference));
        }
        return NxWaveTablesFixture::build<NxDispWaveFresnel>(system, mode, &NxKeyboard::NxKeyboardMgr::menu6KeyReleased,
                                                             DISPLAY_WAVEFORM_FRESNEL);
    }
    // Counter-clockwise from 3 o'clock, as drawn, -180 to 180.
    static double drawn(NxView::NxWidget::NxVector const& v)
    {
        // fmod keeps the sign of its first argument, so the result lies between -360 and 360 and
        // one correction in either direction is enough. A sum of 240 gives -120, and -180 gives
        // 180, so the two names of the same direction compare equal.
        double a = std::fmod(v.angle() + v.origin(), 360.0);
        if (a > 180.0)
            a -= 360.0;
        if (a <= -180.0)
            a += 360.0;
        return a;
    }
    // Describes a direct system: a phase shift of 120 degrees from each phase to the next puts
    // phase 2 at -120 and phase 3 at -240, drawn as 120. It sets neither the U fundamentals nor
    // the voltage-current shift, so cases that need them add them.
    void threePhases(NxContainer::NxContWaveFresnel& c, float v, float a)
    {
        using namespace NxContainer;
        for (ChannelIndex ch : {V1, V2, V3})
            c.setFundamental(ch, v);
        for (ChannelIndex ch : {A1, A2, A3})
            c.setFundamental(ch, a);
        for (ChannelIndex ch : {V1, V2, V3, A1, A2, A3, U1, U2, U3})
            c.setDephasing(ch, 120.0f);
    }
};

TEST_F(NxDispWaveFresnelTest, DialPlacesThePhasorsByAngleAndLength)
{
    using namespace NxContainer;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Angles are in degrees as returned by drawn(). Lengths are relative to the dial: voltages are
    // drawn at 1 and currents at 0.9, whatever their values in volts or amperes.
    struct Vec {
        ChannelIndex channel;
        double angle;
        double length;
    };
    struct Case {
        const char* what;
        NxConf::DistributionSystem system;
        Nx::FilterMode mode;
        NxConf::PhasorDiagramDirection direction;
        NxConf::PhasorDiagramRef reference;
        // Runs after threePhases(), so a case states only what differs from the balanced system.
        std::function<void(NxContWaveFresnel&)> set;
        // Lists the vectors that must be visible. A channel that is not listed must be hidden.
        std::vector<Vec> shown;
    };
    const auto ccw = NxConf::PHASOR_DIAGRAM_DIRECTION_COUNTER_CLOCKWISE;
    const auto cw = NxConf::PHASOR_DIAGRAM_DIRECTION_CLOCKWISE;
    const auto refV = NxConf::PHASOR_DIAGRAM_REF_VOLTAGE;
    const auto refA = NxConf::PHASOR_DIAGRAM_REF_CURRENT;
    // A fundamental of zero removes a vector from the dial. The case with only V3 shows that NaN
    // does the same.
    auto noCurrents = [](NxContWaveFresnel& c) {
        for (ChannelIndex ch : {A1, A2, A3})
            c.setFundamental(ch, 0.0f);
    };
    // The shift is the angle from current to voltage. With 30 degrees and the voltage as
    // reference, A1 is at -30; with the current as reference, A1 is at 0 and V1 at 30. For split
    // phases 29.3 - (-20) gives 49.3. Losing V1 does not turn the dial: V2 and V3 stay at -120 and
    // 120.
    const Case cases[] = {
        {"direct sequence",
         NxConf::DISTRIBUTION_3P_5W,
         Nx::FILTER_3V,
         ccw,
         refV,
         noCurrents,
         {{V1, 0, 1}, {V2, -120, 1}, {V3, 120, 1}}},
        {"mirrored clockwise",
         NxConf::DISTRIBUTION_3P_5W,
         Nx::FILTER_3V,
         cw,
         refV,
         noCurrents,
         {{V1, 0, 1}, {V2, 120, 1}, {V3, -120, 1}}},
        {"V1 absent",
         NxConf::DISTRIBUTION_3P_5W,
         Nx::FILTER_3V,
         ccw,
         refV,
         [&](NxContWaveFresnel& c) { noCurrents(c), c.setFundamental(V1, 0.0f); },
         {{V2, -120, 1}, {V3, 120, 1}}},
        {"only V3",
         NxConf::DISTRIBUTION_3P_5W,
         Nx::FILTER_3V,
         ccw,
         refV,
         [&](NxContWaveFresnel& c) { noCurrents(c), c.setFundamental(V1, 0.0f), c.setFundamental(V2, nan); },
         {{V3, 120, 1}}},
        {"L1 on the voltage",
         NxConf::DISTRIBUTION_3P_5W,
         Nx::FILTER_L1,
         ccw,
         refV,
         [](NxContWaveFresnel& c) { c.setDephasingVA(0, 30.0f); },
         {{V1, 0, 1}, {A1, -30, 0.9}}},
        {"L1 on the current",
         NxConf::DISTRIBUTION_3P_5W,
         Nx::FILTER_L1,
         ccw,
         refA,
         [](NxContWaveFresnel& c) { c.setDephasingVA(0, 30.0f); },
         {{A1, 0, 0.9}, {V1, 30, 1}}},
        // Split phases on two wires: U1 (V1 - V2) at +29.3 degrees, A1 at -20, as the board
        // gives them.
        {"split phases, 2 wires, on the current",
         NxConf::DISTRIBUTION_SPLIT_2W,
         Nx::FilterMode(1281),
         ccw,
         refA,
         [](NxContWaveFresnel& c) { c.setFundamental(U1, 389.8f), c.setDephasingVA(0, 49.3f); },
         {{A1, 0, 0.9}, {U1, 49.3, 1}}},
        {"split phases, 2 wires, on the voltage",
         NxConf::DISTRIBUTION_SPLIT_2W,
         Nx::FilterMode(1281),
         ccw,
         refV,
         [](NxContWaveFresnel& c) { c.setFundamental(U1, 389.8f), c.setDephasingVA(0, 49.3f); },
         {{U1, 0, 1}, {A1, -49.3, 0.9}}},
        {"3A on three wires: currents only",
         NxConf::DISTRIBUTION_3P_3W,
         Nx::FILTER_3A,
         ccw,
         refV,
         [](NxContWaveFresnel& c) {
             // A usable shift is supplied on purpose: the voltages still have to stay hidden, and
             // A1 is drawn at 0 although the voltage is the configured reference.
             for (int p = 0; p < 3; ++p)
                 c.setDephasingVA(p, 10.0f);
         },
         {{A1, 0, 0.9}, {A2, -120, 0.9}, {A3, 120, 0.9}}},
        {"no usable voltage-current shift",
         NxConf::DISTRIBUTION_3P_5W,
         Nx::FILTER_3V,
         ccw,
         refV,
         [](NxContWaveFresnel&) {},
         {{V1, 0, 1}, {V2, -120, 1}, {V3, 120, 1}}},
        {"currents follow the voltages",
         NxConf::DISTRIBUTION_3P_5W,
         Nx::FILTER_3V,
         ccw,
         refV,
         [](NxContWaveFresnel& c) {
             // Each current trails its own voltage by 30 degrees: A2 at -120 - 30 = -150 and A3 at
             // 120 - 30 = 90.
             for (int p = 0; p < 3; ++p)
                 c.setDephasingVA(p, 30.0f);
         },
         {{V1, 0, 1}, {V2, -120, 1}, {V3, 120, 1}, {A1, -30, 0.9}, {A2, -150, 0.9}, {A3, 90, 0.9}}},
    };
    for (Case const& c : cases) {
        NxDispWaveFresnel* screen = build(c.system, c.mode, c.direction, c.reference);
        ASSERT_EQ(screen->filterMode(), c.mode) << c.what;
        NxContWaveFresnel values;
        threePhases(values, 230.0f, 10.0f);
        c.set(values);
        screen->updateContainer(&values);
        // Indexed by channel number, which for the nine dial channels runs from 0 to 8. The last
        // loop uses it to catch vectors that should not be there as well as missing ones.
        std::vector<bool> expected(9, false);
        for (Vec const& v : c.shown) {
            expected[v.channel] = true;
            NxView::NxWidget::NxVector const& vector = screen->dial()->vector(v.channel);
            // Angles are compared with a tolerance because they start as float degrees and go
            // through sums and a modulo.
            EXPECT_NEAR(drawn(vector), v.angle, 1e-3) << c.what << " channel " << v.channel;
            EXPECT_NEAR(vector.magnitude(), v.length, 1e-6) << c.what << " channel " << v.channel;
        }
        for (int ch = 0; ch < 9; ++ch)
            EXPECT_EQ(screen->dial()->vector(ChannelIndex(ch)).hide(), !expected[ch]) << c.what << " channel " << ch;
    }
}

TEST_F(NxDispWaveFresnelTest, ACurrentWhoseVoltageIsGoneFollowsItsOwnPhasesNotAnOldAngle)
{
    using namespace NxContainer;
    NxDispWaveFresnel* screen = build(NxConf::DISTRIBUTION_3P_5W, Nx::FILTER_3V);
    NxContWaveFresnel values;
    threePhases(values, 230.0f, 10.0f);
    for (int p = 0; p < 3; ++p)
        values.setDephasingVA(p, 30.0f);
    // V1 is first drawn turned away, then vanishes.
    values.setDephasing(V1, 100.0f);
    screen->updateContainer(&values);
    // The same screen receives the second container, so what it kept from the first is still
    // there. A1 has lost the voltage its 30 degree shift refers to and has to be placed from
    // another current.
    values.setFundamental(V1, 0.0f);
    values.setDephasing(V1, 120.0f);
    screen->updateContainer(&values);
    auto const& a1 = screen->dial()->vector(A1);
    auto const& a2 = screen->dial()->vector(A2);
    ASSERT_FALSE(a1.hide());
    ASSERT_FALSE(a2.hide());
    EXPECT_TRUE(screen->dial()->vector(V1).hide());
    // With A2 at -150, A1 is expected at -30. The plain sum needs no wrapping as long as A2 is not
    // above 60 degrees.
    EXPECT_NEAR(drawn(a1), drawn(a2) + 120.0, 1e-3) << "A1 from A2 and the currents' phi_12";
}

TEST_F(NxDispWaveFresnelTest, TableRowsAndFormats)
{
    using namespace NxContainer;
    NxDispWaveFresnel* screen = build(NxConf::DISTRIBUTION_3P_3W, Nx::FILTER_3U);
    ASSERT_EQ(screen->filterMode(), Nx::FILTER_3U);
    NxDispFresnelValues* table = screen->values();
    // Rows 0 to 2 hold the fundamentals, 3 to 5 the phase shifts and 6 and 7 the unbalance ratios.
    // On three wires the last row is hidden.
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(table->value(row)->isHidden(), row == 7) << row;
    NxContWaveFresnel values;
    // Needed for the flag checks at the end, where U1 must show no mark while U2 does.
    clearFlags(values);
    values.setFundamental(U1, 11020.0f);
    values.setFundamental(U2, 400.0f);
    values.setFundamental(U3, 400.0f);
    // Tests sign and rounding together: -120.04 is expected as "- 120.0" with one decimal. The
    // 11020 V above likewise becomes 11.02 kV.
    values.setDephasing(U1, -120.04f);
    values.setDephasing(U2, 120.0f);
    values.setNegativeSeqUnbRatio(2, 1.234f);
    // Beyond the bound of the ratio rows, so 1500 is shown as > 999.90. The text is written even
    // though row 7 is hidden in this view.
    values.setZeroSeqUnbRatio(2, 1500.0f);
    values.setFlag(U2, 1);
    screen->updateContainer(&values);
    // Captures the table pointer by value, so it may be used only until the next build() deletes
    // that table.
    auto row = [table](int r) { return table->value(r)->text() + QLatin1Char('|') + table->unit(r)->text(); };
    EXPECT_EQ(table->name(0)->text(), "Uf1");
    EXPECT_EQ(row(0), "  11.02|kV");
    EXPECT_EQ(row(3), "- 120.0|°");
    EXPECT_EQ(row(4), "+ 120.0|°");
    EXPECT_EQ(table->name(4)->text(), "phi_23");
    EXPECT_EQ(row(6), "    1.23|%");
    EXPECT_EQ(row(7), ">   999.90|%");
    EXPECT_FALSE(table->flag(1)->isHidden());
    EXPECT_TRUE(table->flag(0)->isHidden());

    screen = build(NxConf::DISTRIBUTION_3P_5W, Nx::FILTER_L1);
    table = screen->values();
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(table->value(row)->isHidden(), row != 0 && row != 1 && row != 3) << row;
}

TEST_F(NxDispWaveFresnelTest, TagsDirectionIconAndSoftKeys)
{
    using namespace NxContainer;
    NxDispWaveFresnel* screen = build(NxConf::DISTRIBUTION_3P_5W, Nx::FILTER_L1);
    EXPECT_TRUE(screen->channelTag(0)->isHidden());
    EXPECT_EQ(screen->channelTag(1)->getText(), "V");
    EXPECT_EQ(screen->channelTag(2)->getText(), "A");
    // Copies the pixmap into an image before the direction changes, so the later comparison has an
    // independent reference.
    const QImage counter = screen->directionIcon()->pixmap(Qt::ReturnByValue).toImage();
    // Called directly on the screen, which shows that the icon follows a direction change without
    // a rebuild.
    screen->updatePhaseDiagDirect(NxConf::NxPhasorDiagramDirection(NxConf::PHASOR_DIAGRAM_DIRECTION_CLOCKWISE));
    EXPECT_NE(screen->directionIcon()->pixmap(Qt::ReturnByValue).toImage(), counter);

    const auto keys = buttons();
    ASSERT_EQ(keys.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(keys[i]->isEnabled(), i < 6) << i;
    const QImage before = look(keys[5]);
    NxContSig signal;
    signal.setSaturated(A1, true);
    signal.setRotationPhase(true);
    // The signal container has to be accepted for the saturation and icon checks below to mean
    // anything, hence the fatal assertion.
    ASSERT_TRUE(screen->updateContainerSignage(&signal));
    EXPECT_TRUE(screen->channelTag(2)->getSaturated());
    EXPECT_NE(look(keys[5]), before) << "the red phasor icon";

    // Another screen's container changes nothing.
    NxContainer::NxContWaveMinMax other;
    screen->updateContainer(&other);
    // No phasor container was passed in this test, so the pointer stays null. Storing the foreign
    // container would make it non-null.
    EXPECT_EQ(screen->container(), nullptr);
}

} // namespace
