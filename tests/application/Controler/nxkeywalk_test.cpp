// Seeded random walks of the front panel over the running instrument on the simulated board:
// every key, soft key and touch, recordings started and stopped from their screens on the way,
// the card found full (warning 703) and its room back; the walk ends on every schedule page in
// turn, the card found full while the kind waits and its room back before the start key stops it.
// After every step: the screen shown is the current context's, no recording was asked to
// start or stop but from its own screen, key or command, nothing left the card but through a
// confirmed delete, and the instrument is still there.
//
// NX_KEYWALK_STEPS sets the length of the walk, NX_KEYWALK_SEED its seed (long runs by hand).
#include "Common/nxevent.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/Screen/nxcontextmessages.h"
#include "Context/Screen/nxcontextphoto.h"
#include "Context/Services/nxcontrolpanelcommand.h"
#include "Context/nxcontexthistoryitem.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxfaccess.h"
#include "nxsimscreenfixture.h"

#include <QDirIterator>
#include <QSet>

#include <cinttypes>
#include <cstdlib>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace {

using K = NxKeyboard::NxKeyboardMgr;
using NxCtx::NxAcquisitionRequest;
using NxCtx::NxContextId;

// One step: a key pressed then released, a touch on the screen, board time going on, a remote
// request, or the card announced with too little room for a start, or given its room back.
enum ActionKind { KEY, TOUCH, TIME, REMOTE, CARD_FULL, CARD_ROOM };
struct WalkAction {
    const char* name;
    void (K::*pressed)();
    void (K::*released)();
    int weight;
    ActionKind kind = KEY;
};

const WalkAction tc_c_walkActions[] = {
    {"up", &K::upKeyPressed, &K::upKeyReleased, 6},
    {"down", &K::downKeyPressed, &K::downKeyReleased, 6},
    {"left", &K::leftKeyPressed, &K::leftKeyReleased, 4},
    {"right", &K::rightKeyPressed, &K::rightKeyReleased, 4},
    {"enter", &K::enterKeyPressed, &K::enterKeyReleased, 8},
    {"back", &K::backKeyPressed, &K::backKeyReleased, 4},
    {"soft1", &K::menu1KeyPressed, &K::menu1KeyReleased, 3},
    {"soft2", &K::menu2KeyPressed, &K::menu2KeyReleased, 3},
    {"soft3", &K::menu3KeyPressed, &K::menu3KeyReleased, 3},
    {"soft4", &K::menu4KeyPressed, &K::menu4KeyReleased, 3},
    {"soft5", &K::menu5KeyPressed, &K::menu5KeyReleased, 3},
    {"soft6", &K::menu6KeyPressed, &K::menu6KeyReleased, 3},
    {"soft7", &K::menu7KeyPressed, &K::menu7KeyReleased, 4},
    {"soft8", &K::menu8KeyPressed, &K::menu8KeyReleased, 3},
    {"fastleft", &K::fastLeftKeyPressed, &K::fastLeftKeyReleased, 1},
    {"fastright", &K::fastRightKeyPressed, &K::fastRightKeyReleased, 1},
    {"setup", &K::setupKeyPressed, &K::setupKeyReleased, 2},
    {"help", &K::helpKeyPressed, &K::helpKeyReleased, 2},
    {"photo", &K::photoKeyPressed, &K::photoKeyReleased, 1},
    {"headerphoto", &K::photoKeyFromHeaderPressed, &K::photoKeyFromHeaderReleased, 1},
    {"home", &K::homeKeyPressed, &K::homeKeyReleased, 1},
    {"alarm", &K::alarmKeyPressed, &K::alarmKeyReleased, 2},
    {"waveform", &K::waveformKeyPressed, &K::waveformKeyReleased, 1},
    {"power", &K::powerKeyPressed, &K::powerKeyReleased, 1},
    {"energy", &K::energyKeyPressed, &K::energyKeyReleased, 1},
    {"trend", &K::trendKeyPressed, &K::trendKeyReleased, 2},
    {"transient", &K::transientKeyPressed, &K::transientKeyReleased, 2},
    {"inrush", &K::inrushKeyPressed, &K::inrushKeyReleased, 2},
    {"monitoring", &K::monitoringKeyPressed, &K::monitoringKeyReleased, 2},
    {"harmonic", &K::harmonicKeyPressed, &K::harmonicKeyReleased, 1},
    {"quickstarttrend", nullptr, &K::quickStartTrendKeyReleased, 1},
    // A touch: its row and column are drawn apart.
    {"touch", nullptr, nullptr, 5, TOUCH},
    // A window of board time: frames come, recordings write.
    {"time", nullptr, nullptr, 4, TIME},
    // A remote start or stop of one kind, as the interpreter hands it over.
    {"remote", nullptr, nullptr, 2, REMOTE},
    {"cardfull", nullptr, nullptr, 1, CARD_FULL},
    {"cardroom", nullptr, nullptr, 1, CARD_ROOM},
};

WalkAction const& walkAction(const char* name)
{
    for (WalkAction const& a : tc_c_walkActions)
        if (std::string(a.name) == name)
            return a;
    std::abort();
}

// The schedule pages and how their context is brought to them.
struct SchedulePage {
    NxView::NxDisp::NxDisplayId display;
    NxCtx::NxContextRecording* (*context)(NxCtx::NxContextMgr&);
    QVariant (*mode)();
    void (*init)(NxCtx::NxContextMgr&);
    NxCtx::NxRecordingState* (NxCtx::NxContextStateMachines::*state)();
};
const SchedulePage tc_c_walkSchedules[] = {
    {NxView::NxDisp::DISPLAY_ALARM_SCHEDULE,
     [](NxCtx::NxContextMgr& m) -> NxCtx::NxContextRecording* { return m.contextAlarm(); },
     [] { return QVariant::fromValue(NxCtx::ALARM_SUBMODE_SCHEDULE); },
     [](NxCtx::NxContextMgr& m) { m.contextAlarm()->init(); }, &NxCtx::NxContextStateMachines::alarmState},
    {NxView::NxDisp::DISPLAY_INRUSH_SCHEDULE,
     [](NxCtx::NxContextMgr& m) -> NxCtx::NxContextRecording* { return m.contextInrush(); },
     [] { return QVariant::fromValue(NxCtx::NxInrushSubMode::Schedule); },
     [](NxCtx::NxContextMgr& m) { m.contextInrush()->init(); }, &NxCtx::NxContextStateMachines::inrushState},
    {NxView::NxDisp::DISPLAY_MONITOR_SCHEDULE,
     [](NxCtx::NxContextMgr& m) -> NxCtx::NxContextRecording* { return m.contextMonitor(); },
     [] { return QVariant::fromValue(NxCtx::MONITOR_SUBMODE_SCHEDULE); },
     [](NxCtx::NxContextMgr& m) { m.contextMonitor()->init(); }, &NxCtx::NxContextStateMachines::monitorState},
    {NxView::NxDisp::DISPLAY_TRANSIENT_SCHEDULE,
     [](NxCtx::NxContextMgr& m) -> NxCtx::NxContextRecording* { return m.contextTransient(); },
     [] { return QVariant::fromValue(NxCtx::TRANSIENT_SCHEDULE); },
     [](NxCtx::NxContextMgr& m) { m.contextTransient()->init(); }, &NxCtx::NxContextStateMachines::transientState},
    {NxView::NxDisp::DISPLAY_TREND_SCHEDULE,
     [](NxCtx::NxContextMgr& m) -> NxCtx::NxContextRecording* { return m.contextTrend(); },
     [] { return QVariant::fromValue(NxCtx::NxTrendSubMode::Schedule); },
     [](NxCtx::NxContextMgr& m) { m.contextTrend()->init(); }, &NxCtx::NxContextStateMachines::trendState},
};

// Free on the card when it is found full, and when its room is back.
constexpr int64_t WALK_FULL_CARD_FREE = 9000000;
constexpr int64_t WALK_ROOM_BACK_FREE = 4000000000LL;

// The remote commands of the recordings and the context type that serves each.
struct Remote {
    NxCtx::NxControlPanelCommand command;
    NxContextId serves;
};
const Remote tc_c_walkRemotes[] = {{NxCtx::CP_ALARM, NxCtx::CONTEXT_ALARM},
                                   {NxCtx::CP_TREND, NxCtx::CONTEXT_TREND},
                                   {NxCtx::CP_TRANSIENT, NxCtx::CONTEXT_TRANSIENT},
                                   {NxCtx::CP_INRUSH, NxCtx::CONTEXT_INRUSH},
                                   {NxCtx::CP_MONITOR, NxCtx::CONTEXT_MONITOR}};

// The contexts whose screens may ask for a request (the messages context stands for the screen
// under it). A date reached at the end of a programme stops a recording from anywhere.
bool requestAllowed(NxAcquisitionRequest request, NxContextId shown, bool quickStartTrendKey)
{
    using namespace NxCtx;
    auto among = [shown](std::initializer_list<int> types) {
        for (int t : types)
            if (t == shown)
                return true;
        return false;
    };
    switch (request) {
    case REQUEST_TREND_START:
    case REQUEST_TREND_STOP:
        return quickStartTrendKey || among({CONTEXT_TREND, CONTEXT_MONITOR, CONTEXT_MONITOR_TREND});
    case REQUEST_ALARM_START:
    case REQUEST_ALARM_STOP:
        return among({CONTEXT_ALARM, CONTEXT_MONITOR, CONTEXT_MONITOR_ALARM});
    case REQUEST_TRANSIENT_START:
    case REQUEST_TRANSIENT_STOP:
        return among({CONTEXT_TRANSIENT, CONTEXT_MONITOR, CONTEXT_MONITOR_TRANSIENT});
    case REQUEST_INRUSH_START:
    case REQUEST_INRUSH_STOP:
        return among({CONTEXT_INRUSH});
    case REQUEST_MONITOR_START:
    case REQUEST_MONITOR_STOP:
        return among({CONTEXT_MONITOR});
    case REQUEST_ENERGY_START:
    case REQUEST_ENERGY_PAUSE:
    case REQUEST_ENERGY_RESET:
        return among({CONTEXT_ENERGY});
    case REQUEST_RESET_RMS_PEAKS:
        return among({CONTEXT_WAVEFORM});
    case REQUEST_RESET_HARMONICS:
    case REQUEST_RESET_HARMONICS_AND_MSV:
        return among({CONTEXT_HARMONIC});
    default:
        return false;
    }
}

// The campaign kind of a folder word, as the context that lists it.
int kindOfPath(QString const& path)
{
    using namespace NxCtx;
    if (path.contains(QLatin1String("/Monitoring/")))
        return CONTEXT_MONITOR;
    if (path.contains(QLatin1String("/Photograph/")))
        return CONTEXT_PHOTO;
    if (path.contains(QLatin1String("/Alarm/")))
        return CONTEXT_ALARM;
    if (path.contains(QLatin1String("/Inrush/")))
        return CONTEXT_INRUSH;
    if (path.contains(QLatin1String("/Transient/")))
        return CONTEXT_TRANSIENT;
    if (path.contains(QLatin1String("/Trend/")))
        return CONTEXT_TREND;
    return -1;
}

struct WalkRun {
    uint64_t seed;
    int steps;
};

std::ostream& operator<<(std::ostream& out, WalkRun const& run)
{
    return out << "seed " << run.seed << ", " << run.steps << " steps";
}

int envSteps(int fallback)
{
    const QByteArray v = qgetenv("NX_KEYWALK_STEPS");
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok && n > 0 ? n : fallback;
}

uint64_t envSeed(uint64_t fallback)
{
    const QByteArray v = qgetenv("NX_KEYWALK_SEED");
    bool ok = false;
    const qulonglong n = v.toULongLong(&ok);
    return ok ? uint64_t(n) : fallback;
}

class KeyWalkTest : public NxTest::SimScreenFixture, public ::testing::WithParamInterface<WalkRun> {
protected:
    void SetUp() override
    {
        SimScreenFixture::SetUp();
        prepareRecordings();
    }
    void TearDown() override
    {
        NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, -1);
        SimScreenFixture::TearDown();
    }

    void start()
    {
        ASSERT_NO_FATAL_FAILURE(startOnFirstScreen());
        m_mgr->startOtherContexts();
        m_mgr->contextDevice()->slotSdcard(true);
        m_mgr->contextDevice()->EndOfSdcardTimerSlot();
        m_keyboard->grab();
        QObject::connect(m_mgr.get(), &NxCtx::NxContextMgr::newAcquisitionRequest,
                         [this](NxAcquisitionRequest r, NxConf::NxStopType type) {
                             m_requests.push_back({r, int(type.value())});
                         });
        settle();
    }

    void settle()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    NxCtx::NxContext* current() const
    {
        NxCtx::NxContextHistoryItem* item = m_mgr->getCurrentHistoryItem();
        return item != nullptr ? item->getContext() : nullptr;
    }

    // The context whose screen the user is looking at: under a message, the one below it.
    NxCtx::NxContext* screenOwner() const
    {
        NxCtx::NxContext* c = current();
        if (c != nullptr && c == m_mgr->contextMessages())
            return m_mgr->contextUnderMessage();
        return c;
    }

    bool deleteArmed(NxCtx::NxContext* c) const
    {
        if (c == nullptr)
            return false;
        if (c == m_mgr->contextPhoto())
            return m_mgr->contextPhoto()->isDeleteMode() || c->deleteSelected();
        return c->deleteSelected();
    }

    // Campaign folders (model/kind/name) and snapshots on the card.
    QSet<QString> cardContents() const
    {
        QSet<QString> found;
        const QString sd = m_root.host(QStringLiteral("/tmp/SD"));
        QDirIterator it(sd, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = path.mid(sd.size());
            const int depth = relative.count(QLatin1Char('/'));
            if (kindOfPath(relative) == NxCtx::CONTEXT_PHOTO) {
                if (relative.endsWith(QLatin1String(".png")))
                    found.insert(relative);
            } else if (depth == 3 && it.fileInfo().isDir() && kindOfPath(relative) >= 0) {
                found.insert(relative);
            }
        }
        return found;
    }

    // One step of the walk, the given action or one drawn; false with the reason when a check
    // fails.
    bool step(std::mt19937_64& random, std::string& what, std::string& failure, WalkAction const* forced = nullptr)
    {
        static const int total = [] {
            int t = 0;
            for (WalkAction const& a : tc_c_walkActions)
                t += a.weight;
            return t;
        }();
        int pick = int(random() % uint64_t(total));
        WalkAction const* action = forced;
        for (WalkAction const& a : tc_c_walkActions) {
            if (action != nullptr)
                break;
            if (pick < a.weight) {
                action = &a;
                break;
            }
            pick -= a.weight;
        }
        NxCtx::NxContext* owner = screenOwner();
        NxContextId shownType = owner != nullptr ? owner->type() : NxContextId(-1);
        const QSet<QString> before = cardContents();
        // A delete selected on the screen: the next keys may confirm it.
        if (deleteArmed(owner) || (owner == m_mgr->contextConfiguration() && deleteArmed(current())))
            m_deleteAllowed.insert(int(owner->type()));
        if (current() == m_mgr->contextMessages())
            m_deleteAllowed.insert(int(shownType));
        const size_t requestsBefore = m_requests.size();
        const bool quickStartKey = action->released == &K::quickStartTrendKeyReleased;

        if (action->kind == CARD_FULL || action->kind == CARD_ROOM) {
            what = action->name;
            const bool full = action->kind == CARD_FULL;
            NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, full ? WALK_FULL_CARD_FREE : WALK_ROOM_BACK_FREE);
            // Found full at its announcement; its room is found by the next start's judgement.
            if (full) {
                m_mgr->contextDevice()->slotSdcard(true);
                m_mgr->contextDevice()->EndOfSdcardTimerSlot();
            }
        } else if (action->kind == TIME) {
            what = action->name;
            if (!advanceBoard()) {
                failure = "the board's time did not settle";
                return false;
            }
        } else if (action->kind == REMOTE) {
            Remote const& remote = tc_c_walkRemotes[random() % (sizeof tc_c_walkRemotes / sizeof tc_c_walkRemotes[0])];
            const int value = random() % 2 == 0 ? 0 : 2;
            what = std::string("remote ") + std::to_string(int(remote.command)) + "," + std::to_string(value);
            // The command's requests are its kind's, whatever screen is shown.
            shownType = remote.serves;
            QCoreApplication::postEvent(
                m_mgr.get(), new Nx::NxEvent(QStringLiteral("CONTROL_PANEL"), Nx::MODE_CONTROL_PANEL, Nx::NxSubMode(1),
                                             int(remote.command), value, nullptr, Nx::NxTimeSpec()));
        } else if (action->kind == TOUCH) {
            const uint8_t row = uint8_t(random() % 8);
            const uint8_t column = uint8_t(random() % 4);
            what = std::string("touch ") + std::to_string(row) + "," + std::to_string(column);
            emit m_keyboard->objectPressed(row, column);
        } else {
            what = action->name;
            if (action->pressed != nullptr)
                emit(m_keyboard.get()->*action->pressed)();
            emit(m_keyboard.get()->*action->released)();
        }
        settle();

        for (size_t i = requestsBefore; i < m_requests.size(); ++i) {
            const auto& r = m_requests[i];
            // A date reached, or the card found full or failing under a recording, stops it from
            // any screen.
            const bool anywhere = r.second == NxConf::STOP_TYPE_DATE_REACHED ||
                                  r.second == NxConf::STOP_TYPE_MEMORY_FULL || r.second == NxConf::STOP_TYPE_ERROR;
            if (!anywhere && !requestAllowed(r.first, shownType, quickStartKey)) {
                failure = "request " + std::to_string(int(r.first)) + " (stop type " + std::to_string(r.second) +
                          ") asked from context " + std::to_string(int(shownType));
                return false;
            }
        }

        const QSet<QString> after = cardContents();
        for (QString const& gone : before - after) {
            const int kind = kindOfPath(gone);
            const bool allowed = m_deleteAllowed.contains(kind) ||
                                 m_deleteAllowed.contains(int(NxCtx::CONTEXT_CONFIGURATION)) ||
                                 (kind == NxCtx::CONTEXT_TREND && m_deleteAllowed.contains(NxCtx::CONTEXT_MONITOR));
            if (!allowed) {
                failure = "removed without a confirmed delete: " + gone.toStdString();
                return false;
            }
        }
        if (before != after && !(before - after).isEmpty())
            m_deleteAllowed.clear();
        // A delete left unconfirmed on another screen is no longer the user's question.
        if (screenOwner() != owner)
            m_deleteAllowed.clear();

        NxCtx::NxContext* now = current();
        if (now == nullptr) {
            failure = "no context is current";
            return false;
        }
        const NxView::NxDisp::NxDisplayId expected = now->displayId();
        const NxView::NxDisp::NxDisplayId shown = m_window->shownDisplayId();
        if (expected != shown) {
            failure = "shown display " + std::to_string(int(shown)) + " is not the current context's " +
                      std::to_string(int(expected)) + " (context " + std::to_string(int(now->type())) + ")";
            return false;
        }
        return true;
    }

    static std::string testName()
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : std::string();
    }

    void walk(WalkRun const& run)
    {
        ASSERT_NO_FATAL_FAILURE(start());
        std::mt19937_64 random(run.seed);
        std::deque<std::string> trail;
        for (int i = 1; i <= run.steps; ++i) {
            std::string what;
            std::string failure;
            const bool ok = step(random, what, failure);
            trail.push_back(std::to_string(i) + ":" + what + "@" +
                            (current() != nullptr ? std::to_string(int(current()->type())) : std::string("-")));
            if (trail.size() > 40)
                trail.pop_front();
            if (!ok) {
                std::string last;
                for (std::string const& t : trail)
                    last += " " + t;
                ADD_FAILURE() << "key walk, seed " << run.seed << ", step " << i << ": " << failure
                              << "\n  last steps:" << last << "\n  replay: NX_KEYWALK_SEED=" << run.seed
                              << " NX_KEYWALK_STEPS=" << i
                              << " build/tests/test_controler --gtest_filter='KeyWalk/KeyWalkTest.*/0'"
                              << " (this row: " << testName() << ")";
                return;
            }
        }
        // Every schedule page: with room on the card, the start key until the kind waits (a
        // programme in the past is corrected by a press), the card found full meanwhile, its
        // room back, the key again: the stop, ended by the measurement side with 703 listed.
        for (SchedulePage const& page : tc_c_walkSchedules) {
            NxCtx::NxContextRecording* context = page.context(*m_mgr);
            page.init(*m_mgr);
            m_mgr->switchDisplayContext(context, page.mode(), 0, false);
            m_mgr->sendNewDisplay();
            settle();
            const auto waits = [&page] {
                const NxCtx::NxRecordingStatus s =
                    ((*Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()).*page.state)()->status();
                return s == NxCtx::RECORDING_STANDBY || s == NxCtx::RECORDING_IN_PROGRESS;
            };
            std::vector<const char*> tour = {"cardroom"};
            for (int press = 0; press < 3; ++press)
                tour.push_back("soft8?");
            for (const char* name : {"cardfull", "cardroom", "soft8", "time", "time", "time"})
                tour.push_back(name);
            for (std::string name : tour) {
                // A press only while the kind does not wait yet.
                if (name == "soft8?") {
                    if (waits())
                        continue;
                    name = "soft8";
                }
                std::string what;
                std::string failure;
                if (!step(random, what, failure, &walkAction(name.c_str()))) {
                    ADD_FAILURE() << "key walk, seed " << run.seed << ", on schedule page " << int(page.display)
                                  << " after the walk: " << what << ": " << failure;
                    return;
                }
            }
        }
        std::string asked;
        for (auto const& r : m_requests)
            asked += " " + std::to_string(int(r.first));
        std::printf("key walk: seed %" PRIu64 ", %d steps, %d entries on the card, requests:%s\n", run.seed, run.steps,
                    int(cardContents().size()), asked.c_str());
    }

    std::vector<std::pair<NxAcquisitionRequest, int>> m_requests;
    QSet<int> m_deleteAllowed;
};

TEST_P(KeyWalkTest, OnlyTheShownScreenActs)
{
    walk(GetParam());
}

// Row 0 is the walk of the environment (or the bounded one of CI, sized with the regression
// rows to stay near a minute under the sanitizers); the others are the walks
// that once failed, replayed as they were found:
// - seed 1: a transient campaign removed by the harmonic screen's soft key 7 and enter while
//   the transient screens, left by a function key, still had their keys (step 2058).
INSTANTIATE_TEST_SUITE_P(KeyWalk, KeyWalkTest,
                         ::testing::Values(WalkRun{envSeed(151), envSteps(1500)}, WalkRun{1, 2100}));

} // namespace
