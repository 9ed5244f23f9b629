/*
 * Drives the harmonic function with key signals, as the instrument's keyboard would, and checks
 * the cursor, page, sub-mode, filter map and display requests that come back. The fixture builds
 * the keyboard and context managers on top of two located services, then presses and releases the
 * harmonic key, so each test starts with that function current. From there, tests emit on the
 * keyboard manager or change the wiring in the shared configuration, and read results from the
 * harmonic context, the current history item or signal spies. Order matters within a test, because
 * sub-mode, span, filter and cursor carry over from one key to the next.
 */
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfharmonic.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcursorset.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/Screen/nxcontextharmonic.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxtestroot.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace NxCtx;
using NxView::NxDisp::NxDisplayId;

namespace {

// Starting state for each test: sub-mode A, bars shown, cursor on 1, zoom 0 and span 0. A test
// that needs V or the spectrum has to get there with soft keys first.
class NxContextHarmonicTest : public ::testing::Test {
protected:
    NxContextHarmonicTest()
    {
        // Both services are in place before the managers are built and are withdrawn only after
        // the managers are gone, so a lookup made at any point in a manager's life finds them.
        Nx::NxLocatorMt<NxContextStateMachines>::provide(std::make_unique<NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        m_keyboard = std::make_unique<NxKeyboard::NxKeyboardMgr>(nullptr);
        m_mgr = std::make_unique<NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        // Connected before the harmonic key is sent; otherwise the display request caused by that
        // key would be missed and displays would start empty.
        QObject::connect(m_mgr.get(), &NxContextMgr::newDisplay, [this](NxDisplayId d) { displays.push_back(d); });
        m_harm = m_mgr->contextHarmonic();
        m_mgr->manageHarmonicKeyPressed();
        m_mgr->manageHarmonicKeyReleased();
    }
    ~NxContextHarmonicTest() override
    {
        // The context manager holds a raw pointer to the keyboard manager, so it goes first.
        // Resetting it here also ends the newDisplay connection while the displays vector still
        // exists, since members are destroyed only after this body.
        m_mgr.reset();
        m_keyboard.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxContextStateMachines>::provide(nullptr);
    }
    // Writes the wiring into the shared configuration. No key follows: a current harmonic context
    // reacts to the change by itself, while one that is not current catches up when it is next
    // activated.
    static void setSystem(NxConf::DistributionSystem system)
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(system));
    }
    static NxConf::NxHarmonicDisp harmonicDisp()
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        return configuration->harmonic(false)->harmonicDisp();
    }
    std::vector<int> mapModes() const
    {
        std::vector<int> modes;
        // Kept in a local so that the begin and end iterators belong to the same map object.
        const Nx::NxFilterMap_t map = m_harm->filterMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            modes.push_back(it.value());
        return modes;
    }
    // Reads the sub-mode from the current history item rather than from m_harm, so it describes
    // the harmonic function only while that function is current.
    NxHarmonicSubMode stepMode() const
    {
        return m_mgr->getCurrentHistoryItem()->getSubMode().value<NxHarmonicSubMode>();
    }
    // Steps down through the filters until the wanted one is selected. The map size bounds the
    // number of key presses, so a filter that the present wiring does not offer ends in a failed
    // assertion instead of an endless loop.
    void selectFilter(Nx::FilterMode mode)
    {
        for (int i = 0; i < m_harm->filterMap().size() && m_harm->selectedFilterMode() != mode; ++i)
            emit m_keyboard->downKeyReleased();
        ASSERT_EQ(m_harm->selectedFilterMode(), mode);
    }
    // Takes the first argument of each recorded emission, in order, so a test can compare the
    // whole path of a cursor and not just its end point.
    static std::vector<double> positions(QSignalSpy const& spy)
    {
        std::vector<double> seen;
        for (auto const& s : spy)
            seen.push_back(s.at(0).toDouble());
        return seen;
    }
    uint16_t page() const { return m_harm->recordListPage()->current(); }

    // Declared first, so it is constructed before the managers and destroyed after them.
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxKeyboard::NxKeyboardMgr> m_keyboard;
    std::unique_ptr<NxContextMgr> m_mgr;
    // Not owned: it comes from m_mgr and is valid only as long as that manager lives.
    NxContextHarmonic* m_harm = nullptr;
    std::vector<NxDisplayId> displays;
};

TEST_F(NxContextHarmonicTest, TheHarmonicKeyShowsCurrentsOnTheBars)
{
    ASSERT_EQ(m_mgr->getCurrentHistoryItem()->getContext(), m_harm);
    EXPECT_EQ(stepMode(), HARMONIC_SUBMODE_A);
    ASSERT_FALSE(displays.empty());
    EXPECT_EQ(displays.back(), NxView::NxDisp::DISPLAY_HARMONIC);
    EXPECT_EQ(m_harm->cursorHarmonic()->position(), 1.0) << "starts on the fundamental";
    EXPECT_EQ(m_harm->recordListPage()->last(), 4) << "model unknown: the large page set";
    EXPECT_EQ(m_harm->harmonicZoom(), 0);
    EXPECT_EQ(m_harm->type(), CONTEXT_HARMONIC);
}

TEST_F(NxContextHarmonicTest, FilterMapsPerSystemSubModeAndSpan)
{
    using Rows = std::vector<int>;
    // One expected filter list for a wiring, sub-mode and span. The span matters in V: with 3P_5W,
    // span 1 drops 67 and 260 from the list. In A it does not, and the full five remain even at
    // span 1.
    struct Case {
        NxConf::DistributionSystem system;
        NxHarmonicSubMode mode;
        NxMsvSpan span;
        Rows modes;
    };
    const NxHarmonicSubMode V = HARMONIC_SUBMODE_V, A = HARMONIC_SUBMODE_A, U = HARMONIC_SUBMODE_U;
    const Case cases[] = {
        {NxConf::DISTRIBUTION_3P_5W, V, 0, {67, 257, 258, 259, 260}},
        {NxConf::DISTRIBUTION_3P_5W, V, 1, {257, 258, 259}},
        {NxConf::DISTRIBUTION_3P_5W, A, 1, {67, 257, 258, 259, 260}},
        {NxConf::DISTRIBUTION_3P_5W, U, 0, {67, 257, 258, 259}},
        {NxConf::DISTRIBUTION_3P_3W, V, 0, {}},
        {NxConf::DISTRIBUTION_3P_3W, U, 1, {257, 258, 259}},
        {NxConf::DISTRIBUTION_1P_3W, V, 0, {257, 260}},
        {NxConf::DISTRIBUTION_1P_3W, V, 1, {257}},
        {NxConf::DISTRIBUTION_1P_2W, U, 0, {}},
        {NxConf::DISTRIBUTION_SPLIT_2W, A, 0, {257}},
        {NxConf::DISTRIBUTION_SPLIT_4W, V, 0, {66, 257, 258, 260}},
        {NxConf::DISTRIBUTION_SPLIT_4W, U, 1, {257}},
        {NxConf::DISTRIBUTION_NONE, A, 0, {}},
    };
    for (Case const& c : cases) {
        // Reach the span through the key (not in A), then look at the map of the family.
        m_mgr->getCurrentHistoryItem()->setSubMode(QVariant::fromValue(V));
        // The span survives from one case to the next, so the key is sent only when the value
        // differs; an unconditional press would toggle it away again.
        if (m_harm->msvSpan() != c.span)
            emit m_keyboard->menu4KeyReleased();
        ASSERT_EQ(m_harm->msvSpan(), c.span);
        m_mgr->getCurrentHistoryItem()->setSubMode(QVariant::fromValue(c.mode));
        // The wiring is passed in directly, so the configuration keeps its own system and only the
        // map is rebuilt.
        m_harm->updateFilterMap(NxConf::NxDistributionSystem(c.system));
        EXPECT_EQ(mapModes(), c.modes) << c.system << " sub-mode " << c.mode << " span " << int(c.span);
    }
}

TEST_F(NxContextHarmonicTest, WiringMovesTheFamilyItCannotShow)
{
    // V then three phases - 3 wires: U, or A when the neutral was selected.
    struct Case {
        Nx::FilterMode filter;
        NxHarmonicSubMode expected;
    };
    for (Case const& c : {Case{Nx::FILTER_L1, HARMONIC_SUBMODE_U}, Case{Nx::FILTER_N, HARMONIC_SUBMODE_A}}) {
        // The five-wire system must come back before soft key 1 is sent. After the first pass the
        // context is in group 2, where that key would select U instead of V.
        setSystem(NxConf::DISTRIBUTION_3P_5W);
        emit m_keyboard->menu1KeyReleased();
        ASSERT_EQ(stepMode(), HARMONIC_SUBMODE_V);
        selectFilter(c.filter);
        // Created after the filter is chosen, so it records only what the wiring change emits.
        QSignalSpy modes(m_harm, &NxContextHarmonic::newSubMode);
        setSystem(NxConf::DISTRIBUTION_3P_3W);
        EXPECT_EQ(stepMode(), c.expected) << c.filter;
        EXPECT_EQ(m_harm->measureGroup(), 2);
        ASSERT_FALSE(modes.empty());
        EXPECT_EQ(modes.back().at(0).value<NxHarmonicSubMode>(), c.expected);
    }
    // Group 2: soft key 1 selects U, soft key 3 does nothing.
    emit m_keyboard->menu2KeyReleased();
    emit m_keyboard->menu1KeyReleased();
    EXPECT_EQ(stepMode(), HARMONIC_SUBMODE_U);
    // Returns to A first, so that an unchanged A afterwards shows that soft key 3 had no effect.
    emit m_keyboard->menu2KeyReleased();
    emit m_keyboard->menu3KeyReleased();
    EXPECT_EQ(stepMode(), HARMONIC_SUBMODE_A);

    // Not current: stored, the family waits for the next activation.
    m_mgr->manageWaveformKeyPressed();
    m_mgr->manageWaveformKeyReleased();
    // Changed while the waveform function is current: the group stays at 2 until the harmonic key
    // brings the function back, and then becomes 1.
    setSystem(NxConf::DISTRIBUTION_1P_2W);
    EXPECT_EQ(m_harm->measureGroup(), 2);
    m_mgr->manageHarmonicKeyPressed();
    m_mgr->manageHarmonicKeyReleased();
    EXPECT_EQ(m_harm->measureGroup(), 1);
}

TEST_F(NxContextHarmonicTest, HoldingRightWalksTheRankPages)
{
    QSignalSpy moves(m_harm, &NxContextHarmonic::signalHarmonicCursorPosition);
    QSignalSpy pages(m_harm, &NxContextHarmonic::newPage);
    // Moves the cursor from 1 to 0, so that the walk starts at the left edge of the page.
    emit m_keyboard->leftKeyPressed();
    ASSERT_EQ(m_harm->cursorHarmonic()->position(), 0.0);
    moves.clear();
    emit m_keyboard->rightKeyPressed();
    for (int i = 0; i < 17; ++i)
        emit m_keyboard->rightKeyRepeated();
    // The press moves by one, each repeat by two. From 1, fifteen repeats give 3 to 31; the
    // sixteenth turns to page 2 and lands on 0, not 1, and the seventeenth gives 2. That makes 18
    // moves and a single page change.
    std::vector<double> expected = {1};
    for (double p = 3; p <= 31; p += 2)
        expected.push_back(p);
    expected.push_back(0);
    expected.push_back(2);
    EXPECT_EQ(positions(moves), expected);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.at(0).at(0).toInt(), 2);

    // Last page: stops on 31 (rank 127).
    emit m_keyboard->fastRightKeyReleased();
    emit m_keyboard->fastRightKeyReleased();
    EXPECT_EQ(page(), 4);
    EXPECT_EQ(m_harm->cursorHarmonic()->position(), 0.0);
    // More repeats than needed: in steps of two, fifteen reach 30 and the next stops at 31. The
    // remaining ones must neither move the cursor nor turn the page.
    for (int i = 0; i < 20; ++i)
        emit m_keyboard->rightKeyRepeated();
    EXPECT_EQ(page(), 4);
    EXPECT_EQ(m_harm->cursorHarmonic()->position(), 31.0);
    // Fast right on the last page: only the release signal.
    std::vector<std::pair<int, bool>> pushed;
    QObject::connect(m_harm, &NxContextHarmonic::signalHarmonicButtonPushed,
                     [&pushed](NxKeyboard::NxKey key, bool on) { pushed.emplace_back(key, on); });
    pages.clear();
    emit m_keyboard->fastRightKeyReleased();
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(pushed, (std::vector<std::pair<int, bool>>{{NxKeyboard::KEY_FAST_RIGHT, false}}));
}

TEST_F(NxContextHarmonicTest, InterHarmonicsHalveTheStepsOnOneChannel)
{
    emit m_keyboard->menu1KeyReleased();
    selectFilter(Nx::FILTER_L1);
    ASSERT_EQ(harmonicDisp(), NxConf::HARMONIC_DISP_HARMONICS);
    emit m_keyboard->menu8KeyReleased();
    EXPECT_EQ(harmonicDisp(), NxConf::HARMONIC_DISP_HARMONICS_AND_INTER) << "written to the settings";
    QSignalSpy moves(m_harm, &NxContextHarmonic::signalHarmonicCursorPosition);
    emit m_keyboard->rightKeyPressed();
    emit m_keyboard->rightKeyRepeated();
    emit m_keyboard->rightKeyRepeated();
    // Both steps are half of those used for plain harmonics: the press adds 0.5 and each repeat
    // adds 1, so 1 becomes 1.5, then 2.5 and 3.5.
    EXPECT_EQ(positions(moves), (std::vector<double>{1.5, 2.5, 3.5}));

    // Back to harmonics from 12.5: 12.
    while (m_harm->cursorHarmonic()->position() < 12.5)
        emit m_keyboard->rightKeyRepeated();
    ASSERT_EQ(m_harm->cursorHarmonic()->position(), 12.5);
    emit m_keyboard->menu8KeyReleased();
    EXPECT_EQ(harmonicDisp(), NxConf::HARMONIC_DISP_HARMONICS);
    EXPECT_EQ(m_harm->cursorHarmonic()->position(), 12.0);

    // "3L" drops the half too.
    emit m_keyboard->menu8KeyReleased();
    emit m_keyboard->rightKeyPressed();
    ASSERT_EQ(m_harm->cursorHarmonic()->position(), 12.5);
    // Inter-harmonics need a single channel, so choosing the three-phase filter puts the cursor
    // back on a whole rank, 12.5 to 12, without soft key 8.
    selectFilter(Nx::FILTER_3L);
    EXPECT_EQ(m_harm->cursorHarmonic()->position(), 12.0);
}

TEST_F(NxContextHarmonicTest, SpectrumCursorWrapsAtItsBorders)
{
    emit m_keyboard->menu1KeyReleased();
    emit m_keyboard->menu4KeyReleased();
    ASSERT_EQ(m_harm->msvSpan(), 1);
    EXPECT_EQ(displays.back(), NxView::NxDisp::DISPLAY_MSV);
    QSignalSpy moves(m_harm, &NxContextHarmonic::newMsvCursor);
    emit m_keyboard->leftKeyPressed();
    emit m_keyboard->leftKeyPressed();
    // Single presses go from 1 to 0 and then wrap to 749, the last position. Four more lead to
    // 745.
    EXPECT_EQ(positions(moves), (std::vector<double>{0, 749}));
    for (int i = 0; i < 4; ++i)
        emit m_keyboard->leftKeyPressed();
    ASSERT_EQ(m_harm->cursorMsv()->position(), 745.0);
    moves.clear();
    // A repeat takes a longer step than a press but halts on the border: 745 goes to 749, not past
    // it. Only the next press, made from the border itself, wraps to 0.
    emit m_keyboard->rightKeyRepeated();
    emit m_keyboard->rightKeyPressed();
    EXPECT_EQ(positions(moves), (std::vector<double>{749, 0}));

    // Soft key 2 brings back the bars with currents.
    emit m_keyboard->menu2KeyReleased();
    EXPECT_EQ(m_harm->msvSpan(), 0);
    EXPECT_EQ(stepMode(), HARMONIC_SUBMODE_A);
    EXPECT_EQ(displays.back(), NxView::NxDisp::DISPLAY_HARMONIC);
    // In A the span key does nothing.
    const size_t before = displays.size();
    QSignalSpy lights(m_harm, &NxContext::newMenuButtonHighlighting);
    emit m_keyboard->menu4KeyPressed();
    emit m_keyboard->menu4KeyReleased();
    EXPECT_TRUE(lights.empty());
    EXPECT_EQ(displays.size(), before);
}

TEST_F(NxContextHarmonicTest, ZoomStopsAtItsEndsAndStillAnnounces)
{
    QSignalSpy zooms(m_harm, &NxContextHarmonic::newHarmonicZoom);
    QSignalSpy lights(m_harm, &NxContext::newMenuButtonHighlighting);
    for (int i = 0; i < 6; ++i)
        emit m_keyboard->menu6KeyReleased();
    EXPECT_EQ(m_harm->harmonicZoom(), 5);
    // Six releases give six signals although the zoom stops at 5: the last one is announced
    // without a change.
    ASSERT_EQ(zooms.size(), 6);
    lights.clear();
    emit m_keyboard->menu6KeyPressed();
    EXPECT_TRUE(lights.empty()) << "no light at zoom 5";
    emit m_keyboard->menu5KeyReleased();
    EXPECT_EQ(m_harm->harmonicZoom(), 4);
}

TEST_F(NxContextHarmonicTest, ResetAsksTheAcquisitionByView)
{
    QSignalSpy requests(m_mgr.get(), &NxContextMgr::newAcquisitionRequest);
    emit m_keyboard->menu7KeyReleased();
    emit m_keyboard->menu1KeyReleased();
    emit m_keyboard->menu4KeyReleased();
    emit m_keyboard->menu7KeyReleased();
    // Exactly two requests: soft keys 1 and 4, used to reach the spectrum, ask for nothing. The
    // same reset key sends the first from the bars and the second from the spectrum.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.at(0).at(0).toInt(), REQUEST_RESET_HARMONICS);
    EXPECT_EQ(requests.at(1).at(0).toInt(), REQUEST_RESET_HARMONICS_AND_MSV);
    // Soft key 8 on the spectrum: the template.
    emit m_keyboard->menu8KeyReleased();
    // On the bars this key switches inter-harmonics; here it toggles the standard between 0 and 4.
    EXPECT_EQ(m_harm->monitoringStandard(), 4);
    emit m_keyboard->menu8KeyReleased();
    EXPECT_EQ(m_harm->monitoringStandard(), 0);
}

TEST_F(NxContextHarmonicTest, LeavingHandsTheFilterToTheNextFunction)
{
    selectFilter(Nx::FILTER_L2);
    m_mgr->manageWaveformKeyPressed();
    m_mgr->manageWaveformKeyReleased();
    EXPECT_EQ(m_mgr->filterMode(), Nx::FILTER_L2);
    emit m_keyboard->upKeyReleased();
    // The spy watches the harmonic context while waveform is current, so a left key that still
    // reached the old function would show up as a cursor move.
    QSignalSpy lefts(m_harm, &NxContextHarmonic::signalHarmonicCursorPosition);
    emit m_keyboard->leftKeyPressed();
    EXPECT_TRUE(lefts.empty()) << "keys left with the function";
}

} // namespace
