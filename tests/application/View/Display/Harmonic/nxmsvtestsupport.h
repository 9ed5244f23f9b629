#pragma once

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Msv/nxcontmsv.h"
#include "Container/nxnumericvalue.h"
#include "Context/Screen/nxcontextharmonic.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/nxmenu.h"
#include "View/nxmenubutton.h"
#include "nxcharttestsupport.h"
#include "nxtestroot.h"

#include <QCoreApplication>
#include <QLabel>

#include <cmath>
#include <cstring>
#include <memory>

namespace NxMsvTest {

inline float errorMarker()
{
    float f = 0.0f;
    std::memcpy(&f, &NxContainer::__qerror_value, sizeof f);
    return f;
}

// Leading number of a label such as "  200.0 Hz"; NaN for "----".
inline double leadingNumber(QLabel const* label)
{
    bool ok = false;
    const double value = label->text().trimmed().section(' ', 0, 0).toDouble(&ok);
    return ok ? value : std::nan("");
}

// A mains-signalling container at 5 Hz a bin, every level, maximum and flag word at 0.
inline std::unique_ptr<NxContainer::NxContMsv> makeMsv(float step = 5.0f)
{
    auto msv = std::make_unique<NxContainer::NxContMsv>();
    msv->setBinStepFrequency(step);
    for (int phase = 0; phase < 3; ++phase) {
        const auto p = NxContainer::ChannelIndex(phase);
        *msv->vbin(p) = NxContainer::NxBin_t();
        *msv->ubin(p) = NxContainer::NxBin_t();
        *msv->vms1(p) = *msv->vms2(p) = *msv->ums1(p) = *msv->ums2(p) = NxContainer::NxMS_t{0.0f, 0.0f, 0.0f};
    }
    for (int channel = 0; channel < NxContainer::CHANNEL_COUNT; ++channel)
        msv->setFlag(NxContainer::ChannelIndex(channel), 0);
    return msv;
}

// The harmonic context active on the spectrum (span 1) in voltages, with its keyboard and a
// soft-key menu, over a fresh configuration.
class MsvFixture : public NxViewTest::NxThemeFixture {
protected:
    void SetUp() override
    {
        NxThemeFixture::SetUp();
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        m_keyboard = std::make_unique<NxKeyboard::NxKeyboardMgr>(nullptr);
        m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        m_menu = std::make_unique<NxView::NxMTab::NxMenu>(m_mgr.get());
        m_harm = m_mgr->contextHarmonic();
        m_mgr->manageHarmonicKeyPressed();
        m_mgr->manageHarmonicKeyReleased();
        emit m_keyboard->menu1KeyReleased();
        emit m_keyboard->menu4KeyReleased();
        ASSERT_EQ(m_harm->displayId(), NxView::NxDisp::DISPLAY_MSV);
        ASSERT_EQ(m_harm->currentSubMode(), NxCtx::HARMONIC_SUBMODE_V);
        // A new display holds the keys until the main window has shown it.
        m_keyboard->grab();
        m_msv = makeMsv();
    }
    void TearDown() override
    {
        m_menu.reset();
        m_mgr.reset();
        m_keyboard.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        NxThemeFixture::TearDown();
    }
    // Palette colour of a channel slot (V1 0, V2 2, V3 4) of the active colours.
    static QColor slotColour(unsigned char slot)
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        return NxConf::COLOR_MAP[configuration->colors(false)->color(NxConf::NxColorIndex(slot))];
    }

    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxKeyboard::NxKeyboardMgr> m_keyboard;
    std::unique_ptr<NxCtx::NxContextMgr> m_mgr;
    std::unique_ptr<NxView::NxMTab::NxMenu> m_menu;
    NxCtx::NxContextHarmonic* m_harm = nullptr;
    std::unique_ptr<NxContainer::NxContMsv> m_msv;
};

} // namespace NxMsvTest
