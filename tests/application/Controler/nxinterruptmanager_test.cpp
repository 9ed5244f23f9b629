#include "Common/nxevent.h"
#include "Controler/nxinterruptkeyscan.h"
#include "Controler/nxinterruptmanager.h"
#include "nxsimevents.h"
#include "nxsimfpga.h"
#include "nxsocmanager.h"
#include "nxtestroot.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "nxtestwait.h"

#include <atomic>

namespace {

using Action = NxInterruptKeyScan::KeyAction;
constexpr QEvent::Type P = QEvent::KeyPress;
constexpr QEvent::Type R = QEvent::KeyRelease;
constexpr uint32_t bit(int n)
{
    return uint32_t(1) << n;
}

struct Read {
    uint32_t value;
    int64_t atMs;
    std::vector<Action> expected;
};

void play(NxKeyboard::NxKeyboardMapping const* table, uint32_t atStart, std::vector<Read> const& reads)
{
    NxInterruptKeyScan scan(table);
    scan.setInitialState(atStart);
    for (size_t i = 0; i < reads.size(); ++i)
        EXPECT_EQ(scan.scan(reads[i].value, reads[i].atMs), reads[i].expected) << "read " << i;
}

TEST(NxInterruptKeyScan, StandardPressAndRelease)
{
    play(NxKeyboard::to_g_keyboardMappingStandard, 0,
         {{bit(23), 0, {{P, Qt::Key_Left}}}, {0, 100, {{R, Qt::Key_Left}}}, {0, 200, {}}});
}

TEST(NxInterruptKeyScan, TwoKeysInTableOrder)
{
    // Bit 4 (Key_1) is entry 0, bit 26 (Key_Q) entry 11: table order, not bit order.
    play(NxKeyboard::to_g_keyboardMappingStandard, 0,
         {{bit(26) | bit(4), 0, {{P, Qt::Key_1}, {P, Qt::Key_Q}}}, {0, 50, {{R, Qt::Key_1}, {R, Qt::Key_Q}}}});
}

TEST(NxInterruptKeyScan, BlindShortAndLongPress)
{
    const auto* blind = NxKeyboard::to_g_keyboardMappingBlind;
    // Released after 300 ms: both events come at the release.
    play(blind, 0, {{bit(25), 0, {}}, {0, 300, {{P, Qt::Key_C}, {R, Qt::Key_C}}}});
    // Released after 1.6 s with no read meanwhile (the idle one comes 5 s after the press):
    // still the short key; held to that read, the long one.
    play(blind, 0, {{bit(25), 0, {}}, {0, 1600, {{P, Qt::Key_C}, {R, Qt::Key_C}}}});
    play(blind, 0, {{bit(25), 0, {}}, {bit(25), 5000, {{P, Qt::Key_Z}, {R, Qt::Key_Z}}}, {0, 5200, {}}});
    // Held: nothing at 1000 ms exactly, the long key after, nothing at the release.
    play(blind, 0,
         {{bit(25), 0, {}}, {bit(25), 1000, {}}, {bit(25), 1001, {{P, Qt::Key_Z}, {R, Qt::Key_Z}}}, {0, 1500, {}}});
    // The standard table has no long key: a held key gives nothing more.
    play(NxKeyboard::to_g_keyboardMappingStandard, 0,
         {{bit(25), 0, {{P, Qt::Key_F2}}}, {bit(25), 5000, {}}, {0, 5100, {{R, Qt::Key_F2}}}});
}

TEST(NxInterruptKeyScan, WallPlugMaskedAtStartKeysHeldAtStartAreNew)
{
    play(NxKeyboard::to_g_keyboardMappingStandard, bit(30) | bit(23),
         {{bit(30) | bit(23), 0, {{P, Qt::Key_Left}}},
          {bit(23), 10, {{R, Qt::Key_F34}}},
          {bit(30) | bit(23), 20, {{P, Qt::Key_F34}}}});
}

// The receiver of the poller's events, in the GUI thread.
class Recorder : public QObject {
public:
    std::vector<Action> keys;
    int sensorEvents = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(e);
            EXPECT_FALSE(k->isAutoRepeat());
            EXPECT_EQ(k->modifiers(), Qt::NoModifier);
            keys.push_back({e->type(), k->key()});
            return true;
        }
        if (e->type() == Nx::NxEvent::TYPE) {
            auto* n = static_cast<Nx::NxEvent*>(e);
            EXPECT_EQ(n->name(), "SENSOR_IRQ");
            EXPECT_EQ(n->mode(), Nx::MODE_SENSORS);
            ++sensorEvents;
            return true;
        }
        return QObject::event(e);
    }
};

class NxInterruptManagerTest : public NxTest::InstrumentRootTest {};

TEST_F(NxInterruptManagerTest, SimulatedBoardKeysSensorsAndHpsFailure)
{
    NxSim::Fpga* fpga = NxSim::Fpga::current();
    ASSERT_NE(fpga, nullptr);
    fpga->setCharger(true); // plugged at start: no event for it
    Recorder context;
    Recorder keyboard;
    std::atomic_int hps{0};
    NxInterruptManager::Options options;
    options.model = 0x6103;
    options.hpsFailure = [&] { ++hps; };
    {
        NxInterruptManager poller(&context, &keyboard, options);
        fpga->setKey(23, true);
        ASSERT_TRUE(NxTest::waitFor([&] { return keyboard.keys.size() == 1; }));
        fpga->setKey(23, false);
        ASSERT_TRUE(NxTest::waitFor([&] { return keyboard.keys.size() == 2; }));
        EXPECT_EQ(keyboard.keys, (std::vector<Action>{{P, Qt::Key_Left}, {R, Qt::Key_Left}}));

        fpga->setSensorWord(0, 0x00B003F0);
        NxSim::Events::signal(::EVENT_SENSORS);
        EXPECT_TRUE(NxTest::waitFor([&] { return context.sensorEvents >= 1; }));
        NxSim::Events::signal(::EVENT_HPS_FAILURE);
        EXPECT_TRUE(NxTest::waitFor([&] { return hps.load() >= 1; }));
    }
    // Gone: stopped and joined, nothing more arrives.
    const size_t seen = keyboard.keys.size();
    fpga->setKey(4, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(keyboard.keys.size(), seen);
    EXPECT_EQ(NxKeyboard::po_g_keyboardMapping, NxKeyboard::to_g_keyboardMappingStandard);
}

TEST_F(NxInterruptManagerTest, SmallestModelUsesItsTableAndUnreadableRegisterPostsNothing)
{
    Recorder keyboard;
    NxInterruptManager::Options options;
    options.model = 0x6101;
    options.readKeys = [](uint32_t*) { return -1; };
    NxInterruptManager poller(nullptr, &keyboard, options);
    EXPECT_EQ(NxKeyboard::po_g_keyboardMapping, NxKeyboard::to_g_keyboardMappingBlind);
    NxSim::Fpga::current()->setKey(25, true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(keyboard.keys.empty());
}

} // namespace
