#include "Context/Screen/nxcontexthelp.h"

#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/Screen/nxcontextpower.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"

#include <initializer_list>

namespace NxCtx {

NxContextHelp::NxContextHelp(NxContextMgr* manager) : NxContext(manager)
{
    m_valid = true;
}

NxContextHelp::~NxContextHelp() = default;

unsigned char NxContextHelp::pagesOfPreviousScreen() const
{
    NxContextHistoryItem* previous = m_contextMgr != nullptr ? m_contextMgr->getPreviousHistoryContext() : nullptr;
    NxContextHistoryItem* help = m_contextMgr != nullptr ? m_contextMgr->getCurrentHistoryItem() : nullptr;
    NxContext* context = previous != nullptr ? previous->getContext() : nullptr;
    const int type = context != nullptr ? context->type() : -1;
    switch (type) {
    case CONTEXT_HOME:
        return 1;
    case CONTEXT_WAVEFORM:
    case CONTEXT_HARMONIC:
        return 5;
    case CONTEXT_POWER: {
        NxPowerSubMode subMode = POWER_SUBMODE_DEFAULT;
        const bool read = help != nullptr && NxContextPower::readSubMode(help->getSubMode(), &subMode);
        return read && subMode == POWER_SUBMODE_MOTOR ? 1 : 3;
    }
    case CONTEXT_ENERGY:
        return 3;
    case CONTEXT_CONFIGURATION: {
        const QVariant value = previous->getSubMode();
        if (value.userType() != qMetaTypeId<NxCtx::NxConfigSubMode>())
            return 2;
        const NxConfigSubMode subMode = value.value<NxCtx::NxConfigSubMode>();
        if (subMode == CONFIG_SUBMODE_LANGUAGE)
            return 1;
        // The measure tabs of the trend and monitoring set-up explain their measure keys too:
        // five pages for the standard measures, one for the harmonic or inter-harmonic ones.
        if ((subMode == CONFIG_SUBMODE_TREND && previous->getSubMenu() == 0) ||
            (subMode == CONFIG_SUBMODE_MONITORING && previous->getSubMenu() == 7)) {
            NxContextConfiguration* configuration = m_contextMgr->contextConfiguration();
            const uint8_t subPage = configuration != nullptr ? configuration->subPage() : 0;
            return subPage == 1 ? 7 : subPage == 2 || subPage == 3 ? 3 : 2;
        }
        return 2;
    }
    default:
        break;
    }
    if (m_contextMgr != nullptr) {
        for (NxContext* recording : std::initializer_list<NxContext*>{
                 m_contextMgr->contextAlarm(), m_contextMgr->contextTrend(), m_contextMgr->contextTransient(),
                 m_contextMgr->contextInrush(), m_contextMgr->contextMonitor()}) {
            if (recording != nullptr && recording->editionMode())
                return 1;
        }
    }
    return 2;
}

void NxContextHelp::activate()
{
    m_displayedPage = 0;
    m_nbPages = pagesOfPreviousScreen();
    NxKeyboard::NxKeyboardMgr* keyboard = m_contextMgr != nullptr ? m_contextMgr->keyboard() : nullptr;
    if (keyboard == nullptr)
        return;
    using K = NxKeyboard::NxKeyboardMgr;
    void (K::*pressed[MAX_PAGES])() = {&K::menu1KeyPressed, &K::menu2KeyPressed, &K::menu3KeyPressed,
                                       &K::menu4KeyPressed, &K::menu5KeyPressed, &K::menu6KeyPressed,
                                       &K::menu7KeyPressed};
    void (K::*released[MAX_PAGES])() = {&K::menu1KeyReleased, &K::menu2KeyReleased, &K::menu3KeyReleased,
                                        &K::menu4KeyReleased, &K::menu5KeyReleased, &K::menu6KeyReleased,
                                        &K::menu7KeyReleased};
    // Soft key 1 always; soft key k only when there are k pages.
    for (unsigned char k = 0; k < MAX_PAGES && (k == 0 || k < m_nbPages); ++k) {
        connect(keyboard, pressed[k], this, [this, k] { manageMenuKeyPressed(k); });
        connect(keyboard, released[k], this, [this, k] { manageMenuKeyReleased(k); });
    }
}

void NxContextHelp::deactivate()
{
    NxKeyboard::NxKeyboardMgr* keyboard = m_contextMgr != nullptr ? m_contextMgr->keyboard() : nullptr;
    if (keyboard != nullptr)
        disconnect(keyboard, nullptr, this, nullptr);
}

void NxContextHelp::manageMenuKeyPressed(uint8_t page)
{
    if (page == m_displayedPage)
        return;
    emit newMenuButtonHighlighting(m_displayedPage, false);
    emit newMenuButtonHighlighting(page, true);
}

void NxContextHelp::manageMenuKeyReleased(uint8_t page)
{
    if (page == m_displayedPage)
        return;
    m_displayedPage = page;
    emit newMenuButtons();
    emit newHelpPage();
}

} // namespace NxCtx
