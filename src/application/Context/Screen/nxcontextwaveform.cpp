#include "Context/Screen/nxcontextwaveform.h"

#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"

#include <algorithm>
#include <initializer_list>

namespace NxCtx {

namespace {

using Nx::FilterMode;

// Filters of the curves and tables (sub-modes 0 to 4), then of the phasor diagram, per
// distribution system 1 to 8; any other system takes the curves row of system 8.
struct NxWaveformFilterRow {
    std::initializer_list<FilterMode> curves;
    std::initializer_list<FilterMode> phasor;
};

const FilterMode tc_c_waveformFilterU1A1 = FilterMode(1281);

const NxWaveformFilterRow tc_c_waveformFilterRows[] = {
    {{Nx::FILTER_L1}, {Nx::FILTER_L1}},
    {{Nx::FILTER_V1VN, Nx::FILTER_A1AN, Nx::FILTER_L1, Nx::FILTER_N}, {Nx::FILTER_L1}},
    {{tc_c_waveformFilterU1A1}, {tc_c_waveformFilterU1A1}},
    {{Nx::FILTER_U, Nx::FILTER_2V, Nx::FILTER_2A, Nx::FILTER_L1, Nx::FILTER_L2},
     {Nx::FILTER_2V, Nx::FILTER_2A, Nx::FILTER_L1, Nx::FILTER_L2}},
    {{Nx::FILTER_U, Nx::FILTER_3V_ALT, Nx::FILTER_3A_ALT, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_N},
     {Nx::FILTER_2V, Nx::FILTER_2A, Nx::FILTER_L1, Nx::FILTER_L2}},
    {{Nx::FILTER_3U, Nx::FILTER_3A}, {Nx::FILTER_3U, Nx::FILTER_3A}},
    {{Nx::FILTER_3U, Nx::FILTER_3V, Nx::FILTER_3A, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3},
     {Nx::FILTER_3U, Nx::FILTER_3V, Nx::FILTER_3A, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3}},
    {{Nx::FILTER_3U, Nx::FILTER_4V, Nx::FILTER_4A, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3, Nx::FILTER_N},
     {Nx::FILTER_3U, Nx::FILTER_3V, Nx::FILTER_3A, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3}},
};

std::initializer_list<FilterMode> const& waveformFilters(NxConf::NxDistributionSystem system, NxWaveformSubMode mode)
{
    const int value = system.value();
    if (value < NxConf::DISTRIBUTION_1P_2W || value > NxConf::DISTRIBUTION_3P_5W)
        return tc_c_waveformFilterRows[NxConf::DISTRIBUTION_3P_5W - 1].curves;
    NxWaveformFilterRow const& row = tc_c_waveformFilterRows[value - 1];
    return mode == WAVEFORM_SUBMODE_FRESNEL ? row.phasor : row.curves;
}

// Fast cursor moves stop at these points before going on one point at a time.
constexpr double tc_c_waveformFastLeftStop = 10.0;
constexpr double tc_c_waveformFastRightStop = 501.0;
constexpr double tc_c_waveformFastStep = 20.0;

} // namespace

NxContextWaveform::NxContextWaveform(NxContextMgr* manager)
    : NxContextFilter(manager), NxContextNavigable<NxWaveformSubMode>(defaultSubMode),
      m_cursor(std::make_unique<NxCursorSet>(nullptr, 0.0, CURSOR_LAST))
{
    qRegisterMetaType<NxCtx::NxWaveformSubMode>("NxCtx::NxWaveformSubMode");
    // The screens may follow the filter signals across threads.
    qRegisterMetaType<Nx::NxFilterMap_t>("Nx::NxFilterMap_t");
    m_valid = true;
    m_cursor->setPosition(127.0);
    NxConf::NxConfHookUp* hookUp = nullptr;
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        hookUp = configuration->hookUp(false);
        m_distributionSystem = hookUp->distributionSystem();
    }
    updateDistributionSystem(m_distributionSystem);
    m_wiring = connect(hookUp, &NxConf::NxConfHookUp::newDistributionSystem, this,
                       &NxContextWaveform::updateDistributionSystem);
}

NxContextWaveform::~NxContextWaveform()
{
    disconnect(m_wiring);
}

NxWaveformSubMode NxContextWaveform::currentSubMode() const
{
    NxWaveformSubMode value = WAVEFORM_SUBMODE_RMS;
    if (m_contextMgr == nullptr || !m_contextMgr->currentSubMode(this, value))
        return WAVEFORM_SUBMODE_RMS;
    return value >= WAVEFORM_SUBMODE_RMS && value <= WAVEFORM_SUBMODE_FRESNEL ? value : WAVEFORM_SUBMODE_RMS;
}

NxView::NxDisp::NxDisplayId NxContextWaveform::displayId()
{
    switch (currentSubMode()) {
    case WAVEFORM_SUBMODE_MIN_MAX:
        return NxView::NxDisp::DISPLAY_WAVEFORM_MIN_MAX;
    case WAVEFORM_SUBMODE_SUMMARY:
        return NxView::NxDisp::DISPLAY_WAVEFORM_SUMMARY;
    case WAVEFORM_SUBMODE_FRESNEL:
        return NxView::NxDisp::DISPLAY_WAVEFORM_FRESNEL;
    default:
        return NxView::NxDisp::DISPLAY_WAVEFORM;
    }
}

QVector<short> NxContextWaveform::checkWarnings(NxKeyboard::NxKey key, bool flag)
{
    return NxContext::checkWarnings(key, flag);
}

int8_t NxContextWaveform::filterSelected()
{
    const FilterMode wanted = m_contextMgr->filterMode();
    if (m_filterMap.value(static_cast<unsigned char>(m_filterSelected), FilterMode(0)) != wanted) {
        for (auto it = m_filterMap.constBegin(); it != m_filterMap.constEnd(); ++it) {
            if (it.value() == wanted)
                m_filterSelected = static_cast<int8_t>(it.key());
        }
    }
    return m_filterSelected;
}

void NxContextWaveform::updateDistributionSystem(NxConf::NxDistributionSystem system)
{
    m_distributionSystem = system;
    updateFilterMap(system);
}

void NxContextWaveform::updateFilterMap(NxConf::NxDistributionSystem system)
{
    const FilterMode wanted = m_contextMgr->filterMode();
    m_filterMap.clear();
    m_filterSelected = 0;
    unsigned char index = 0;
    for (FilterMode mode : waveformFilters(system, currentSubMode()))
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

void NxContextWaveform::activate()
{
    updateFilterMap(m_distributionSystem);
    filterSelected();
    NxKeyboard::NxKeyboardMgr* k = m_contextMgr->keyboard();
    if (k == nullptr)
        return;
    // Activated twice without leaving, a key must still act once.
    disconnect(k, nullptr, this, nullptr);
    disconnect(m_upPressed);
    disconnect(m_downPressed);
    using K = NxKeyboard::NxKeyboardMgr;
    connect(k, &K::leftKeyPressed, this, &NxContextWaveform::manageLeftKeyPressed);
    connect(k, &K::leftKeyRepeated, this, &NxContextWaveform::manageLeftKeyRepeated);
    connect(k, &K::leftKeyReleased, this, &NxContextWaveform::manageLeftKeyReleased);
    connect(k, &K::rightKeyPressed, this, &NxContextWaveform::manageRightKeyPressed);
    connect(k, &K::rightKeyRepeated, this, &NxContextWaveform::manageRightKeyRepeated);
    connect(k, &K::rightKeyReleased, this, &NxContextWaveform::manageRightKeyReleased);
    m_upPressed = connect(k, &K::upKeyPressed, this, [this] { emit filterUpSelected(true); });
    m_downPressed = connect(k, &K::downKeyPressed, this, [this] { emit filterDownSelected(true); });
    connect(k, &K::upKeyReleased, this, &NxContextWaveform::manageUpKeyReleased);
    connect(k, &K::downKeyReleased, this, &NxContextWaveform::manageDownKeyReleased);
    connect(k, &K::menu1KeyPressed, this, &NxContextWaveform::manageMenu1KeyPressed);
    connect(k, &K::menu2KeyPressed, this, &NxContextWaveform::manageMenu2KeyPressed);
    connect(k, &K::menu3KeyPressed, this, &NxContextWaveform::manageMenu3KeyPressed);
    connect(k, &K::menu4KeyPressed, this, &NxContextWaveform::manageMenu4KeyPressed);
    connect(k, &K::menu5KeyPressed, this, &NxContextWaveform::manageMenu5KeyPressed);
    connect(k, &K::menu6KeyPressed, this, &NxContextWaveform::manageMenu6KeyPressed);
    connect(k, &K::menu7KeyPressed, this, &NxContextWaveform::manageMenu7KeyPressed);
    connect(k, &K::menu8KeyPressed, this, &NxContextWaveform::manageMenu8KeyPressed);
    connect(k, &K::menu1KeyReleased, this, &NxContextWaveform::manageMenu1KeyReleased);
    connect(k, &K::menu2KeyReleased, this, &NxContextWaveform::manageMenu2KeyReleased);
    connect(k, &K::menu3KeyReleased, this, &NxContextWaveform::manageMenu3KeyReleased);
    connect(k, &K::menu4KeyReleased, this, &NxContextWaveform::manageMenu4KeyReleased);
    connect(k, &K::menu5KeyReleased, this, &NxContextWaveform::manageMenu5KeyReleased);
    connect(k, &K::menu6KeyReleased, this, &NxContextWaveform::manageMenu6KeyReleased);
    connect(k, &K::menu7KeyReleased, this, &NxContextWaveform::manageMenu7KeyReleased);
    connect(k, &K::menu8KeyReleased, this, &NxContextWaveform::manageMenu8KeyReleased);
}

void NxContextWaveform::deactivate()
{
    if (NxKeyboard::NxKeyboardMgr* k = m_contextMgr->keyboard()) {
        disconnect(k, nullptr, this, nullptr);
        disconnect(m_upPressed);
        disconnect(m_downPressed);
    }
    m_contextMgr->setFilterMode(m_filterMap.value(static_cast<unsigned char>(m_filterSelected), FilterMode(0)));
}

// ---- cursor ----

void NxContextWaveform::manageLeftKeyPressed()
{
    emit newCursorPosition(m_cursor->left(1.0));
    emit cursorLeftSelected(true);
}

void NxContextWaveform::manageLeftKeyRepeated()
{
    const double position = m_cursor->position();
    double step = 1.0;
    if (position > tc_c_waveformFastLeftStop)
        step = std::min(tc_c_waveformFastStep, position - tc_c_waveformFastLeftStop);
    emit newCursorPosition(m_cursor->left(step));
}

void NxContextWaveform::manageLeftKeyReleased()
{
    emit cursorLeftSelected(false);
}

void NxContextWaveform::manageRightKeyPressed()
{
    emit newCursorPosition(m_cursor->right(1.0));
    emit cursorRightSelected(true);
}

void NxContextWaveform::manageRightKeyRepeated()
{
    const double position = m_cursor->position();
    double step = 1.0;
    if (position < tc_c_waveformFastRightStop)
        step = std::min(tc_c_waveformFastStep, tc_c_waveformFastRightStop - position);
    emit newCursorPosition(m_cursor->right(step));
}

void NxContextWaveform::manageRightKeyReleased()
{
    emit cursorRightSelected(false);
}

// ---- filter ----

void NxContextWaveform::manageUpKeyPressed()
{
    emit filterUpSelected(true);
}

void NxContextWaveform::manageDownKeyPressed()
{
    emit filterDownSelected(true);
}

void NxContextWaveform::manageUpKeyReleased()
{
    moveFilter(-1);
    emit filterUpSelected(false);
}

void NxContextWaveform::manageDownKeyReleased()
{
    moveFilter(1);
    emit filterDownSelected(false);
}

void NxContextWaveform::moveFilter(int direction)
{
    const int count = m_filterMap.size();
    if (count == 0)
        return;
    m_filterSelected = static_cast<int8_t>((m_filterSelected + direction + count) % count);
    m_contextMgr->setFilterMode(m_filterMap.value(static_cast<unsigned char>(m_filterSelected), FilterMode(0)));
    emit newFilterSelected(static_cast<uint8_t>(m_filterSelected));
}

// ---- soft keys ----

void NxContextWaveform::highlightSubModeKey(uint8_t button)
{
    emit newMenuButtonHighlighting(button, true);
    for (uint8_t other = 0; other < 6; ++other) {
        if (other != button)
            emit newMenuButtonHighlighting(other, false);
    }
}

void NxContextWaveform::switchSubMode(NxWaveformSubMode target)
{
    if (currentSubMode() == target)
        return;
    setCurrentContextSubMode(m_contextMgr, target);
    updateFilterMap(m_distributionSystem);
    m_contextMgr->sendNewDisplay();
}

void NxContextWaveform::manageMenu7KeyPressed()
{
    const NxWaveformSubMode mode = currentSubMode();
    if (mode == WAVEFORM_SUBMODE_MIN_MAX || (curvesShown() && m_zoom != ZOOM_MAX))
        emit newMenuButtonHighlighting(6, true);
}

void NxContextWaveform::manageMenu7KeyReleased()
{
    emit newMenuButtonHighlighting(6, false);
    if (curvesShown()) {
        if (m_zoom < ZOOM_MAX)
            ++m_zoom;
        emit newMenuButtons();
    } else if (currentSubMode() == WAVEFORM_SUBMODE_MIN_MAX) {
        m_contextMgr->sendNewAcquisitionRequest(REQUEST_RESET_RMS_PEAKS,
                                                NxConf::NxStopType(NxConf::STOP_TYPE_DATE_REACHED));
    }
}

void NxContextWaveform::manageMenu8KeyPressed()
{
    if (curvesShown() && m_zoom != 0)
        emit newMenuButtonHighlighting(7, true);
}

void NxContextWaveform::manageMenu8KeyReleased()
{
    emit newMenuButtonHighlighting(7, false);
    if (curvesShown()) {
        if (m_zoom > 0)
            --m_zoom;
        emit newMenuButtons();
    }
}

} // namespace NxCtx
