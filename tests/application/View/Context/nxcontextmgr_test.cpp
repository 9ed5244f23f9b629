#include "../Configuration/nxtestprofile.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconflanguage.h"
#include "Configuration/nxbrandsource.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Device/nxcontextfpga.h"
#include "Context/Network/nxcontextnetworkethernet.h"
#include "Context/Network/nxcontextnetworkwap.h"
#include "Context/Network/nxcontextnetworkwifi.h"
#include "Context/Profile/nxcontextprofile.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextalarmrecording.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextinrushrecording.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontextmonitoroutcome.h"
#include "Context/Recording/nxcontextmonitorrecording.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttransientrecording.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/Recording/nxcontexttrendrecording.h"
#include "Context/Screen/nxcontextenergy.h"
#include "Context/Screen/nxcontextenergycount.h"
#include "Context/Screen/nxcontextharmonic.h"
#include "Context/Screen/nxcontexthelp.h"
#include "Context/Screen/nxcontexthome.h"
#include "Context/Screen/nxcontextmessages.h"
#include "Context/Screen/nxcontextphoto.h"
#include "Context/Screen/nxcontextpower.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "Context/Screen/nxscreenshotmanager.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "Context/nxcontextnavigable.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/nxmenu.h"
#include "View/nxuidaycolors.h"
#include "View/nxuidayicons.h"
#include "nxtestcontexts.h"
#include "nxtestroot.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace NxCtx;
using NxTest::CountingContext;
using NxView::NxDisp::NxDisplayId;

namespace {

enum StepMode { STEP_ONE = 1, STEP_TWO = 2 };

QVariant mode(StepMode m)
{
    return QVariant::fromValue(m);
}

// Exposes how many receivers a keyboard signal has.
class InspectableKeyboard : public NxKeyboard::NxKeyboardMgr {
public:
    InspectableKeyboard() : NxKeyboardMgr(nullptr) {}
    int receiversOf(const char* signal) const { return receivers(signal); }
};

class NxContextMgrTest : public ::testing::Test {
protected:
    NxContextMgrTest()
    {
        m_languages = m_root.makeDir(QStringLiteral("/opt/languages"));
        NxConf::NxConfLanguage::setCatalogueDirectory(m_languages);
        Nx::NxLocatorMt<NxContextStateMachines>::provide(std::make_unique<NxContextStateMachines>());
        // The waveform context reads the wiring when it is built.
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    }
    ~NxContextMgrTest() override
    {
        m_mgr.reset();
        // While the application and the instrument root still exist.
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        NxConf::NxConfLanguage::setCatalogueDirectory(QString());
        NxConf::NxBrandSource::set({});
    }

    void makeManager(NxKeyboard::NxKeyboardMgr* keyboard = nullptr)
    {
        m_mgr = std::make_unique<NxContextMgr>(QCoreApplication::instance(), keyboard, nullptr);
        QObject::connect(m_mgr.get(), &NxContextMgr::newDisplay, [this](NxDisplayId d) { displays.push_back(d); });
        QObject::connect(m_mgr.get(), &NxContextMgr::newDisplayContextActivated,
                         [this](NxContextId t) { activated.push_back(t); });
    }

    // Writes a catalogue translating "Start" in context "NxTest" to the given text.
    bool makeCatalogue(QString const& code, QString const& translation)
    {
        const QString lrelease = QStandardPaths::findExecutable(QStringLiteral("lrelease"));
        if (lrelease.isEmpty())
            return false;
        const QString ts = m_root.root() + QStringLiteral("/nx_") + code + QStringLiteral(".ts");
        QFile f(ts);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                               "<TS version=\"2.1\" language=\"%1\"><context><name>NxTest</name>"
                               "<message><source>Start</source><translation>%2</translation></message>"
                               "</context></TS>\n")
                    .arg(code, translation)
                    .toUtf8());
        f.close();
        const QString qm = m_languages + QStringLiteral("/nx_") + code + QStringLiteral(".qm");
        return QProcess::execute(lrelease, {QStringLiteral("-silent"), ts, QStringLiteral("-qm"), qm}) == 0 &&
               QFile::exists(qm);
    }

    NxTest::InstrumentRoot m_root;
    QString m_languages;
    std::unique_ptr<NxContextMgr> m_mgr;
    std::vector<NxDisplayId> displays;
    std::vector<NxContextId> activated;
};

} // namespace

Q_DECLARE_METATYPE(StepMode)

TEST_F(NxContextMgrTest, StartsOnWaveformAboveHome)
{
    makeManager();
    EXPECT_EQ(m_mgr->historySize(), 2);
    ASSERT_NE(m_mgr->getCurrentHistoryItem(), nullptr);
    EXPECT_EQ(m_mgr->getCurrentHistoryItem()->getContext(), m_mgr->contextWaveform());
    EXPECT_FALSE(m_mgr->getCurrentHistoryItem()->getSubMode().isValid());
    ASSERT_NE(m_mgr->getPreviousHistoryContext(), nullptr);
    EXPECT_EQ(m_mgr->getPreviousHistoryContext()->getContext(), m_mgr->contextHome());
    EXPECT_EQ(m_mgr->previousDisplayHelpId(), NxView::NxDisp::DISPLAY_WAVEFORM);
    EXPECT_EQ(m_mgr->contextUnderMessage(), m_mgr->contextWaveform());
    EXPECT_TRUE(displays.empty());
    EXPECT_EQ(m_mgr->trendPollTimer()->interval(), 1000);
    EXPECT_EQ(m_mgr->transientPollTimer()->interval(), 1000);
    EXPECT_FALSE(m_mgr->trendPollTimer()->isActive());
}

TEST_F(NxContextMgrTest, EveryContextHasItsTypeAndScreen)
{
    makeManager();
    struct Row {
        NxContext* context;
        NxContextId type;
        int display; // -1: chosen by the sub-mode
    };
    const Row rows[] = {
        {m_mgr->contextHome(), CONTEXT_HOME, 53},
        {m_mgr->contextHelp(), CONTEXT_HELP, 52},
        {m_mgr->contextWaveform(), CONTEXT_WAVEFORM, -1},
        {m_mgr->contextHarmonic(), CONTEXT_HARMONIC, 51},
        {m_mgr->contextPower(), CONTEXT_POWER, -1},
        {m_mgr->contextEnergy(), CONTEXT_ENERGY, 50},
        {m_mgr->contextTrend(), CONTEXT_TREND, -1},
        {m_mgr->contextAlarm(), CONTEXT_ALARM, -1},
        {m_mgr->contextTransient(), CONTEXT_TRANSIENT, -1},
        {m_mgr->contextInrush(), CONTEXT_INRUSH, -1},
        {m_mgr->contextMonitor(), CONTEXT_MONITOR, -1},
        {m_mgr->contextMonitorOutcome(), CONTEXT_MONITOR_OUTCOME, -1},
        {m_mgr->contextPhoto(), CONTEXT_PHOTO, -1},
        {m_mgr->contextConfiguration(), CONTEXT_CONFIGURATION, -1},
        {m_mgr->contextMessages(), CONTEXT_MESSAGES, 59},
        {m_mgr->contextTrendRecording(), CONTEXT_TREND_RECORDING, 94},
        {m_mgr->contextAlarmRecording(), CONTEXT_ALARM_RECORDING, 94},
        {m_mgr->contextTransientRecording(), CONTEXT_TRANSIENT_RECORDING, 94},
        {m_mgr->contextInrushRecording(), CONTEXT_INRUSH_RECORDING, 94},
        {m_mgr->contextMonitorRecording(), CONTEXT_MONITOR_RECORDING, 94},
        {m_mgr->contextEnergyCount(), CONTEXT_ENERGY_COUNT, 94},
        {m_mgr->contextEthernet(), CONTEXT_ETHERNET, 94},
        {m_mgr->contextWap(), CONTEXT_WAP, 94},
        {m_mgr->contextWifi(), CONTEXT_WIFI, 94},
        {m_mgr->contextProfile(), CONTEXT_PROFILE, 94},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(int(r.type));
        ASSERT_NE(r.context, nullptr);
        EXPECT_EQ(r.context->type(), r.type);
        EXPECT_EQ(r.context->contextMgr(), m_mgr.get());
        if (r.display >= 0) {
            EXPECT_EQ(int(r.context->displayId()), r.display);
        }
    }
    EXPECT_NE(m_mgr->contextDevice(), nullptr);
    ASSERT_NE(m_mgr->contextFpga(), nullptr);
    EXPECT_EQ(m_mgr->contextFpga()->contextMgr(), m_mgr.get());

    // Serving a monitoring campaign changes the type of the alarm, trend and transient screens.
    m_mgr->contextAlarm()->setRecordingPath(QStringLiteral("Monitoring/M1/Alarm"));
    m_mgr->contextTrend()->setRecordingPath(QStringLiteral("Monitoring/M1/Trend"));
    m_mgr->contextTransient()->setRecordingPath(QStringLiteral("Monitoring/M1/Transient"));
    EXPECT_EQ(m_mgr->contextAlarm()->type(), CONTEXT_MONITOR_ALARM);
    EXPECT_EQ(m_mgr->contextTrend()->type(), CONTEXT_MONITOR_TREND);
    EXPECT_EQ(m_mgr->contextTransient()->type(), CONTEXT_MONITOR_TRANSIENT);
}

TEST_F(NxContextMgrTest, AppendReplacesGoesBackOrAppends)
{
    makeManager();
    CountingContext a(m_mgr.get());
    EXPECT_TRUE(m_mgr->appendToHistory(&a, mode(STEP_ONE), 0, false));
    EXPECT_EQ(m_mgr->historySize(), 3);
    // Same context and sub-mode: the step is replaced.
    EXPECT_TRUE(m_mgr->appendToHistory(&a, mode(STEP_ONE), 5, false));
    EXPECT_EQ(m_mgr->historySize(), 3);
    EXPECT_EQ(m_mgr->getCurrentHistoryItem()->getSubMenu(), 5);
    // Another sub-mode is a new step.
    EXPECT_TRUE(m_mgr->appendToHistory(&a, mode(STEP_TWO), 0, false));
    EXPECT_EQ(m_mgr->historySize(), 4);
    // The previous step again: back one step.
    EXPECT_FALSE(m_mgr->appendToHistory(&a, mode(STEP_ONE), 0, false));
    EXPECT_EQ(m_mgr->historySize(), 3);
    EXPECT_EQ(m_mgr->getCurrentHistoryItem()->getSubMode(), mode(STEP_ONE));
    EXPECT_EQ(m_mgr->getCurrentHistoryItem()->getSubMenu(), 5);
    // The waveform step (no sub-mode) matches whatever the new item carries.
    EXPECT_FALSE(m_mgr->appendToHistory(m_mgr->contextWaveform(), mode(STEP_TWO), 0, false));
    EXPECT_EQ(m_mgr->historySize(), 2);
    EXPECT_EQ(m_mgr->getCurrentHistoryItem()->getContext(), m_mgr->contextWaveform());
}

TEST_F(NxContextMgrTest, ComparedSubMenuMakesANewStep)
{
    makeManager();
    CountingContext a(m_mgr.get());
    m_mgr->appendToHistory(&a, mode(STEP_ONE), 1, false);
    EXPECT_TRUE(m_mgr->appendToHistory(&a, mode(STEP_ONE), 2, true));
    EXPECT_EQ(m_mgr->historySize(), 4);
    EXPECT_EQ(m_mgr->getCurrentHistoryItem()->getSubMenu(), 2);
    EXPECT_TRUE(m_mgr->appendToHistory(&a, mode(STEP_ONE), 2, true));
    EXPECT_EQ(m_mgr->historySize(), 4);
}

// A screen context keeping its own sub-mode, as the recording and measurement contexts do.
class NavigableContext : public CountingContext, public NxContextNavigable<StepMode> {
public:
    explicit NavigableContext(NxContextMgr* manager) : CountingContext(manager), NxContextNavigable<StepMode>(STEP_ONE) {}
};

TEST_F(NxContextMgrTest, NavigableSubModeIsMirroredIntoTheCurrentStep)
{
    makeManager();
    NavigableContext a(m_mgr.get());
    m_mgr->appendToHistory(&a, mode(STEP_ONE), 0, false);
    a.setCurrentContextSubMode(m_mgr.get(), STEP_TWO);
    EXPECT_EQ(a.subMode(), STEP_TWO);
    EXPECT_EQ(m_mgr->getCurrentHistoryItem()->getSubMode(), mode(STEP_TWO));
    StepMode read = STEP_ONE;
    EXPECT_TRUE(a.historySubModeOf(m_mgr.get(), read));
    EXPECT_EQ(read, STEP_TWO);
    // Without a manager only the context's own copy changes.
    a.setCurrentContextSubMode(nullptr, STEP_ONE);
    EXPECT_EQ(a.subMode(), STEP_ONE);
    EXPECT_EQ(m_mgr->getCurrentHistoryItem()->getSubMode(), mode(STEP_TWO));
    // Another context's step is neither written nor read.
    CountingContext other(m_mgr.get());
    m_mgr->appendToHistory(&other, mode(STEP_ONE), 0, false);
    a.setCurrentContextSubMode(m_mgr.get(), STEP_TWO);
    EXPECT_EQ(a.subMode(), STEP_TWO);
    EXPECT_EQ(m_mgr->getCurrentHistoryItem()->getSubMode(), mode(STEP_ONE));
    read = STEP_ONE;
    EXPECT_FALSE(a.historySubModeOf(m_mgr.get(), read));
    m_mgr->clearHistory();
}

TEST_F(NxContextMgrTest, ClearHistoryUntil)
{
    makeManager();
    m_mgr->clearHistory();
    EXPECT_EQ(m_mgr->historySize(), 0);
    EXPECT_EQ(m_mgr->getCurrentHistoryItem(), nullptr);
    EXPECT_EQ(m_mgr->getPreviousHistoryContext(), nullptr);

    m_mgr->appendToHistory(m_mgr->contextHome(), QVariant(), 0, false);
    m_mgr->appendToHistory(m_mgr->contextAlarm(), mode(STEP_ONE), 0, false);
    m_mgr->appendToHistory(m_mgr->contextConfiguration(), QVariant(), 0, false);
    m_mgr->clearHistoryUntil(m_mgr->contextHome(), QVariant());
    EXPECT_EQ(m_mgr->historySize(), 1);
    EXPECT_EQ(m_mgr->getCurrentHistoryItem()->getContext(), m_mgr->contextHome());

    m_mgr->appendToHistory(m_mgr->contextAlarm(), mode(STEP_ONE), 0, false);
    m_mgr->appendToHistory(m_mgr->contextConfiguration(), QVariant(), 0, false);
    // The alarm step has another sub-mode: it does not stop the clearing.
    m_mgr->clearHistoryUntil(m_mgr->contextAlarm(), mode(STEP_TWO));
    EXPECT_EQ(m_mgr->historySize(), 0);

    m_mgr->appendToHistory(m_mgr->contextAlarm(), mode(STEP_ONE), 0, false);
    m_mgr->appendToHistory(m_mgr->contextConfiguration(), QVariant(), 0, false);
    m_mgr->clearHistoryUntil(m_mgr->contextAlarm(), mode(STEP_ONE));
    EXPECT_EQ(m_mgr->historySize(), 1);
    m_mgr->clearHistoryUntil(m_mgr->contextHome(), QVariant());
    EXPECT_EQ(m_mgr->historySize(), 0);
}

TEST_F(NxContextMgrTest, ALeftContextIsDeactivatedOnceWhateverPathLeftIt)
{
    makeManager();
    CountingContext valid(m_mgr.get(), true);
    CountingContext plain(m_mgr.get(), false);
    // Steps appended without being shown activate nothing, and dropping them deactivates nothing.
    m_mgr->appendToHistory(&valid, QVariant(), 0, false);
    m_mgr->removeFromHistory();
    EXPECT_EQ(valid.deactivations, 0);

    // Three steps of one context, then the home step gone back to by clearing: the context
    // goes once, flag or no flag, when its last step goes.
    m_mgr->switchDisplayContext(&plain, mode(STEP_ONE), 0, false);
    m_mgr->switchDisplayContext(&plain, mode(STEP_TWO), 0, false);
    m_mgr->appendToHistory(&plain, QVariant(), 0, true);
    EXPECT_EQ(plain.activations, 1);
    m_mgr->clearHistoryUntil(m_mgr->contextHome(), QVariant());
    EXPECT_EQ(plain.deactivations, 1);
    // The next screen does not deactivate the step left below it (home was never shown).
    m_mgr->switchDisplayContext(&valid, mode(STEP_ONE), 0, false);
    EXPECT_EQ(valid.activations, 1);
    EXPECT_EQ(plain.deactivations, 1);
    // A function key's path: cleared to home, then another screen.
    m_mgr->clearHistoryUntil(m_mgr->contextHome(), QVariant());
    m_mgr->switchDisplayContext(&plain, mode(STEP_ONE), 0, false);
    EXPECT_EQ(valid.deactivations, 1);
    EXPECT_EQ(plain.activations, 2);
    // The manager going away leaves the shown screen too.
    m_mgr.reset();
    EXPECT_EQ(plain.deactivations, 2);
    EXPECT_EQ(valid.deactivations, 1);
}

TEST_F(NxContextMgrTest, SwitchingActivatesAnnouncesAndRemembers)
{
    makeManager();
    CountingContext x(m_mgr.get(), false);
    m_mgr->switchDisplayContext(&x, mode(STEP_ONE), 0, false);
    EXPECT_EQ(x.activations, 1);
    EXPECT_EQ(m_mgr->historySize(), 3);
    ASSERT_EQ(displays.size(), 1u);
    EXPECT_EQ(displays.back(), NxView::NxDisp::DISPLAY_NONE);
    ASSERT_EQ(activated.size(), 1u);
    EXPECT_EQ(activated.back(), CONTEXT_HOME);

    // The current context again stays active (it is not left): same sub-mode replaces.
    m_mgr->switchDisplayContext(&x, mode(STEP_ONE), 0, false);
    EXPECT_EQ(x.deactivations, 0);
    EXPECT_EQ(x.activations, 1);
    EXPECT_EQ(m_mgr->historySize(), 3);
    // Another sub-mode is appended; the step before it again goes back.
    m_mgr->switchDisplayContext(&x, mode(STEP_TWO), 0, false);
    EXPECT_EQ(m_mgr->historySize(), 4);
    m_mgr->switchDisplayContext(&x, mode(STEP_ONE), 0, false);
    EXPECT_EQ(m_mgr->historySize(), 3);
    EXPECT_EQ(x.activations, 1);
    EXPECT_EQ(x.deactivations, 0);
    EXPECT_EQ(displays.size(), 4u);
    EXPECT_FALSE(m_mgr->pendingRescan(NxContextMgr::RESCAN_PHOTO));

    // Back: the waveform screen is current and announced again; the context left, once.
    m_mgr->previousDisplayContext();
    EXPECT_EQ(x.deactivations, 1);
    EXPECT_EQ(m_mgr->historySize(), 2);
    EXPECT_EQ(m_mgr->getCurrentHistoryItem()->getContext(), m_mgr->contextWaveform());
    EXPECT_EQ(displays.back(), NxView::NxDisp::DISPLAY_WAVEFORM);
    EXPECT_EQ(activated.back(), CONTEXT_WAVEFORM);
    EXPECT_TRUE(m_mgr->pendingRescan(NxContextMgr::RESCAN_PHOTO));
}

TEST_F(NxContextMgrTest, BackWithinOneContextShowsItsStepAfresh)
{
    makeManager();
    CountingContext x(m_mgr.get(), true);
    m_mgr->switchDisplayContext(&x, mode(STEP_ONE), 0, false);
    m_mgr->switchDisplayContext(&x, mode(STEP_TWO), 0, false);
    m_mgr->previousDisplayContext();
    // Deactivated and activated again: the step below is its own.
    EXPECT_EQ(x.deactivations, 1);
    EXPECT_EQ(x.activations, 2);
    StepMode step = STEP_TWO;
    EXPECT_TRUE(m_mgr->currentSubMode(&x, step));
    EXPECT_EQ(step, STEP_ONE);
}

TEST_F(NxContextMgrTest, ASubModeIsReadOnlyFromTheContextsOwnTypedStep)
{
    makeManager();
    CountingContext x(m_mgr.get(), true);
    CountingContext y(m_mgr.get(), true);
    m_mgr->switchDisplayContext(&x, mode(STEP_TWO), 0, false);
    StepMode step = STEP_ONE;
    // Another context never reads the step; nor does a value of another type, integers included.
    EXPECT_FALSE(m_mgr->currentSubMode(&y, step));
    int number = 0;
    EXPECT_FALSE(m_mgr->currentSubMode(&x, number));
    EXPECT_TRUE(m_mgr->currentSubMode(&x, step));
    EXPECT_EQ(step, STEP_TWO);
    m_mgr->switchDisplayContext(&x, QVariant(2), 0, false);
    step = STEP_ONE;
    EXPECT_FALSE(m_mgr->currentSubMode(&x, step));
    EXPECT_EQ(step, STEP_ONE);
}

TEST_F(NxContextMgrTest, MeasurementScreensShareTheFilterMode)
{
    InspectableKeyboard keyboard;
    makeManager(&keyboard);
    // Three phases, five wires: down from "3U" picks "4V".
    m_mgr->contextWaveform()->activate();
    emit keyboard.downKeyReleased();
    m_mgr->switchDisplayContext(m_mgr->contextPower(), QVariant(), 0, false);
    EXPECT_EQ(m_mgr->filterMode(), Nx::FILTER_4V);
    EXPECT_EQ(displays.back(), NxView::NxDisp::DISPLAY_POWER);
}

TEST_F(NxContextMgrTest, NewScreenReleasesTheKeys)
{
    NxKeyboard::NxKeyboardMgr keyboard(nullptr);
    makeManager(&keyboard);
    EXPECT_FALSE(keyboard.locked());
    m_mgr->sendNewDisplay();
    EXPECT_TRUE(keyboard.locked());
    EXPECT_EQ(displays.back(), NxView::NxDisp::DISPLAY_WAVEFORM);
    // Already released: stays locked, the screen is still announced.
    m_mgr->sendNewDisplay();
    EXPECT_TRUE(keyboard.locked());
    EXPECT_EQ(displays.size(), 2u);

    m_mgr->clearHistory();
    m_mgr->sendNewDisplay();
    EXPECT_EQ(displays.size(), 2u);
}

TEST_F(NxContextMgrTest, MissingCatalogueStillRebuildsTheScreen)
{
    makeManager();
    m_mgr->manageLanguageChange(QStringLiteral("xx-XX"), 3);
    EXPECT_EQ(QCoreApplication::translate("NxTest", "Start"), QStringLiteral("Start"));
    ASSERT_EQ(displays.size(), 1u);
    EXPECT_EQ(displays.back(), NxView::NxDisp::DISPLAY_WAVEFORM);
}

TEST_F(NxContextMgrTest, CatalogueIsLoadedAndReplaced)
{
    if (!makeCatalogue(QStringLiteral("fr-FR"), QStringLiteral("Démarrer")) ||
        !makeCatalogue(QStringLiteral("de"), QStringLiteral("Starten")))
        GTEST_SKIP() << "lrelease is not installed";
    makeManager();
    m_mgr->manageLanguageChange(QStringLiteral("fr-FR"), 0);
    EXPECT_EQ(QCoreApplication::translate("NxTest", "Start"), QStringLiteral("Démarrer"));
    m_mgr->manageLanguageChange(QStringLiteral("de"), 0);
    EXPECT_EQ(QCoreApplication::translate("NxTest", "Start"), QStringLiteral("Starten"));
    m_mgr->manageLanguageChange(QStringLiteral("xx"), 0);
    EXPECT_EQ(QCoreApplication::translate("NxTest", "Start"), QStringLiteral("Start"));
    EXPECT_EQ(displays.size(), 3u);
}

TEST_F(NxContextMgrTest, StartOtherContexts)
{
    const bool catalogues = makeCatalogue(QStringLiteral("de"), QStringLiteral("Starten")) &&
                            makeCatalogue(QStringLiteral("en-GB"), QStringLiteral("Begin"));
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    InspectableKeyboard keyboard;
    makeManager(&keyboard);
    Nx::NxLocator<NxView::NxUiColors>::provide(std::make_unique<NxView::NxUiDayColors>());
    Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiDayIcons>());
    NxView::NxMTab::NxMenu menu(nullptr);
    menu.resize(800, 41);
    m_mgr->associateNxMenu(&menu);

    m_mgr->startOtherContexts();

    {
        auto sm = Nx::NxLocatorMt<NxContextStateMachines>::get();
        for (NxRecordingState* s :
             {sm->trendState(), sm->alarmState(), sm->inrushState(), sm->transientState(), sm->monitorState()})
            EXPECT_EQ(s->status(), RECORDING_IDLE);
        EXPECT_EQ(sm->energyState()->status(), COUNTING_IDLE);
    }
    EXPECT_TRUE(m_mgr->contextFpga()->isActivated());
    ASSERT_FALSE(activated.empty());
    EXPECT_EQ(activated.front(), CONTEXT_WAVEFORM);
    // The language is applied once, which announces the screen again.
    ASSERT_EQ(displays.size(), 1u);
    if (catalogues) {
        EXPECT_EQ(QCoreApplication::translate("NxTest", "Start"), QStringLiteral("Begin"));
    }

    for (const char* signal : {SIGNAL(setupKeyPressed()),
                               SIGNAL(setupKeyReleased()),
                               SIGNAL(photoKeyPressed()),
                               SIGNAL(photoKeyFromHeaderPressed()),
                               SIGNAL(helpKeyPressed()),
                               SIGNAL(helpKeyReleased()),
                               SIGNAL(alarmKeyPressed()),
                               SIGNAL(alarmKeyReleased()),
                               SIGNAL(waveformKeyPressed()),
                               SIGNAL(waveformKeyReleased()),
                               SIGNAL(powerKeyPressed()),
                               SIGNAL(powerKeyReleased()),
                               SIGNAL(energyKeyPressed()),
                               SIGNAL(energyKeyReleased()),
                               SIGNAL(trendKeyPressed()),
                               SIGNAL(trendKeyReleased()),
                               SIGNAL(transientKeyPressed()),
                               SIGNAL(transientKeyReleased()),
                               SIGNAL(inrushKeyPressed()),
                               SIGNAL(inrushKeyReleased()),
                               SIGNAL(monitoringKeyPressed()),
                               SIGNAL(monitoringKeyReleased()),
                               SIGNAL(harmonicKeyPressed()),
                               SIGNAL(harmonicKeyReleased()),
                               SIGNAL(homeKeyPressed()),
                               SIGNAL(homeKeyReleased()),
                               SIGNAL(backKeyPressed()),
                               SIGNAL(backKeyReleased()),
                               SIGNAL(photoKeyReleased()),
                               SIGNAL(photoKeyFromHeaderReleased()),
                               SIGNAL(quickStartTrendKeyReleased()),
                               SIGNAL(networkDefaultSetupSignal()),
                               SIGNAL(wallPlugSignal())}) {
        SCOPED_TRACE(signal);
        EXPECT_EQ(keyboard.receiversOf(signal), 1);
    }
    // The arrows and soft keys belong to the current context alone: the waveform screens'.
    EXPECT_EQ(keyboard.receiversOf(SIGNAL(leftKeyPressed())), 1);
    EXPECT_EQ(keyboard.receiversOf(SIGNAL(menu8KeyReleased())), 1);

    // Every context's menu highlighting reaches the soft-key menu.
    emit m_mgr->contextMonitorOutcome()->newMenuButtonHighlighting(4, true);
    EXPECT_EQ(menu.grab().toImage().pixelColor(4 + 99 * 4 + 49, 30), NxView::YELLOW);

    // A new language reaches the manager through the event loop.
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfLanguage* language = configuration->language(true);
        const short other = language->languageIndex() == 0 ? 1 : 0;
        language->setLanguage(other);
    }
    EXPECT_EQ(displays.size(), 1u);
    QCoreApplication::processEvents();
    if (catalogues) {
        EXPECT_EQ(displays.size(), 2u);
        EXPECT_EQ(QCoreApplication::translate("NxTest", "Start"), QStringLiteral("Starten"));
    }
}

TEST_F(NxContextMgrTest, ProfileAndDeviceContextsExist)
{
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    makeManager();
    // Without any user document the load ends all the same.
    QSignalSpy ends(m_mgr->contextProfile(), &NxContextProfile::endLoadProfile);
    m_mgr->startProfil();
    EXPECT_EQ(ends.count(), 1);
    EXPECT_EQ(m_mgr->contextProfile()->type(), CONTEXT_PROFILE);
    EXPECT_EQ(m_mgr->screenshotManager(), nullptr);
    m_mgr->setMainWindow(nullptr);
    EXPECT_EQ(m_mgr->screenshotManager(), nullptr) << "nothing to capture without a window";
}

TEST_F(NxContextMgrTest, SetUpPagesEditTheMonitoringProfileOnItsPages)
{
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    makeManager();
    CountingContext page(m_mgr.get());
    m_mgr->switchDisplayContext(&page, QVariant(), 0, false);

    struct Case {
        int display;
        bool alarm;
        bool transient;
        bool trend;
        bool protectedIfReadOnly;
    };
    const Case cases[] = {
        {5, false, false, false, false}, {22, false, false, false, false}, {23, true, false, false, true},
        {24, false, false, false, true}, {25, false, false, false, false}, {26, false, false, false, true},
        {27, false, true, false, true},  {28, false, true, false, true},   {29, false, true, false, true},
        {30, false, false, true, true},  {31, false, false, false, false}, {46, false, false, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.display);
        page.display = NxDisplayId(c.display);
        {
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            NxConf::NxConfigurationWithoutMonitorMgnt* edited = configuration->getEditableConfigMonitor();
            EXPECT_EQ(m_mgr->getRelevantConfAlarm(configuration, false),
                      c.alarm ? edited->alarm(false) : configuration->alarm(false));
            EXPECT_EQ(m_mgr->getRelevantConfTransient(configuration, false),
                      c.transient ? edited->transient(false) : configuration->transient(false));
            EXPECT_EQ(m_mgr->getRelevantConfTrend(configuration, 1, false),
                      c.trend ? edited->trend(0, false) : configuration->trend(1, false));
        }
        // No profile is being edited: there is nothing writable to edit.
        EXPECT_EQ(m_mgr->isRelevantConfWriteProtected(), c.protectedIfReadOnly);
    }
}

TEST_F(NxContextMgrTest, ChangeFlagReachesTheSectionAccessor)
{
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    makeManager();
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    configuration->resetConfigurationChanged();
    m_mgr->getRelevantConfAlarm(configuration, false);
    EXPECT_EQ(configuration->getConfigurationChanged(), 0u);
    m_mgr->getRelevantConfAlarm(configuration, true);
    EXPECT_NE(configuration->getConfigurationChanged(), 0u);
}

TEST_F(NxContextMgrTest, OnlyReadOnlyMonitoringProfilesAreProtected)
{
    m_root.makeDir(QStringLiteral("/tmp/Monitor_part"));
    m_root.makeDir(QStringLiteral("/tmp/User_part/monitor_profiles"));
    m_root.writeFile(QStringLiteral("/tmp/Monitor_part/Shipped.mup"), NxTest::monitorProfile());
    m_root.writeFile(QStringLiteral("/tmp/User_part/monitor_profiles/Mine.mup"), NxTest::monitorProfile());
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    makeManager();
    CountingContext page(m_mgr.get());
    page.display = NxView::NxDisp::DISPLAY_CONF_MONITOR_ALARM_MEAS;
    m_mgr->switchDisplayContext(&page, QVariant(), 0, false);

    for (auto [name, readOnly] : {std::pair<const char*, bool>{"Shipped", true}, {"Mine", false}}) {
        SCOPED_TRACE(name);
        {
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            configuration->monitorConfigPoolScan(false);
            configuration->setConfigBeingEditable(QString::fromLatin1(name));
        }
        EXPECT_EQ(m_mgr->isRelevantConfWriteProtected(), readOnly);
    }
}
