/*
 * Drives the energy contexts through a real context manager and checks the counting status, the
 * channel filter, the soft keys and the remote requests. The fixture puts the state machines and
 * the configuration in their locators, builds the manager on top of them and records the
 * acquisition requests it emits. A test puts a status or a wiring in place, acts through a direct
 * call, a JSON document, a key stroke or a control-panel event, then compares the status, the
 * recorded requests and the signals. Status and wiring are shared through the located objects, so
 * table-driven tests set them again for every row.
 */
#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconflanguage.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Screen/nxcontextenergy.h"
#include "Context/Screen/nxcontextenergycount.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxtestroot.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace NxCtx;

namespace {

// The energy contexts inside a real context manager, with its keyboard manager; the
// manager's acquisition requests are what the measurement thread would receive.
class NxContextEnergyTest : public ::testing::Test {
protected:
    // Both locators are filled and the wiring is chosen before the manager is built, so its
    // contexts are constructed with these already in place.
    NxContextEnergyTest()
    {
        // This setting is static and outlives the fixture, which is why the destructor sets it
        // back to an empty string.
        NxConf::NxConfLanguage::setCatalogueDirectory(m_root.makeDir(QStringLiteral("/opt/languages")));
        Nx::NxLocatorMt<NxContextStateMachines>::provide(std::make_unique<NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        setWiring(NxConf::DISTRIBUTION_3P_4W);
        m_mgr = std::make_unique<NxContextMgr>(QCoreApplication::instance(), &m_keyboard, nullptr);
        // The lambda writes to requests, which is declared after m_mgr and so would be destroyed
        // before it. The explicit reset of m_mgr in the destructor ends the connection while the
        // vector still exists.
        QObject::connect(m_mgr.get(), &NxContextMgr::newAcquisitionRequest,
                         [this](NxAcquisitionRequest r, NxConf::NxStopType) { requests.push_back(r); });
        // Activation puts the status at idle, so a test that sets no status starts from
        // COUNTING_IDLE. The first menu 8 stroke of the reset question test relies on it to mean
        // start.
        m_mgr->contextEnergyCount()->activate();
    }
    // Teardown runs against the order of construction: the manager goes first, while the
    // configuration and the state machines are still in their locators.
    ~NxContextEnergyTest() override
    {
        m_mgr.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxContextStateMachines>::provide(nullptr);
        NxConf::NxConfLanguage::setCatalogueDirectory(QString());
    }

    // Changes the configuration in the locator, not the manager, so it can be called in mid-test
    // to see how existing contexts follow a new wiring.
    static void setWiring(NxConf::DistributionSystem system)
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->hookUp(false)->setDistributionSystem(system);
    }
    // Reads the state machine itself. energy()->countingStatus() is the energy context's view of
    // the same value, and the first test checks that the two agree.
    static NxCountingStatus status() { return Nx::NxLocatorMt<NxContextStateMachines>::get()->energyState()->status(); }
    // Forces a status directly instead of reaching it through start, pause and reset, which lets a
    // case begin from COUNTING_NOT_READY, a status that none of the three operations leads to.
    static void setStatus(NxCountingStatus s)
    {
        Nx::NxLocatorMt<NxContextStateMachines>::get()->energyState()->setStatus(s);
    }
    NxContextEnergy* energy() const { return m_mgr->contextEnergy(); }
    NxContextEnergyCount* counting() const { return m_mgr->contextEnergyCount(); }
    // The energy key, as the user presses it.
    void enterEnergy()
    {
        m_mgr->manageEnergyKeyReleased();
        // The main window takes the keys again once it shows the new screen.
        m_keyboard.grab();
    }
    // A full stroke, press then release. Tests that use it call enterEnergy first, so that the
    // keyboard is grabbed and the energy screen is the current one.
    void tap(NxKeyboard::NxKey key)
    {
        m_keyboard.managePressedKeyEvent(key);
        m_keyboard.manageReleasedKeyEvent(key);
    }
    // A remote request as the interpreter delivers it: a control-panel event to the manager.
    int remote(int parameter)
    {
        // The value -1 remains if the manager gives no answer, and it differs from the answers 0
        // and 24 that the tests expect.
        int answer = -1;
        m_mgr->setControlPanelAnswer([&](int r) { answer = r; });
        Nx::NxEvent request(QStringLiteral("CONTROL_PANEL"), Nx::MODE_CONTROL_PANEL, Nx::SUBMODE_FILE_DONE, CP_ENERGY,
                            parameter, nullptr, Nx::NxTimeSpec());
        // sendEvent delivers at once, before it returns, so the event can live on the stack and
        // the answer is known on the next line.
        EXPECT_TRUE(QCoreApplication::sendEvent(m_mgr.get(), &request));
        // The callback holds a reference to the local variable answer and must be removed before
        // this function returns.
        m_mgr->setControlPanelAnswer({});
        return answer;
    }
    // Reads the sub-mode stored in the current history step, which is separate from
    // energy()->subMode(). If the variant holds no such value, value() gives the enumerator
    // numbered 0, so a test for "not set" has to use isValid() on the variant.
    NxEnergySubMode stepSubMode() const
    {
        return m_mgr->getCurrentHistoryItem()->getSubMode().value<NxEnergySubMode>();
    }

    // Declaration order matters: the root directory is there before the other members and goes
    // last, and the keyboard outlives the manager that received its address.
    NxTest::InstrumentRoot m_root;
    NxKeyboard::NxKeyboardMgr m_keyboard{nullptr};
    std::unique_ptr<NxContextMgr> m_mgr;
    std::vector<NxAcquisitionRequest> requests;
};

// Covers the twelve pairs of three operations and four statuses. Four succeed: start from idle or
// paused, pause from running, reset from paused. The other eight return 5, keep the status and
// send nothing, so a refusal has no side effect.
TEST_F(NxContextEnergyTest, EachOperationFromEachStatus)
{
    enum Op { START, PAUSE, RESET };
    struct Case {
        Op op;
        NxCountingStatus from;
        int result;
        NxCountingStatus to;
        int request; // -1: none sent
    };
    const Case cases[] = {
        {START, COUNTING_NOT_READY, 5, COUNTING_NOT_READY, -1},
        {START, COUNTING_IDLE, 0, COUNTING_RUNNING, REQUEST_ENERGY_START},
        {START, COUNTING_RUNNING, 5, COUNTING_RUNNING, -1},
        {START, COUNTING_PAUSED, 0, COUNTING_RUNNING, REQUEST_ENERGY_START},
        {PAUSE, COUNTING_NOT_READY, 5, COUNTING_NOT_READY, -1},
        {PAUSE, COUNTING_IDLE, 5, COUNTING_IDLE, -1},
        {PAUSE, COUNTING_RUNNING, 0, COUNTING_PAUSED, REQUEST_ENERGY_PAUSE},
        {PAUSE, COUNTING_PAUSED, 5, COUNTING_PAUSED, -1},
        {RESET, COUNTING_NOT_READY, 5, COUNTING_NOT_READY, -1},
        {RESET, COUNTING_IDLE, 5, COUNTING_IDLE, -1},
        {RESET, COUNTING_RUNNING, 5, COUNTING_RUNNING, -1},
        {RESET, COUNTING_PAUSED, 0, COUNTING_IDLE, REQUEST_ENERGY_RESET},
    };
    for (Case const& c : cases) {
        setStatus(c.from);
        // Cleared after setStatus, and the spies are created later still, so what is counted below
        // comes from the operation and not from setting up the row.
        requests.clear();
        QSignalSpy started(counting(), &NxContextEnergyCount::energyCountingStarted);
        QSignalSpy paused(counting(), &NxContextEnergyCount::energyCountingPaused);
        QSignalSpy reset(counting(), &NxContextEnergyCount::energyCountingReset);
        // The energy context sees the new status before the counting context's own signal.
        NxCountingStatus seenBySignal = COUNTING_NOT_READY;
        // The variable starts as COUNTING_NOT_READY, a status no successful row ends in, so a
        // signal that did not fire cannot pass for a match.
        auto watch = [&] { seenBySignal = energy()->countingStatus(); };
        QMetaObject::Connection w[] = {
            QObject::connect(counting(), &NxContextEnergyCount::energyCountingStarted, watch),
            QObject::connect(counting(), &NxContextEnergyCount::energyCountingPaused, watch),
            QObject::connect(counting(), &NxContextEnergyCount::energyCountingReset, watch)};
        const int result = c.op == START   ? counting()->startEnergy()
                           : c.op == PAUSE ? counting()->pauseEnergy()
                                           : counting()->resetEnergy();
        // The connections must go before the next row, because watch refers to a variable of this
        // iteration while the counting context lives on.
        for (auto& connection : w)
            QObject::disconnect(connection);
        // The operation appears in messages as its number, so "1 from ..." means PAUSE, as START
        // is 0 and RESET is 2.
        const std::string what = std::to_string(c.op) + " from " + std::to_string(c.from);
        EXPECT_EQ(result, c.result) << what;
        EXPECT_EQ(status(), c.to) << what;
        EXPECT_EQ(energy()->countingStatus(), c.to) << what;
        if (c.request < 0) {
            EXPECT_TRUE(requests.empty()) << what;
            EXPECT_EQ(started.count() + paused.count() + reset.count(), 0) << what;
        } else {
            // ASSERT rather than EXPECT, because front() on an empty vector is undefined
            // behaviour.
            ASSERT_EQ(requests.size(), 1u) << what;
            EXPECT_EQ(requests.front(), c.request) << what;
            QSignalSpy& own = c.op == START ? started : c.op == PAUSE ? paused : reset;
            EXPECT_EQ(own.count(), 1) << what;
            // With the check above, a total of 1 proves that the two other signals stayed silent.
            EXPECT_EQ(started.count() + paused.count() + reset.count(), 1) << what;
            EXPECT_EQ(seenBySignal, c.to) << what;
        }
    }
}

TEST_F(NxContextEnergyTest, RequestDocumentsAreReadAsTheirNumberOnly)
{
    struct Case {
        const char* document;
        int result;
        NxCountingStatus after;
    };
    // From idle each time.
    const Case cases[] = {
        {R"({"Request": {"Value": 1}})", 0, COUNTING_RUNNING},
        {R"({"Request": {"Value": "1"}})", 4, COUNTING_IDLE},
        {R"({"Request": {"Value": 7}})", 2, COUNTING_IDLE},
        {R"({"Request": {"Value": 0}})", 0, COUNTING_IDLE},
        {R"({"Request": {"Value": 257}})", 2, COUNTING_IDLE},
        {R"({"Request": {"Value": 1.5}})", 2, COUNTING_IDLE},
        {R"({"Request": {"Value": -1}})", 2, COUNTING_IDLE},
        {R"({"Request": {"Value": null}})", 4, COUNTING_IDLE},
        {R"({"Request": {}})", 4, COUNTING_IDLE},
        {R"({"Request": 1})", 4, COUNTING_IDLE},
        {R"({"Status_RO": {"Value": 2}})", 1, COUNTING_IDLE},
        {R"({})", 1, COUNTING_IDLE},
        {R"({"Request": {"Value": 2}})", 5, COUNTING_IDLE},
        {R"({"Request": {"Value": 3}})", 5, COUNTING_IDLE},
    };
    for (Case const& c : cases) {
        setStatus(COUNTING_IDLE);
        requests.clear();
        // Text that does not parse gives an empty object here, which would behave like the {} row
        // and return 1, so a typing error in a document can hide behind that result.
        const QJsonObject json = QJsonDocument::fromJson(c.document).object();
        EXPECT_EQ(counting()->read(json), c.result) << c.document;
        EXPECT_EQ(status(), c.after) << c.document;
        // A row that stays idle must send no request, whether its document was refused or was the
        // accepted 0. Only the first row leaves idle.
        EXPECT_EQ(requests.size(), c.after == COUNTING_IDLE ? 0u : 1u) << c.document;
    }
    // Pause and reset through the document too.
    setStatus(COUNTING_RUNNING);
    // The two reads form a chain: the reset below is accepted only because this pause has left the
    // counting paused.
    EXPECT_EQ(counting()->read(QJsonDocument::fromJson(R"({"Request": {"Value": 2}})").object()), 0);
    EXPECT_EQ(status(), COUNTING_PAUSED);
    EXPECT_EQ(counting()->read(QJsonDocument::fromJson(R"({"Request": {"Value": 3}})").object()), 0);
    EXPECT_EQ(status(), COUNTING_IDLE);
}

// A refused request must not linger: after the pause is turned down with 5, the written "Request"
// value is 0 again and "Status_RO" still says 3, paused.
TEST_F(NxContextEnergyTest, DocumentWhilePausedAndAfterARefusal)
{
    setStatus(COUNTING_PAUSED);
    EXPECT_EQ(counting()->read(QJsonDocument::fromJson(R"({"Request": {"Value": 2}})").object()), 5);
    QJsonObject json;
    counting()->write(json);
    const QByteArray expected =
        R"({"Request": {"Available_RO": ["0: No pending request ", "1: Asked energy counting start", )"
        R"("2: Asked energy counting pause", "3: Asked energy counting reset"], "Value": 0}, )"
        R"("Status_RO": {"Available": ["0: Initializing", "1: Idle", "2: Counting is running", )"
        R"("3: Counting paused"], "Value": 3}})";
    // Objects are compared, not text, so key order and spacing between tokens do not count. The
    // labels do count to the letter, including the space at the end of "0: No pending request ".
    EXPECT_EQ(json, QJsonDocument::fromJson(expected).object())
        << QJsonDocument(json).toJson(QJsonDocument::Compact).toStdString();
}

TEST_F(NxContextEnergyTest, ActivationMakesTheCountingIdle)
{
    // Set away from idle first, because the fixture has already activated this context once and
    // the check would otherwise pass without the second call.
    setStatus(COUNTING_PAUSED);
    counting()->activate();
    EXPECT_EQ(status(), COUNTING_IDLE);
    EXPECT_EQ(counting()->displayId(), NxView::NxDisp::DISPLAY_NONE);
    EXPECT_EQ(counting()->type(), CONTEXT_ENERGY_COUNT);
}

// First checks the map for every wiring in the table, then the keys that walk through it, then
// which entry is selected after the wiring changes. The selection is kept by channel, not by
// index.
TEST_F(NxContextEnergyTest, FilterMapFollowsTheWiringAndKeepsTheChannel)
{
    struct Case {
        NxConf::DistributionSystem system;
        std::vector<Nx::FilterMode> modes;
    };
    // An empty list means that the wiring offers no filter choice. Where there is a list, its
    // order gives the indexes 0, 1, 2 and so on.
    const Case cases[] = {
        {NxConf::DISTRIBUTION_1P_2W, {}},
        {NxConf::DISTRIBUTION_1P_3W, {}},
        {NxConf::DISTRIBUTION_SPLIT_2W, {}},
        {NxConf::DISTRIBUTION_SPLIT_3W, {Nx::FILTER_2L, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_SUM}},
        {NxConf::DISTRIBUTION_SPLIT_4W, {Nx::FILTER_2L, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_SUM}},
        {NxConf::DISTRIBUTION_3P_3W, {}},
        {NxConf::DISTRIBUTION_3P_4W, {Nx::FILTER_3L, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3, Nx::FILTER_SUM}},
        {NxConf::DISTRIBUTION_3P_5W, {Nx::FILTER_3L, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3, Nx::FILTER_SUM}},
    };
    for (Case const& c : cases) {
        setWiring(c.system);
        const Nx::NxFilterMap_t map = energy()->filterMap();
        // Stops on a size mismatch, since the loop below uses the map's size to index modes.
        ASSERT_EQ(map.size(), int(c.modes.size())) << c.system;
        for (int i = 0; i < map.size(); ++i)
            EXPECT_EQ(map.value(uchar(i)), c.modes[i]) << c.system << " " << i;
        // The longest map has five entries, so 7 lies outside them all and gives FilterMode(0).
        // The size is read again afterwards because a lookup through operator[] would insert the
        // missing key.
        EXPECT_EQ(energy()->filterModeAt(7), Nx::FilterMode(0));
        EXPECT_EQ(energy()->filterMap().size(), map.size()) << "reading past the map adds nothing";
    }

    // The loop ended on another wiring. The indexes below are those of 3L, L1, L2, L3, SUM,
    // numbered 0 to 4.
    setWiring(NxConf::DISTRIBUTION_3P_4W);
    enterEnergy();
    EXPECT_EQ(energy()->filterSelected(), 0);
    EXPECT_EQ(stepSubMode(), ENERGY_SUBMODE_CONSUMED) << "the energy key on \"3L\" shows the consumed meters";
    // Up from the first entry goes round to the last; down from the last back to the first.
    QSignalSpy selected(energy(), &NxContextFilter::newFilterSelected);
    tap(NxKeyboard::KEY_UP);
    // Index 4 is SUM, a single entry rather than "3L", so the step moves from the consumed meters
    // to the channel sub-mode.
    EXPECT_EQ(energy()->filterSelected(), 4);
    EXPECT_EQ(m_mgr->filterMode(), Nx::FILTER_SUM);
    EXPECT_EQ(stepSubMode(), ENERGY_SUBMODE_CHANNEL);
    tap(NxKeyboard::KEY_DOWN);
    EXPECT_EQ(energy()->filterSelected(), 0);
    EXPECT_EQ(stepSubMode(), ENERGY_SUBMODE_CONSUMED);
    EXPECT_EQ(selected.count(), 2);

    // "L2" exists in both maps.
    tap(NxKeyboard::KEY_DOWN);
    tap(NxKeyboard::KEY_DOWN);
    // Two strokes down go from 0 to 2, which is L2 here and also in 2L, L1, L2, SUM, so neither
    // index nor channel changes with the wiring.
    EXPECT_EQ(m_mgr->filterMode(), Nx::FILTER_L2);
    setWiring(NxConf::DISTRIBUTION_SPLIT_4W);
    EXPECT_EQ(energy()->filterSelected(), 2);
    EXPECT_EQ(energy()->filterModeAt(energy()->filterSelected()), Nx::FILTER_L2);

    // "L3" does not: the first entry, "2L", and with it the consumed meters.
    setWiring(NxConf::DISTRIBUTION_3P_4W);
    // Still on L2 at index 2, so one stroke reaches L3 at index 3. In the split-phase map index 3
    // is SUM: keeping the index would silently show another channel, hence the return to the first
    // entry.
    tap(NxKeyboard::KEY_DOWN);
    EXPECT_EQ(m_mgr->filterMode(), Nx::FILTER_L3);
    setWiring(NxConf::DISTRIBUTION_SPLIT_4W);
    EXPECT_EQ(energy()->filterModeAt(energy()->filterSelected()), Nx::FILTER_2L);
    energy()->updateSubMode(0);
    EXPECT_EQ(stepSubMode(), ENERGY_SUBMODE_CONSUMED);
    EXPECT_EQ(energy()->subMode(), ENERGY_SUBMODE_CONSUMED);
}

// With an empty map the arrow keys still announce themselves through filterUpSelected, but neither
// the manager's filter nor the step's sub-mode moves.
TEST_F(NxContextEnergyTest, WithoutAFilterChoiceTheKeysChangeNothing)
{
    setWiring(NxConf::DISTRIBUTION_3P_3W);
    enterEnergy();
    // Set once the waveform screen has left its own filter with the manager.
    m_mgr->setFilterMode(Nx::FILTER_L2);
    EXPECT_TRUE(energy()->filterMap().isEmpty());
    QSignalSpy up(energy(), &NxContextFilter::filterUpSelected);
    QSignalSpy selected(energy(), &NxContextFilter::newFilterSelected);
    tap(NxKeyboard::KEY_UP);
    tap(NxKeyboard::KEY_DOWN);
    ASSERT_EQ(up.count(), 2);
    // The argument is the direction, true for up and false for down.
    EXPECT_TRUE(up.at(0).at(0).toBool());
    EXPECT_FALSE(up.at(1).at(0).toBool());
    EXPECT_EQ(selected.count(), 0);
    EXPECT_EQ(m_mgr->filterMode(), Nx::FILTER_L2);
    EXPECT_EQ(stepSubMode(), ENERGY_SUBMODE_CHANNEL);
    QSignalSpy sub(energy(), &NxContextEnergy::newSubMode);
    tap(NxKeyboard::KEY_MENU_2);
    tap(NxKeyboard::KEY_MENU_3);
    // In the channel sub-mode the consumed and generated keys have no effect; they work only from
    // "3L" or "2L", as the next test does.
    EXPECT_EQ(sub.count(), 0);
    EXPECT_EQ(stepSubMode(), ENERGY_SUBMODE_CHANNEL);
    // Leaving writes the filter back: no entry, no filter.
    m_mgr->manageWaveformKeyReleased();
    // The L2 set by hand above is replaced by the value filterModeAt gives for an index with no
    // entry.
    EXPECT_EQ(m_mgr->filterMode(), Nx::FilterMode(0));
}

TEST_F(NxContextEnergyTest, SoftKeysSwitchConsumedGeneratedAndTheMethod)
{
    enterEnergy();
    EXPECT_EQ(energy()->displayId(), NxView::NxDisp::DISPLAY_ENERGY);
    QSignalSpy sub(energy(), &NxContextEnergy::newSubMode);
    QSignalSpy method(energy(), &NxContextEnergy::newDisplayMethod);
    QSignalSpy lights(energy(), &NxContext::newMenuButtonHighlighting);
    tap(NxKeyboard::KEY_MENU_2); // already consumed
    EXPECT_EQ(sub.count(), 0);
    tap(NxKeyboard::KEY_MENU_3);
    EXPECT_EQ(stepSubMode(), ENERGY_SUBMODE_GENERATED);
    EXPECT_EQ(energy()->subMode(), ENERGY_SUBMODE_GENERATED);
    tap(NxKeyboard::KEY_MENU_2);
    EXPECT_EQ(stepSubMode(), ENERGY_SUBMODE_CONSUMED);
    // Three strokes but two signals, because the first asked for the sub-mode already shown.
    EXPECT_EQ(sub.count(), 2);
    EXPECT_EQ(lights.count(), 4);

    tap(NxKeyboard::KEY_MENU_4); // already the meters
    EXPECT_EQ(method.count(), 0);
    tap(NxKeyboard::KEY_MENU_5);
    EXPECT_EQ(energy()->displayMethod(), ENERGY_METHOD_MONEY);
    tap(NxKeyboard::KEY_MENU_4);
    EXPECT_EQ(energy()->displayMethod(), ENERGY_METHOD_METERS);
    EXPECT_EQ(method.count(), 2);

    QSignalSpy setup(energy(), &NxContextEnergy::setupShortcutRequest);
    tap(NxKeyboard::KEY_MENU_1);
    ASSERT_EQ(setup.count(), 1);
    // Menu 1 does not change the energy screen itself; it emits a request that names the set-up
    // page to open.
    EXPECT_EQ(setup.at(0).at(0).value<NxConfigSubMode>(), CONFIG_SUBMODE_ENERGY);
}

// One long sequence in which each block starts from the status the previous one left. Menu 8
// starts or pauses and menu 7 toggles the question, so a stroke added or removed shifts the
// meaning of those after it.
TEST_F(NxContextEnergyTest, TheResetQuestionOpensOnlyWhilePaused)
{
    enterEnergy();
    QSignalSpy question(energy(), &NxContextEnergy::energyCountingResetSelected);
    QSignalSpy lights(energy(), &NxContext::newMenuButtonHighlighting);
    // Idle: menu 7 keeps it closed, and says so.
    tap(NxKeyboard::KEY_MENU_7);
    EXPECT_FALSE(energy()->resetEnergySelected());
    ASSERT_EQ(question.count(), 1);
    EXPECT_FALSE(question.takeFirst().at(0).toBool());

    tap(NxKeyboard::KEY_MENU_8); // start
    EXPECT_EQ(status(), COUNTING_RUNNING);
    // The spies are emptied so that the counts below belong to the menu 7 stroke alone.
    lights.clear();
    question.clear();
    tap(NxKeyboard::KEY_MENU_7); // running: no light, still closed
    EXPECT_EQ(lights.count(), 0);
    EXPECT_FALSE(energy()->resetEnergySelected());
    // The signal is emitted even though the question stays closed, so a listener must read its
    // argument and not just its arrival.
    EXPECT_EQ(question.count(), 1);

    tap(NxKeyboard::KEY_MENU_8); // pause
    EXPECT_EQ(status(), COUNTING_PAUSED);
    tap(NxKeyboard::KEY_MENU_7);
    EXPECT_TRUE(energy()->resetEnergySelected());
    EXPECT_TRUE(energy()->getResetEnergyCountAsked());
    tap(NxKeyboard::KEY_MENU_7); // again: closed
    EXPECT_FALSE(energy()->resetEnergySelected());
    tap(NxKeyboard::KEY_MENU_7);
    // Drops the start and pause requests recorded so far, leaving the reset as the only one to
    // count.
    requests.clear();
    // Enter while paused with the question open resets the meters and closes it.
    tap(NxKeyboard::KEY_ENTER);
    EXPECT_EQ(status(), COUNTING_IDLE);
    EXPECT_FALSE(energy()->resetEnergySelected());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front(), REQUEST_ENERGY_RESET);

    // Menu 8 with the question open closes it and starts (resumes).
    tap(NxKeyboard::KEY_MENU_8);
    tap(NxKeyboard::KEY_MENU_8);
    // From idle, the strokes start, pause and open the question, which brings back the paused
    // state with the question open.
    tap(NxKeyboard::KEY_MENU_7);
    ASSERT_TRUE(energy()->resetEnergySelected());
    requests.clear();
    tap(NxKeyboard::KEY_MENU_8);
    EXPECT_FALSE(energy()->resetEnergySelected());
    EXPECT_EQ(status(), COUNTING_RUNNING);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front(), REQUEST_ENERGY_START);

    // Open, then counting restarted remotely: enter resets nothing and the question stays.
    tap(NxKeyboard::KEY_MENU_8);
    tap(NxKeyboard::KEY_MENU_7);
    ASSERT_TRUE(energy()->resetEnergySelected());
    // The remote start is accepted from paused but, unlike menu 8, does not close the question.
    // Enter then finds the counting running and must leave the meters alone.
    EXPECT_EQ(remote(1), 0);
    tap(NxKeyboard::KEY_ENTER);
    EXPECT_EQ(status(), COUNTING_RUNNING);
    EXPECT_TRUE(energy()->resetEnergySelected());
}

// Remote parameters are not numbered like the document's requests: 1 starts, 0 pauses and 3
// resets, while 2, which pauses in a document, is refused from all three statuses tried. Answer 24
// covers both an unknown parameter and an operation the status does not allow, and the status then
// stays as it was.
TEST_F(NxContextEnergyTest, RemoteRequestsAnswerSettingsConflictWhenRefused)
{
    struct Case {
        int parameter;
        NxCountingStatus from;
        int answer;
        NxCountingStatus to;
    };
    const Case cases[] = {{2, COUNTING_IDLE, 24, COUNTING_IDLE},     {2, COUNTING_RUNNING, 24, COUNTING_RUNNING},
                          {2, COUNTING_PAUSED, 24, COUNTING_PAUSED}, {1, COUNTING_RUNNING, 24, COUNTING_RUNNING},
                          {1, COUNTING_IDLE, 0, COUNTING_RUNNING},   {1, COUNTING_PAUSED, 0, COUNTING_RUNNING},
                          {0, COUNTING_RUNNING, 0, COUNTING_PAUSED}, {0, COUNTING_IDLE, 24, COUNTING_IDLE},
                          {3, COUNTING_IDLE, 24, COUNTING_IDLE},     {3, COUNTING_PAUSED, 0, COUNTING_IDLE},
                          {-1, COUNTING_PAUSED, 24, COUNTING_PAUSED}};
    for (Case const& c : cases) {
        setStatus(c.from);
        EXPECT_EQ(remote(c.parameter), c.answer) << c.parameter << " from " << c.from;
        EXPECT_EQ(status(), c.to) << c.parameter << " from " << c.from;
    }
    // The remote path leaves the question and the method alone.
    EXPECT_FALSE(energy()->resetEnergySelected());
    EXPECT_EQ(energy()->displayMethod(), ENERGY_METHOD_METERS);
}

TEST_F(NxContextEnergyTest, TheWaveformStepIsNotTouchedAtStartUp)
{
    // At construction the current step is the waveform screen's: it keeps its own sub-mode.
    EXPECT_EQ(m_mgr->getCurrentHistoryItem()->getContext(), static_cast<NxContext*>(m_mgr->contextWaveform()));
    // An invalid variant means that no sub-mode has been stored in this step.
    EXPECT_FALSE(m_mgr->getCurrentHistoryItem()->getSubMode().isValid());
    // A wiring change makes the energy context choose its filter again. The current step belongs
    // to another screen here, so no energy sub-mode may be written into it.
    setWiring(NxConf::DISTRIBUTION_SPLIT_3W);
    EXPECT_FALSE(m_mgr->getCurrentHistoryItem()->getSubMode().isValid());
}

} // namespace
