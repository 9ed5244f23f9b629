#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconflanguage.h"
#include "Configuration/nxbrandsource.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Recording/nxcontextmonitoroutcome.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxtestroot.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace NxCtx;
using NxView::NxDisp::NxDisplayId;

namespace {

using Slot = void (NxContextMgr::*)();

// One measurement key of the front panel: its two slots.
struct Key {
    const char* name;
    Slot pressed;
    Slot released;
};

const Key tc_c_keys[] = {
    {"alarm", &NxContextMgr::manageAlarmKeyPressed, &NxContextMgr::manageAlarmKeyReleased},
    {"waveform", &NxContextMgr::manageWaveformKeyPressed, &NxContextMgr::manageWaveformKeyReleased},
    {"power", &NxContextMgr::managePowerKeyPressed, &NxContextMgr::managePowerKeyReleased},
    {"energy", &NxContextMgr::manageEnergyKeyPressed, &NxContextMgr::manageEnergyKeyReleased},
    {"trend", &NxContextMgr::manageTrendKeyPressed, &NxContextMgr::manageTrendKeyReleased},
    {"transient", &NxContextMgr::manageTransientKeyPressed, &NxContextMgr::manageTransientKeyReleased},
    {"inrush", &NxContextMgr::manageInrushKeyPressed, &NxContextMgr::manageInrushKeyReleased},
    {"monitoring", &NxContextMgr::manageMonitoringKeyPressed, &NxContextMgr::manageMonitoringKeyReleased},
    {"harmonic", &NxContextMgr::manageHarmonicKeyPressed, &NxContextMgr::manageHarmonicKeyReleased},
};

const Key& key(const char* name)
{
    for (Key const& k : tc_c_keys)
        if (QByteArray(k.name) == name)
            return k;
    throw std::invalid_argument(name);
}

class NxFunctionKeyRouterTest : public ::testing::Test {
protected:
    NxFunctionKeyRouterTest()
    {
        NxConf::NxConfLanguage::setCatalogueDirectory(m_root.makeDir(QStringLiteral("/opt/languages")));
        Nx::NxLocatorMt<NxContextStateMachines>::provide(std::make_unique<NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        m_mgr = std::make_unique<NxContextMgr>(QCoreApplication::instance(), nullptr, nullptr);
        QObject::connect(m_mgr.get(), &NxContextMgr::newDisplay, [this](NxDisplayId d) { displays.push_back(d); });
    }
    ~NxFunctionKeyRouterTest() override
    {
        m_mgr.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        NxConf::NxConfLanguage::setCatalogueDirectory(QString());
        NxConf::NxBrandSource::set({});
    }

    void tap(Key const& k)
    {
        (m_mgr.get()->*k.pressed)();
        (m_mgr.get()->*k.released)();
    }

    // The context shown, the display it asked for and the depth of the history.
    struct Reached {
        NxContextId context;
        int display;
        int subMode;
        int history;
    };
    Reached reached() const
    {
        NxContextHistoryItem* item = m_mgr->getCurrentHistoryItem();
        return {item ? item->getContext()->type() : NxContextId(-1), displays.empty() ? -1 : int(displays.back()),
                item ? item->getSubMode().toInt() : -1, m_mgr->historySize()};
    }

    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxContextMgr> m_mgr;
    std::vector<NxDisplayId> displays;
};

// Where each key leads from the home screen: the context, its display and sub-mode, and the
// history home -> context.
TEST_F(NxFunctionKeyRouterTest, EveryMeasurementKeyFromHome)
{
    struct Case {
        const char* key;
        NxContextId context;
        int display;
        int subMode;
    };
    // Each function opens on its own first screen; the monitoring key on the list of sessions.
    const Case cases[] = {
        {"alarm", CONTEXT_ALARM, 2, 1},        {"waveform", CONTEXT_WAVEFORM, 92, 0},
        {"power", CONTEXT_POWER, 78, 1},       {"energy", CONTEXT_ENERGY, 50, 1},
        {"trend", CONTEXT_TREND, 88, 1},       {"transient", CONTEXT_TRANSIENT, 82, 1},
        {"inrush", CONTEXT_INRUSH, 55, 2},     {"monitoring", CONTEXT_MONITOR, 73, 2},
        {"harmonic", CONTEXT_HARMONIC, 51, 1},
    };
    for (Case const& c : cases) {
        m_mgr->manageHomeKeyPressed();
        m_mgr->manageHomeKeyReleased();
        ASSERT_EQ(reached().context, CONTEXT_HOME);
        displays.clear();
        tap(key(c.key));
        const Reached r = reached();
        EXPECT_EQ(r.context, c.context) << c.key;
        EXPECT_EQ(r.history, 2) << c.key;
        EXPECT_EQ(displays.size(), 1u) << c.key;
        EXPECT_EQ(r.display, c.display) << c.key;
        EXPECT_EQ(r.subMode, c.subMode) << c.key;
    }
}

// A key leads from any other screen as from home: the history is cut back to home first.
TEST_F(NxFunctionKeyRouterTest, FromAnotherFunctionTheHistoryRestartsAtHome)
{
    for (Key const& from : tc_c_keys)
        for (Key const& to : tc_c_keys) {
            if (&from == &to)
                continue;
            m_mgr->manageHomeKeyPressed();
            m_mgr->manageHomeKeyReleased();
            tap(from);
            const NxContextId left = reached().context;
            tap(to);
            const Reached r = reached();
            EXPECT_NE(r.context, left) << from.name << " -> " << to.name;
            EXPECT_EQ(r.history, 2) << from.name << " -> " << to.name;
        }
}

// The key of the function shown does nothing: no new display, the sub-mode kept. The
// monitoring key is also inert on the outcome and the three sub-recording screens.
TEST_F(NxFunctionKeyRouterTest, TheKeyOfTheFunctionShownIsInert)
{
    for (Key const& k : tc_c_keys) {
        m_mgr->manageHomeKeyPressed();
        m_mgr->manageHomeKeyReleased();
        tap(k);
        const Reached before = reached();
        displays.clear();
        tap(k);
        const Reached after = reached();
        EXPECT_TRUE(displays.empty()) << k.name;
        EXPECT_EQ(after.context, before.context) << k.name;
        EXPECT_EQ(after.subMode, before.subMode) << k.name;
        EXPECT_EQ(after.history, before.history) << k.name;
    }
}

// The monitoring key leaves the outcome screen of a session alone, as it does its own list.
TEST_F(NxFunctionKeyRouterTest, MonitoringKeyIsInertOnTheOutcome)
{
    tap(key("monitoring"));
    m_mgr->switchDisplayContext(m_mgr->contextMonitorOutcome(), QVariant(), 0, false);
    ASSERT_EQ(reached().context, CONTEXT_MONITOR_OUTCOME);
    const Reached before = reached();
    displays.clear();
    tap(key("monitoring"));
    EXPECT_TRUE(displays.empty());
    EXPECT_EQ(reached().context, CONTEXT_MONITOR_OUTCOME);
    EXPECT_EQ(reached().history, before.history);
    // Any other key still leaves it, through home.
    tap(key("power"));
    EXPECT_EQ(reached().context, CONTEXT_POWER);
    EXPECT_EQ(reached().history, 2);
}

} // namespace
