// A switch to the context already shown (a sub-mode change through the manager) keeps that
// context active: its keys still act and its screen still answers them.
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Screen/nxcontexthome.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "Context/StateMachine/nxcontextstatemachines.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "nxtestroot.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace nx_contextmgrswitch_test {

using namespace NxCtx;
using NxView::NxDisp::NxDisplayId;

class ContextMgrSwitchTest : public ::testing::Test {
protected:
    ContextMgrSwitchTest()
    {
        Nx::NxLocatorMt<NxContextStateMachines>::provide(std::make_unique<NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        m_keyboard = std::make_unique<NxKeyboard::NxKeyboardMgr>(nullptr);
        m_mgr = std::make_unique<NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        QObject::connect(m_mgr.get(), &NxContextMgr::newDisplay, [this](NxDisplayId d) { displays.push_back(d); });
    }
    ~ContextMgrSwitchTest() override
    {
        m_mgr.reset();
        m_keyboard.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxContextStateMachines>::provide(nullptr);
    }
    NxWaveformSubMode stepMode() const
    {
        return m_mgr->getCurrentHistoryItem()->getSubMode().value<NxWaveformSubMode>();
    }

    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxKeyboard::NxKeyboardMgr> m_keyboard;
    std::unique_ptr<NxContextMgr> m_mgr;
    std::vector<NxDisplayId> displays;
};

TEST_F(ContextMgrSwitchTest, ASwitchToTheShownContextLeavesItAnsweringItsKeys)
{
    NxContextWaveform* wave = m_mgr->contextWaveform();
    m_mgr->switchDisplayContext(wave, QVariant::fromValue(WAVEFORM_SUBMODE_RMS), 0, false);
    // Switched to once more, with another sub-mode and with the same one.
    for (NxWaveformSubMode again : {WAVEFORM_SUBMODE_MIN_MAX, WAVEFORM_SUBMODE_MIN_MAX}) {
        m_mgr->switchDisplayContext(wave, QVariant::fromValue(again), 0, false);
        ASSERT_EQ(m_mgr->getCurrentHistoryItem()->getContext(), wave);
        ASSERT_EQ(stepMode(), again);
        // Soft key 6 opens the phasor diagram, soft key 1 the RMS curves again.
        const size_t before = displays.size();
        emit m_keyboard->menu6KeyReleased();
        EXPECT_EQ(stepMode(), WAVEFORM_SUBMODE_FRESNEL);
        ASSERT_EQ(displays.size(), before + 1);
        EXPECT_EQ(displays.back(), NxView::NxDisp::DISPLAY_WAVEFORM_FRESNEL);
        emit m_keyboard->menu1KeyReleased();
        EXPECT_EQ(stepMode(), WAVEFORM_SUBMODE_RMS);
        m_mgr->switchDisplayContext(wave, QVariant::fromValue(again), 0, false);
    }
    // Leaving it puts its keys out: the next screen's context has them.
    m_mgr->switchDisplayContext(m_mgr->contextHome(), QVariant(), 0, false);
    const size_t before = displays.size();
    emit m_keyboard->menu6KeyReleased();
    EXPECT_NE(m_mgr->getCurrentHistoryItem()->getContext(), wave);
    for (size_t i = before; i < displays.size(); ++i)
        EXPECT_NE(displays[i], NxView::NxDisp::DISPLAY_WAVEFORM_FRESNEL);
}

} // namespace nx_contextmgrswitch_test
