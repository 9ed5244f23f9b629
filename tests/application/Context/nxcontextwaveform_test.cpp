/*
 * Drives the waveform context as a user would, by emitting the key manager's signals, and checks
 * what comes back through the context's signals, the history step and the context manager. The
 * fixture fills the locators, builds keyboard and manager, and activates the context before each
 * test body runs. Tests share no objects, but within a test each block starts from the cursor,
 * filter, zoom and sub-mode left by the one before, so blocks cannot be reordered freely. Signal
 * spies are cleared or counted relative to an earlier size for the same reason.
 */
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxtestroot.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace NxCtx;
using NxView::NxDisp::NxDisplayId;

Q_DECLARE_METATYPE(NxView::NxDisp::NxDisplayId)

namespace {

class NxContextWaveformTest : public ::testing::Test {
protected:
    NxContextWaveformTest()
    {
        // The locators are filled before the manager is made and emptied after it is gone, so both
        // hold an object for the manager's whole life.
        Nx::NxLocatorMt<NxContextStateMachines>::provide(std::make_unique<NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        m_keyboard = std::make_unique<NxKeyboard::NxKeyboardMgr>(nullptr);
        m_mgr = std::make_unique<NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        // Connected before activate(), so a display announced by the activation is recorded too.
        // Tests therefore compare against an earlier size of the list, not against zero.
        QObject::connect(m_mgr.get(), &NxContextMgr::newDisplay, [this](NxDisplayId d) { displays.push_back(d); });
        m_wave = m_mgr->contextWaveform();
        m_wave->activate();
    }
    ~NxContextWaveformTest() override
    {
        // Reverse of the construction order: the manager was given the raw keyboard pointer, so it
        // goes before the keyboard.
        m_mgr.reset();
        m_keyboard.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxContextStateMachines>::provide(nullptr);
    }
    // Changes the wiring through the shared configuration, so the context hears of it by its
    // normal route. FilterMapsPerSystemAndSubMode also calls updateDistributionSystem() directly,
    // which bypasses this.
    static void setSystem(NxConf::DistributionSystem system)
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(system));
    }
    // Returns only the map's values, in iteration order, so one comparison with a plain list
    // checks both the content and the order of the filters.
    std::vector<int> mapModes() const
    {
        std::vector<int> modes;
        const Nx::NxFilterMap_t map = m_wave->filterMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            modes.push_back(it.value());
        return modes;
    }
    // Reads the sub-mode from the history step, not from the context, so that tests can check the
    // two separately. A step holding an empty QVariant yields the enum's zero value.
    NxWaveformSubMode stepMode() const
    {
        return m_mgr->getCurrentHistoryItem()->getSubMode().value<NxWaveformSubMode>();
    }

    // Declared first, so it is built before the constructor body runs and destroyed after the
    // other members.
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxKeyboard::NxKeyboardMgr> m_keyboard;
    std::unique_ptr<NxContextMgr> m_mgr;
    NxContextWaveform* m_wave = nullptr;
    std::vector<NxDisplayId> displays;
};

TEST_F(NxContextWaveformTest, SoftKeysSwitchSubModesThroughTheHistory)
{
    using K = NxKeyboard::NxKeyboardMgr;
    ASSERT_EQ(m_mgr->getCurrentHistoryItem()->getContext(), m_wave);
    EXPECT_EQ(m_wave->displayId(), NxView::NxDisp::DISPLAY_WAVEFORM) << "a step without sub-mode is RMS";
    struct Case {
        void (K::*released)();
        NxWaveformSubMode mode;
        NxDisplayId display;
    };
    // Starts with key 2 and ends with key 1 because the context begins in RMS: this way each row
    // is a real change. THD and CF keep the display id of RMS, yet one newDisplay signal is still
    // expected for each.
    const Case cases[] = {
        {&K::menu2KeyReleased, WAVEFORM_SUBMODE_THD, NxView::NxDisp::DISPLAY_WAVEFORM},
        {&K::menu3KeyReleased, WAVEFORM_SUBMODE_CF, NxView::NxDisp::DISPLAY_WAVEFORM},
        {&K::menu4KeyReleased, WAVEFORM_SUBMODE_MIN_MAX, NxView::NxDisp::DISPLAY_WAVEFORM_MIN_MAX},
        {&K::menu5KeyReleased, WAVEFORM_SUBMODE_SUMMARY, NxView::NxDisp::DISPLAY_WAVEFORM_SUMMARY},
        {&K::menu6KeyReleased, WAVEFORM_SUBMODE_FRESNEL, NxView::NxDisp::DISPLAY_WAVEFORM_FRESNEL},
        {&K::menu1KeyReleased, WAVEFORM_SUBMODE_RMS, NxView::NxDisp::DISPLAY_WAVEFORM},
    };
    for (Case const& c : cases) {
        const size_t before = displays.size();
        // The signals are stored as member pointers and emitted through the keyboard object, which
        // lets one loop cover the six keys.
        emit(m_keyboard.get()->*c.released)();
        EXPECT_EQ(stepMode(), c.mode);
        EXPECT_EQ(m_wave->subMode(), c.mode) << "remembered for the function key";
        ASSERT_EQ(displays.size(), before + 1) << c.mode;
        EXPECT_EQ(displays.back(), c.display);
    }
    // The same sub-mode again: nothing.
    emit m_keyboard->menu2KeyReleased();
    // Sizes are taken after the first release, which did move from RMS to THD. Only the second
    // release, with THD already current, must add neither a display nor a history step.
    const size_t before = displays.size();
    const int steps = m_mgr->historySize();
    emit m_keyboard->menu2KeyReleased();
    EXPECT_EQ(displays.size(), before);
    EXPECT_EQ(m_mgr->historySize(), steps);
    EXPECT_EQ(stepMode(), WAVEFORM_SUBMODE_THD);

    // A press lights its key and puts out the other five.
    QSignalSpy lights(m_wave, &NxContext::newMenuButtonHighlighting);
    emit m_keyboard->menu4KeyPressed();
    ASSERT_EQ(lights.size(), 6);
    // Button indexes count from 0, so key 4 is index 3. The lit key is reported first, then the
    // five others as off.
    EXPECT_EQ(lights.at(0), (QList<QVariant>{3, true}));
    for (int i = 1; i < 6; ++i)
        EXPECT_FALSE(lights.at(i).at(1).toBool());
}

TEST_F(NxContextWaveformTest, HoldingTheArrowsMovesFastThenPointByPointAndWraps)
{
    QSignalSpy moves(m_wave, &NxContextWaveform::newCursorPosition);
    QSignalSpy lit(m_wave, &NxContextWaveform::cursorLeftSelected);
    EXPECT_EQ(m_wave->cursor().position(), 127.0);
    emit m_keyboard->leftKeyPressed();
    // The press moves one point, 127 to 126. Repeats then take 20 at a time down to 26; another 20
    // would give 6, so the cursor stops at 10 and goes on singly to 0, then wraps to 511. One
    // press and 17 repeats make the 18 positions.
    for (int i = 0; i < 17; ++i)
        emit m_keyboard->leftKeyRepeated();
    emit m_keyboard->leftKeyReleased();
    std::vector<double> seen;
    for (auto const& m : moves)
        seen.push_back(m.at(0).toDouble());
    const std::vector<double> expected = {126, 106, 86, 66, 46, 26, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 511};
    EXPECT_EQ(seen, expected);
    // The arrow is lit by the press and put out by the release; the 17 repeats in between add no
    // signal.
    ASSERT_EQ(lit.size(), 2);
    EXPECT_TRUE(lit.at(0).at(0).toBool());
    EXPECT_FALSE(lit.at(1).at(0).toBool());

    // From 480 to the right: 481, 501, then one by one to 511 and round to 0.
    while (m_wave->cursor().position() != 480.0)
        emit m_keyboard->leftKeyPressed();
    // Each separate press moved one point, so the loop above went from 511 to 480 in 31 presses.
    // Their signals are dropped here.
    moves.clear();
    emit m_keyboard->rightKeyPressed();
    for (int i = 0; i < 12; ++i)
        emit m_keyboard->rightKeyRepeated();
    seen.clear();
    for (auto const& m : moves)
        seen.push_back(m.at(0).toDouble());
    // Mirror of the left side: 481 plus 20 is 501, and a further 20 would pass 511, so the last
    // ten points are taken singly. One press and 12 repeats give 13 positions.
    EXPECT_EQ(seen, (std::vector<double>{481, 501, 502, 503, 504, 505, 506, 507, 508, 509, 510, 511, 0}));
}

TEST_F(NxContextWaveformTest, FilterMapsPerSystemAndSubMode)
{
    using Rows = std::vector<int>;
    struct Case {
        NxConf::DistributionSystem system;
        Rows curves;
        Rows phasor;
    };
    // Values are listed in index order. The curves column applies to RMS and summary, the phasor
    // column to Fresnel; they differ for 1P_3W, split 3W, split 4W and 3P_5W.
    const Case cases[] = {
        {NxConf::DISTRIBUTION_1P_2W, {257}, {257}},
        {NxConf::DISTRIBUTION_1P_3W, {26, 12, 257, 260}, {257}},
        {NxConf::DISTRIBUTION_SPLIT_2W, {1281}, {1281}},
        {NxConf::DISTRIBUTION_SPLIT_3W, {34, 18, 2, 257, 258}, {18, 2, 257, 258}},
        {NxConf::DISTRIBUTION_SPLIT_4W, {34, 25, 8, 257, 258, 260}, {18, 2, 257, 258}},
        {NxConf::DISTRIBUTION_3P_3W, {36, 3}, {36, 3}},
        {NxConf::DISTRIBUTION_3P_4W, {36, 19, 3, 257, 258, 259}, {36, 19, 3, 257, 258, 259}},
        {NxConf::DISTRIBUTION_3P_5W, {36, 20, 4, 257, 258, 259, 260}, {36, 19, 3, 257, 258, 259}},
        {NxConf::DISTRIBUTION_NONE, {36, 20, 4, 257, 258, 259, 260}, {36, 20, 4, 257, 258, 259, 260}},
    };
    QSignalSpy maps(m_wave, &NxContextFilter::newFilterMap);
    for (Case const& c : cases) {
        for (NxWaveformSubMode mode : {WAVEFORM_SUBMODE_RMS, WAVEFORM_SUBMODE_SUMMARY, WAVEFORM_SUBMODE_FRESNEL}) {
            // The sub-mode is written straight into the history step, without a key, so the map
            // must be chosen from the step when the system is updated.
            m_mgr->getCurrentHistoryItem()->setSubMode(QVariant::fromValue(mode));
            m_wave->updateDistributionSystem(NxConf::NxDistributionSystem(c.system));
            EXPECT_EQ(mapModes(), mode == WAVEFORM_SUBMODE_FRESNEL ? c.phasor : c.curves)
                << c.system << " sub-mode " << mode;
        }
    }
    // Nine systems times three sub-modes: a map is announced for every update, even when it equals
    // the previous one, as between RMS and summary.
    EXPECT_EQ(maps.size(), 27);

    // A wiring change reaches the map at once.
    m_mgr->getCurrentHistoryItem()->setSubMode(QVariant());
    // Drops the loop's 27 signals, so the next count belongs to the configuration change alone.
    // The 3P_3W map has two entries, 36 and 3.
    maps.clear();
    QSignalSpy selected(m_wave, &NxContextFilter::newFilterSelected);
    setSystem(NxConf::DISTRIBUTION_3P_3W);
    ASSERT_EQ(maps.size(), 1);
    EXPECT_EQ(maps.at(0).at(0).value<Nx::NxFilterMap_t>().size(), 2);
    EXPECT_EQ(selected.size(), 1);
}

TEST_F(NxContextWaveformTest, FilterKeysWrapAndTheManagerFollows)
{
    setSystem(NxConf::DISTRIBUTION_3P_5W);
    QSignalSpy selected(m_wave, &NxContextFilter::newFilterSelected);
    QSignalSpy up(m_wave, &NxContextFilter::filterUpSelected);
    // The press only lights the arrow; the release moves the filter. From index 0 of the seven
    // 3P_5W entries, up wraps to index 6.
    emit m_keyboard->upKeyPressed();
    emit m_keyboard->upKeyReleased();
    EXPECT_EQ(m_wave->filterSelected(), 6);
    EXPECT_EQ(m_mgr->filterMode(), Nx::FILTER_N);
    ASSERT_EQ(up.size(), 2);
    EXPECT_TRUE(up.at(0).at(0).toBool());
    EXPECT_FALSE(up.at(1).at(0).toBool());
    // The first release wraps from 6 to 0, the second reaches 1, where the curves map holds 20.
    // With the earlier up that makes three selection signals.
    emit m_keyboard->downKeyReleased();
    emit m_keyboard->downKeyReleased();
    EXPECT_EQ(m_wave->filterSelected(), 1);
    EXPECT_EQ(m_mgr->filterMode(), Nx::FILTER_4V);
    EXPECT_EQ(selected.size(), 3);

    // "4V" has no place on the phasor diagram: index 0 ("3U"), the manager keeps 20.
    emit m_keyboard->menu6KeyReleased();
    // The 3P_5W phasor map has 19 at index 1, not 20. Keeping the old index would silently select
    // another filter, so the context falls back to 0 while the manager remembers 20.
    EXPECT_EQ(m_wave->filterMap().value(0), Nx::FILTER_3U);
    EXPECT_EQ(m_mgr->filterMode(), Nx::FILTER_4V);
    EXPECT_EQ(selected.last().at(0).toInt(), 0);
    // Back on the curves, the filter comes back.
    emit m_keyboard->menu1KeyReleased();
    EXPECT_EQ(m_wave->filterSelected(), 1);

    // A single entry: the index stays, but the manager and the screen hear of it.
    setSystem(NxConf::DISTRIBUTION_1P_2W);
    selected.clear();
    emit m_keyboard->downKeyReleased();
    EXPECT_EQ(m_wave->filterSelected(), 0);
    // The manager still held 4V from the previous wiring; this key press is what brings it to the
    // only filter there is.
    EXPECT_EQ(m_mgr->filterMode(), Nx::FILTER_L1);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 0);

    // Leaving hands the filter over; the keys no longer reach the context.
    setSystem(NxConf::DISTRIBUTION_3P_5W);
    // The filter is looked up by value, not by index: 257 was at index 0 for 1P_2W and is at index
    // 3 for 3P_5W.
    EXPECT_EQ(m_wave->filterSelected(), 3) << "L1 again";
    emit m_keyboard->upKeyReleased();
    emit m_keyboard->upKeyReleased();
    m_wave->deactivate();
    EXPECT_EQ(m_mgr->filterMode(), Nx::FILTER_4V);
    // Counted after deactivate(), so only signals caused by the keys below could change it.
    const int upSignals = up.size();
    QSignalSpy moves(m_wave, &NxContextWaveform::newCursorPosition);
    emit m_keyboard->leftKeyPressed();
    emit m_keyboard->upKeyPressed();
    emit m_keyboard->menu2KeyReleased();
    EXPECT_EQ(moves.size(), 0);
    EXPECT_EQ(up.size(), upSignals);
    EXPECT_EQ(stepMode(), WAVEFORM_SUBMODE_RMS);
}

TEST_F(NxContextWaveformTest, ZoomKeysAndTheRmsPeakReset)
{
    QSignalSpy lights(m_wave, &NxContext::newMenuButtonHighlighting);
    QSignalSpy menus(m_wave, &NxContext::newMenuButtons);
    std::vector<int> requests;
    QObject::connect(m_mgr.get(), &NxContextMgr::newAcquisitionRequest,
                     [&](NxAcquisitionRequest r, NxConf::NxStopType t) {
                         requests.push_back(r);
                         EXPECT_EQ(t.value(), NxConf::STOP_TYPE_DATE_REACHED);
                     });
    // Key 8 lowers the zoom and key 7 raises it, within 0 to 3. At a limit the press does not
    // light the key.
    emit m_keyboard->menu8KeyPressed();
    EXPECT_EQ(lights.size(), 0) << "no zoom-in at zoom 0";
    emit m_keyboard->menu8KeyReleased();
    EXPECT_EQ(m_wave->zoom(), 0);
    EXPECT_EQ(menus.size(), 1);
    for (int i = 0; i < 4; ++i) {
        emit m_keyboard->menu7KeyPressed();
        emit m_keyboard->menu7KeyReleased();
    }
    EXPECT_EQ(m_wave->zoom(), 3);
    // One release of key 8 and four of key 7: the buttons are announced again on each release,
    // even when the zoom stayed put.
    EXPECT_EQ(menus.size(), 5);
    // Three presses lit key 7; the fourth, at zoom 3, did not.
    int on = 0;
    for (auto const& l : lights)
        on += l.at(1).toBool() ? 1 : 0;
    EXPECT_EQ(on, 3);
    emit m_keyboard->menu8KeyReleased();
    EXPECT_EQ(m_wave->zoom(), 2);

    // Min/max table: key 7 resets the peaks on every release, zoom untouched.
    emit m_keyboard->menu4KeyReleased();
    menus.clear();
    lights.clear();
    emit m_keyboard->menu7KeyPressed();
    emit m_keyboard->menu7KeyReleased();
    emit m_keyboard->menu7KeyReleased();
    emit m_keyboard->menu8KeyPressed();
    emit m_keyboard->menu8KeyReleased();
    // One press but two releases give two requests, so the release alone triggers the reset.
    EXPECT_EQ(requests, (std::vector<int>{REQUEST_RESET_RMS_PEAKS, REQUEST_RESET_RMS_PEAKS}));
    EXPECT_EQ(m_wave->zoom(), 2);
    EXPECT_EQ(menus.size(), 0);
    EXPECT_EQ(lights.first(), (QList<QVariant>{6, true}));
    // Key 8 does nothing here, but its release still puts out index 7.
    EXPECT_EQ(lights.last(), (QList<QVariant>{7, false}));

    // Summary: only the un-highlight.
    emit m_keyboard->menu5KeyReleased();
    lights.clear();
    emit m_keyboard->menu7KeyPressed();
    emit m_keyboard->menu7KeyReleased();
    // The press lit nothing, so the single signal comes from the release. No third reset request
    // was made.
    EXPECT_EQ(lights.size(), 1);
    EXPECT_EQ(requests.size(), 2u);
}

} // namespace
