#include "Context/Screen/nxcontextharmonic.h"

#include "Common/nxlocator.h"
#include "Common/nxmodel.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"

#include <cmath>
#include <initializer_list>

namespace NxCtx {

namespace {

using Nx::FilterMode;

// Filters per distribution system 1 to 8: V on the bars, V on the spectrum, A, U on the
// bars, U on the spectrum. An empty list: the family is not offered by that wiring.
struct NxHarmonicFilterRow {
    std::initializer_list<FilterMode> vBars;
    std::initializer_list<FilterMode> vSpectrum;
    std::initializer_list<FilterMode> a;
    std::initializer_list<FilterMode> uBars;
    std::initializer_list<FilterMode> uSpectrum;
};

const std::initializer_list<FilterMode> tc_c_harmonicFilterNone{};

const NxHarmonicFilterRow tc_c_harmonicFilterRows[] = {
    {{Nx::FILTER_L1}, {Nx::FILTER_L1}, {Nx::FILTER_L1}, {}, {}},
    {{Nx::FILTER_L1, Nx::FILTER_N}, {Nx::FILTER_L1}, {Nx::FILTER_L1, Nx::FILTER_N}, {}, {}},
    {{}, {}, {Nx::FILTER_L1}, {Nx::FILTER_L1}, {Nx::FILTER_L1}},
    {{Nx::FILTER_2L, Nx::FILTER_L1, Nx::FILTER_L2},
     {Nx::FILTER_L1, Nx::FILTER_L2},
     {Nx::FILTER_2L, Nx::FILTER_L1, Nx::FILTER_L2},
     {Nx::FILTER_L1},
     {Nx::FILTER_L1}},
    {{Nx::FILTER_2L, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_N},
     {Nx::FILTER_L1, Nx::FILTER_L2},
     {Nx::FILTER_2L, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_N},
     {Nx::FILTER_L1},
     {Nx::FILTER_L1}},
    {{},
     {},
     {Nx::FILTER_3L, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3},
     {Nx::FILTER_3L, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3},
     {Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3}},
    {{Nx::FILTER_3L, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3},
     {Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3},
     {Nx::FILTER_3L, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3},
     {Nx::FILTER_3L, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3},
     {Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3}},
    {{Nx::FILTER_3L, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3, Nx::FILTER_N},
     {Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3},
     {Nx::FILTER_3L, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3, Nx::FILTER_N},
     {Nx::FILTER_3L, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3},
     {Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3}},
};

std::initializer_list<FilterMode> const& harmonicFilters(NxConf::NxDistributionSystem system, NxHarmonicSubMode mode,
                                                         NxMsvSpan span)
{
    const int value = system.value();
    if (value < NxConf::DISTRIBUTION_1P_2W || value > NxConf::DISTRIBUTION_3P_5W)
        return tc_c_harmonicFilterNone;
    NxHarmonicFilterRow const& row = tc_c_harmonicFilterRows[value - 1];
    switch (mode) {
    case HARMONIC_SUBMODE_A:
        return row.a;
    case HARMONIC_SUBMODE_U:
        return span == 1 ? row.uSpectrum : row.uBars;
    default:
        return span == 1 ? row.vSpectrum : row.vBars;
    }
}

bool harmonicSingleChannel(FilterMode mode)
{
    return mode >= Nx::FILTER_L1 && mode <= Nx::FILTER_N;
}

} // namespace

NxContextHarmonic::NxContextHarmonic(NxContextMgr* manager)
    : NxContextFilter(manager), NxContextNavigable<NxHarmonicSubMode>(defaultSubMode),
      m_cursorHarmonic(std::make_unique<NxCursorSet>(recordListPage(), 0.0, RANK_CURSOR_LAST)),
      m_cursorMsv(std::make_unique<NxCursorSet>(nullptr, 0.0, MSV_CURSOR_LAST))
{
    qRegisterMetaType<NxCtx::NxHarmonicSubMode>("NxCtx::NxHarmonicSubMode");
    qRegisterMetaType<Nx::NxFilterMap_t>("Nx::NxFilterMap_t");
    // The zoom, span and template signals carry these names.
    qRegisterMetaType<NxCtx::NxHarmonicZoom>("NxCtx::NxHarmonicZoom");
    qRegisterMetaType<NxCtx::NxMsvZoom>("NxCtx::NxMsvZoom");
    qRegisterMetaType<NxCtx::NxMonitoringStandard>("NxCtx::NxMonitoringStandard");
    m_valid = true;
    recordListPage()->setFirst(1);
    updateLastPage();
    recordListPage()->setCurrent(1);
    m_cursorHarmonic->setLimit(0.0, RANK_CURSOR_LAST);
    NxConf::NxConfHookUp* hookUp = nullptr;
    NxConf::NxConfHarmonic* harmonic = nullptr;
    NxConf::NxHarmonicDisp display;
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        hookUp = configuration->hookUp(false);
        harmonic = configuration->harmonic(false);
        m_distributionSystem = hookUp->distributionSystem();
        display = harmonic->harmonicDisp();
    }
    updateDistributionSystem(m_distributionSystem);
    updateHarmonicDisplay(display);
    m_wiring = connect(hookUp, &NxConf::NxConfHookUp::newDistributionSystem, this,
                       &NxContextHarmonic::updateDistributionSystem);
    m_display =
        connect(harmonic, &NxConf::NxConfHarmonic::newHarmonicDisp, this, &NxContextHarmonic::updateHarmonicDisplay);
}

NxContextHarmonic::~NxContextHarmonic()
{
    disconnect(m_wiring);
    disconnect(m_display);
}

void NxContextHarmonic::updateLastPage()
{
    recordListPage()->setLast(NxContextDevice::GetModel() == MODEL_SMALL ? 2 : 4);
}

bool NxContextHarmonic::isCurrentContext() const
{
    NxContextHistoryItem* item = m_contextMgr != nullptr ? m_contextMgr->getCurrentHistoryItem() : nullptr;
    return item != nullptr && item->getContext() == this;
}

NxHarmonicSubMode NxContextHarmonic::currentSubMode() const
{
    NxHarmonicSubMode value = HARMONIC_SUBMODE_V;
    if (m_contextMgr == nullptr || !m_contextMgr->currentSubMode(this, value))
        return HARMONIC_SUBMODE_V;
    return value >= HARMONIC_SUBMODE_V && value <= HARMONIC_SUBMODE_U ? value : HARMONIC_SUBMODE_V;
}

FilterMode NxContextHarmonic::selectedFilterMode() const
{
    return m_filterMap.value(static_cast<unsigned char>(m_filterSelected), FilterMode(0));
}

bool NxContextHarmonic::singleChannelSelected() const
{
    return harmonicSingleChannel(selectedFilterMode());
}

NxView::NxDisp::NxDisplayId NxContextHarmonic::displayId()
{
    return m_span == 1 ? NxView::NxDisp::DISPLAY_MSV : NxView::NxDisp::DISPLAY_HARMONIC;
}

QVector<short> NxContextHarmonic::checkWarnings(NxKeyboard::NxKey, bool)
{
    m_warnings.clear();
    return m_warnings;
}

int8_t NxContextHarmonic::filterSelected()
{
    const FilterMode wanted = m_contextMgr->filterMode();
    if (selectedFilterMode() != wanted) {
        m_filterSelected = 0;
        for (auto it = m_filterMap.constBegin(); it != m_filterMap.constEnd(); ++it) {
            if (it.value() == wanted) {
                m_filterSelected = static_cast<int8_t>(it.key());
                break;
            }
        }
    }
    return m_filterSelected;
}

void NxContextHarmonic::updateFilterMap(NxConf::NxDistributionSystem system)
{
    const FilterMode wanted = m_contextMgr->filterMode();
    m_filterMap.clear();
    m_filterSelected = 0;
    unsigned char index = 0;
    for (FilterMode mode : harmonicFilters(system, currentSubMode(), m_span))
        m_filterMap.insert(index++, mode);
    for (auto it = m_filterMap.constBegin(); it != m_filterMap.constEnd(); ++it) {
        if (it.value() == wanted) {
            m_filterSelected = static_cast<int8_t>(it.key());
            break;
        }
    }
    emit newFilterMap(m_filterMap);
    emit newFilterSelected(static_cast<uint8_t>(m_filterSelected));
}

void NxContextHarmonic::updateDistributionSystem(NxConf::NxDistributionSystem system)
{
    m_distributionSystem = system;
    updateSubMode(system);
    updateFilterMap(system);
    if (m_span == 1)
        updateMsvCursor(0, 0.0);
    else
        updateRankCursor(0, 0.0);
}

void NxContextHarmonic::updateHarmonicDisplay(NxConf::NxHarmonicDisp display)
{
    m_harmonicDisp = display;
    if (m_span == 0)
        updateRankCursor(0, 0.0);
}

void NxContextHarmonic::updateSubMode(NxConf::NxDistributionSystem system)
{
    if (!isCurrentContext())
        return;
    NxHarmonicSubMode mode = currentSubMode();
    const bool neutral = selectedFilterMode() == Nx::FILTER_N;
    switch (system.value()) {
    case NxConf::DISTRIBUTION_1P_2W:
    case NxConf::DISTRIBUTION_1P_3W:
        if (mode == HARMONIC_SUBMODE_U)
            mode = HARMONIC_SUBMODE_V;
        m_measureGroup = 1;
        break;
    case NxConf::DISTRIBUTION_SPLIT_2W:
    case NxConf::DISTRIBUTION_3P_3W:
        if (mode == HARMONIC_SUBMODE_V)
            mode = neutral ? HARMONIC_SUBMODE_A : HARMONIC_SUBMODE_U;
        m_measureGroup = 2;
        break;
    case NxConf::DISTRIBUTION_SPLIT_3W:
    case NxConf::DISTRIBUTION_SPLIT_4W:
    case NxConf::DISTRIBUTION_3P_4W:
    case NxConf::DISTRIBUTION_3P_5W:
        if (mode == HARMONIC_SUBMODE_U && neutral)
            mode = HARMONIC_SUBMODE_V;
        m_measureGroup = 0;
        break;
    default:
        break;
    }
    setCurrentContextSubMode(m_contextMgr, mode);
    emit newSubMode(mode);
    emit newMenuButtons();
}

void NxContextHarmonic::activate()
{
    // The model is not known before the board manager answered, which may be after start-up.
    updateLastPage();
    filterSelected();
    updateSubMode(m_distributionSystem);
    NxKeyboard::NxKeyboardMgr* k = m_contextMgr->keyboard();
    if (k == nullptr)
        return;
    // Activated twice without leaving, a key must still act once.
    disconnect(k, nullptr, this, nullptr);
    using K = NxKeyboard::NxKeyboardMgr;
    using C = NxContextHarmonic;
    connect(k, &K::fastLeftKeyPressed, this, &C::manageFastLeftKeyPressed);
    connect(k, &K::fastLeftKeyReleased, this, &C::manageFastLeftKeyReleased);
    connect(k, &K::fastRightKeyPressed, this, &C::manageFastRightKeyPressed);
    connect(k, &K::fastRightKeyReleased, this, &C::manageFastRightKeyReleased);
    connect(k, &K::leftKeyPressed, this, &C::manageLeftKeyPressed);
    connect(k, &K::leftKeyRepeated, this, &C::manageLeftKeyRepeated);
    connect(k, &K::leftKeyReleased, this, &C::manageLeftKeyReleased);
    connect(k, &K::rightKeyPressed, this, &C::manageRightKeyPressed);
    connect(k, &K::rightKeyRepeated, this, &C::manageRightKeyRepeated);
    connect(k, &K::rightKeyReleased, this, &C::manageRightKeyReleased);
    connect(k, &K::upKeyPressed, this, &C::manageUpKeyPressed);
    connect(k, &K::upKeyReleased, this, &C::manageUpKeyReleased);
    connect(k, &K::downKeyPressed, this, &C::manageDownKeyPressed);
    connect(k, &K::downKeyReleased, this, &C::manageDownKeyReleased);
    connect(k, &K::menu1KeyPressed, this, &C::manageMenu1KeyPressed);
    connect(k, &K::menu1KeyReleased, this, &C::manageMenu1KeyReleased);
    connect(k, &K::menu2KeyPressed, this, &C::manageMenu2KeyPressed);
    connect(k, &K::menu2KeyReleased, this, &C::manageMenu2KeyReleased);
    connect(k, &K::menu3KeyPressed, this, &C::manageMenu3KeyPressed);
    connect(k, &K::menu3KeyReleased, this, &C::manageMenu3KeyReleased);
    connect(k, &K::menu4KeyPressed, this, &C::manageMenu4KeyPressed);
    connect(k, &K::menu4KeyReleased, this, &C::manageMenu4KeyReleased);
    connect(k, &K::menu5KeyPressed, this, &C::manageMenu5KeyPressed);
    connect(k, &K::menu5KeyReleased, this, &C::manageMenu5KeyReleased);
    connect(k, &K::menu6KeyPressed, this, &C::manageMenu6KeyPressed);
    connect(k, &K::menu6KeyReleased, this, &C::manageMenu6KeyReleased);
    connect(k, &K::menu7KeyPressed, this, &C::manageMenu7KeyPressed);
    connect(k, &K::menu7KeyReleased, this, &C::manageMenu7KeyReleased);
    connect(k, &K::menu8KeyPressed, this, &C::manageMenu8KeyPressed);
    connect(k, &K::menu8KeyReleased, this, &C::manageMenu8KeyReleased);
}

void NxContextHarmonic::deactivate()
{
    if (NxKeyboard::NxKeyboardMgr* k = m_contextMgr->keyboard())
        disconnect(k, nullptr, this, nullptr);
    m_contextMgr->setFilterMode(selectedFilterMode());
}

// ---- cursors ----

void NxContextHarmonic::updateRankCursor(int direction, double step)
{
    double move = direction * step;
    if (singleChannelSelected() && m_harmonicDisp != NxConf::HARMONIC_DISP_HARMONICS)
        move /= 2.0;
    NxPageSet* pages = recordListPage();
    const uint16_t page = pages->current();
    if (move > 0.0)
        m_cursorHarmonic->right(move);
    else if (move < 0.0)
        m_cursorHarmonic->left(-move);
    if (pages->current() != page)
        emit newPage(pages->current());
    emit signalHarmonicCursorPosition(m_cursorHarmonic->position());
}

void NxContextHarmonic::updateMsvCursor(int direction, double step)
{
    if (direction > 0)
        m_cursorMsv->right(step);
    else if (direction < 0)
        m_cursorMsv->left(step);
    emit newMsvCursor(m_cursorMsv->position());
}

void NxContextHarmonic::dropInterHarmonicHalf()
{
    m_cursorHarmonic->setPosition(std::trunc(m_cursorHarmonic->position()));
}

void NxContextHarmonic::manageFastLeftKeyPressed()
{
    emit signalHarmonicButtonPushed(NxKeyboard::KEY_FAST_LEFT, true);
}

void NxContextHarmonic::manageFastLeftKeyReleased()
{
    NxPageSet* pages = recordListPage();
    if (pages->current() > pages->first()) {
        pages->setCurrent(static_cast<uint16_t>(pages->current() - 1));
        emit newPage(pages->current());
        m_cursorHarmonic->setPosition(0.0);
        emit signalHarmonicCursorPosition(m_cursorHarmonic->position());
    }
    emit signalHarmonicButtonPushed(NxKeyboard::KEY_FAST_LEFT, false);
}

void NxContextHarmonic::manageFastRightKeyPressed()
{
    emit signalHarmonicButtonPushed(NxKeyboard::KEY_FAST_RIGHT, true);
}

void NxContextHarmonic::manageFastRightKeyReleased()
{
    NxPageSet* pages = recordListPage();
    if (pages->current() < pages->last()) {
        pages->setCurrent(static_cast<uint16_t>(pages->current() + 1));
        emit newPage(pages->current());
        m_cursorHarmonic->setPosition(0.0);
        emit signalHarmonicCursorPosition(m_cursorHarmonic->position());
    }
    emit signalHarmonicButtonPushed(NxKeyboard::KEY_FAST_RIGHT, false);
}

void NxContextHarmonic::manageLeftKeyPressed()
{
    if (m_span == 1)
        updateMsvCursor(-1, 1.0);
    else
        updateRankCursor(-1, 1.0);
    emit signalHarmonicButtonPushed(NxKeyboard::KEY_LEFT, true);
}

void NxContextHarmonic::manageLeftKeyRepeated()
{
    if (m_span == 1)
        updateMsvCursor(-1, 10.0);
    else
        updateRankCursor(-1, 2.0);
}

void NxContextHarmonic::manageLeftKeyReleased()
{
    emit signalHarmonicButtonPushed(NxKeyboard::KEY_LEFT, false);
}

void NxContextHarmonic::manageRightKeyPressed()
{
    if (m_span == 1)
        updateMsvCursor(1, 1.0);
    else
        updateRankCursor(1, 1.0);
    emit signalHarmonicButtonPushed(NxKeyboard::KEY_RIGHT, true);
}

void NxContextHarmonic::manageRightKeyRepeated()
{
    if (m_span == 1)
        updateMsvCursor(1, 10.0);
    else
        updateRankCursor(1, 2.0);
}

void NxContextHarmonic::manageRightKeyReleased()
{
    emit signalHarmonicButtonPushed(NxKeyboard::KEY_RIGHT, false);
}

// ---- filter ----

void NxContextHarmonic::manageUpKeyPressed()
{
    emit filterUpSelected(true);
}

void NxContextHarmonic::manageUpKeyReleased()
{
    moveFilter(-1);
    emit filterUpSelected(false);
}

void NxContextHarmonic::manageDownKeyPressed()
{
    emit filterDownSelected(true);
}

void NxContextHarmonic::manageDownKeyReleased()
{
    moveFilter(1);
    emit filterDownSelected(false);
}

void NxContextHarmonic::moveFilter(int direction)
{
    const int count = m_filterMap.size();
    if (count == 0)
        return;
    m_filterSelected = static_cast<int8_t>((m_filterSelected + direction + count) % count);
    const FilterMode mode = selectedFilterMode();
    if (m_span == 1) {
        updateMsvCursor(0, 0.0);
    } else {
        if (mode == Nx::FILTER_2L || mode == Nx::FILTER_3L)
            dropInterHarmonicHalf();
        updateRankCursor(0, 0.0);
    }
    m_contextMgr->setFilterMode(mode);
    emit newFilterSelected(static_cast<uint8_t>(m_filterSelected));
    emit newMenuButtons();
}

// ---- soft keys ----

void NxContextHarmonic::switchSubMode(NxHarmonicSubMode target)
{
    setCurrentContextSubMode(m_contextMgr, target);
    updateFilterMap(m_distributionSystem);
    emit newMenuButtons();
    emit newSubMode(target);
}

void NxContextHarmonic::manageMenu1KeyPressed()
{
    emit newMenuButtonHighlighting(0, true);
    emit newMenuButtonHighlighting(1, false);
    emit newMenuButtonHighlighting(2, false);
}

void NxContextHarmonic::manageMenu1KeyReleased()
{
    const NxHarmonicSubMode target = m_measureGroup == 2 ? HARMONIC_SUBMODE_U : HARMONIC_SUBMODE_V;
    if (currentSubMode() != target)
        switchSubMode(target);
}

void NxContextHarmonic::manageMenu2KeyPressed()
{
    emit newMenuButtonHighlighting(1, true);
    emit newMenuButtonHighlighting(0, false);
    emit newMenuButtonHighlighting(2, false);
    emit newMenuButtonHighlighting(3, false);
}

void NxContextHarmonic::manageMenu2KeyReleased()
{
    if (currentSubMode() == HARMONIC_SUBMODE_A)
        return;
    if (m_span == 1) {
        m_span = 0;
        m_contextMgr->sendNewDisplay();
    }
    switchSubMode(HARMONIC_SUBMODE_A);
}

void NxContextHarmonic::manageMenu3KeyPressed()
{
    if (m_measureGroup == 0 && currentSubMode() != HARMONIC_SUBMODE_U) {
        emit newMenuButtonHighlighting(0, false);
        emit newMenuButtonHighlighting(1, false);
        emit newMenuButtonHighlighting(2, true);
    }
}

void NxContextHarmonic::manageMenu3KeyReleased()
{
    if (m_measureGroup == 0 && currentSubMode() != HARMONIC_SUBMODE_U)
        switchSubMode(HARMONIC_SUBMODE_U);
}

void NxContextHarmonic::manageMenu4KeyPressed()
{
    if (currentSubMode() != HARMONIC_SUBMODE_A)
        emit newMenuButtonHighlighting(3, true);
}

void NxContextHarmonic::manageMenu4KeyReleased()
{
    if (currentSubMode() == HARMONIC_SUBMODE_A)
        return;
    m_span = m_span == 1 ? 0 : 1;
    m_contextMgr->sendNewDisplay();
}

void NxContextHarmonic::manageMenu5KeyPressed()
{
    if ((m_span == 1 ? m_msvZoom : m_harmonicZoom) > 0)
        emit newMenuButtonHighlighting(4, true);
}

void NxContextHarmonic::manageMenu5KeyReleased()
{
    if (m_span == 1) {
        if (m_msvZoom > 0)
            --m_msvZoom;
        emit newMsvZoom(m_msvZoom);
    } else {
        if (m_harmonicZoom > 0)
            --m_harmonicZoom;
        emit newHarmonicZoom(m_harmonicZoom);
    }
    emit newMenuButtonHighlighting(4, false);
    emit newMenuButtons();
}

void NxContextHarmonic::manageMenu6KeyPressed()
{
    if ((m_span == 1 ? m_msvZoom : m_harmonicZoom) < ZOOM_MAX)
        emit newMenuButtonHighlighting(5, true);
}

void NxContextHarmonic::manageMenu6KeyReleased()
{
    if (m_span == 1) {
        if (m_msvZoom < ZOOM_MAX)
            ++m_msvZoom;
        emit newMsvZoom(m_msvZoom);
    } else {
        if (m_harmonicZoom < ZOOM_MAX)
            ++m_harmonicZoom;
        emit newHarmonicZoom(m_harmonicZoom);
    }
    emit newMenuButtonHighlighting(5, false);
    emit newMenuButtons();
}

void NxContextHarmonic::manageMenu7KeyPressed()
{
    emit newMenuButtonHighlighting(6, true);
}

void NxContextHarmonic::manageMenu7KeyReleased()
{
    m_contextMgr->sendNewAcquisitionRequest(m_span == 1 ? REQUEST_RESET_HARMONICS_AND_MSV : REQUEST_RESET_HARMONICS,
                                            NxConf::NxStopType(NxConf::STOP_TYPE_DATE_REACHED));
    emit newMenuButtonHighlighting(6, false);
}

void NxContextHarmonic::manageMenu8KeyPressed()
{
    if (singleChannelSelected())
        emit newMenuButtonHighlighting(7, true);
}

void NxContextHarmonic::manageMenu8KeyReleased()
{
    if (currentSubMode() != HARMONIC_SUBMODE_A && m_span == 1) {
        m_monitoringStandard = m_monitoringStandard == 0 ? STANDARD_TEMPLATE : 0;
        emit newMonitoringStandard(m_monitoringStandard);
        emit newMenuButtons();
        return;
    }
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfHarmonic* harmonic = configuration->harmonic(true);
        if (harmonic->harmonicDisp() == NxConf::HARMONIC_DISP_HARMONICS) {
            harmonic->setHarmonicDisp(NxConf::NxHarmonicDisp(NxConf::HARMONIC_DISP_HARMONICS_AND_INTER));
        } else {
            dropInterHarmonicHalf();
            harmonic->setHarmonicDisp(NxConf::NxHarmonicDisp(NxConf::HARMONIC_DISP_HARMONICS));
        }
    }
    updateRankCursor(0, 0.0);
}

} // namespace NxCtx
