/*
 * Shows a waveform with a row of per-channel value panes above the curves and a cursor readout
 * below. New data arrives through updateContainer, which stores the container pointer and passes
 * it to the panes and the readout; filter, system, colour and cursor changes then redraw from that
 * same pointer. Filter and system changes go through updateComponents, which selects the visible
 * panes and ends by refreshing the readout. The readout depends on a reference channel and start
 * index that getZeroCrossingIdx picks from the filter mode and distribution system. The widgets
 * must exist before any of these updates run, so the constructor builds them first.
 */
#include "View/Display/Waveform/nxdispwavermsthdcf.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfharmonic.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfnominal.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Signage/nxcontsig.h"
#include "Container/Waveform/nxcontwavermsthdcf.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "Context/nxcontextmgr.h"
#include "DateTime/nxdatetimemgr.h"
#include "View/Display/Waveform/RmsThdCf/nxdispwavecursorvalues.h"
#include "View/Display/Waveform/RmsThdCf/nxdispwavecurves.h"
#include "View/Display/Waveform/RmsThdCf/nxdispwavevalue.h"
#include "View/Display/Waveform/RmsThdCf/nxmeasdisplayed.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Widget/nxfilterwidget.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace NxView {
namespace NxDisp {

namespace {

using NxContainer::ChannelIndex;

// Value panes in the order the screen keeps them.
const ChannelIndex tc_c_waveValueListOrder[] = {NxContainer::V1, NxContainer::V2, NxContainer::V3, NxContainer::VN,
                                                NxContainer::A1, NxContainer::A2, NxContainer::A3, NxContainer::AN,
                                                NxContainer::U1, NxContainer::U2, NxContainer::U3};

// The full word 0xFFFF marks a channel without a zero crossing and must be tested before masking:
// masked, it would become 511 and look like an ordinary index. The mask keeps the low nine bits,
// so 0x0A05 gives index 5.
constexpr uint16_t tc_c_waveNoZeroCrossing = 0xFFFF;
constexpr uint16_t tc_c_waveZeroCrossingMask = 0x1FF;

} // namespace

NxDispWaveRmsThdCf::NxDispWaveRmsThdCf(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispWaveform(manager, menu, id)
{
    setFixedHeight(405);
    setObjectName(QStringLiteral("DisplayWaveformRms"));
    {
        // The configuration handle is confined to this block, so it is gone before the widgets are
        // built. The settings are copied into members and later changes arrive through the
        // connections.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfHookUp* hookUp = configuration->hookUp(false);
        NxConf::NxConfHarmonic* harmonic = configuration->harmonic(false);
        NxConf::NxConfColors* colors = configuration->colors(false);
        m_distributionSystem = hookUp->distributionSystem();
        m_harmRatiosRef = harmonic->harmRatiosRef();
        m_nominalFreq = configuration->nominal(false)->nominalFreq();
        for (unsigned char slot = 0; slot < m_colors.size(); ++slot)
            m_colors[slot] = colors->color(NxConf::NxColorIndex(slot));
        setFilterMode(selectedFilterMode());
        // Queued, like the next connection, so the slot runs from this object's event loop and not
        // in the middle of the emitter's call. It also cannot run before the constructor has
        // created the widgets it updates.
        connect(hookUp, &NxConf::NxConfHookUp::newDistributionSystem, this,
                &NxDispWaveRmsThdCf::updateDistributionSystem, Qt::QueuedConnection);
        connect(harmonic, &NxConf::NxConfHarmonic::newHarmRatiosRef, this,
                &NxDispWaveRmsThdCf::updateHarmRatioReference, Qt::QueuedConnection);
        NxWidget::followChannelColors(colors, this, [this](unsigned char* values) { updateChannelColors(values); });
    }
    // Has to come first: the two calls after it dereference the panes, curves and cursor readout
    // created here.
    buildUI();
    updateAppColors();
    updateComponents();

    NxCtx::NxContextWaveform* waveform = context();
    connect(waveform, &NxCtx::NxContextFilter::newFilterSelected, this, &NxDispWaveRmsThdCf::updateFilterSelected);
    connect(waveform, &NxCtx::NxContextWaveform::cursorLeftSelected, m_cursorValues,
            &NxDispCursorValues::setHighlightLeftBtn);
    connect(waveform, &NxCtx::NxContextWaveform::cursorRightSelected, m_cursorValues,
            &NxDispCursorValues::setHighlightRightBtn);
    connect(waveform, &NxCtx::NxContextWaveform::newCursorPosition, m_curves, &NxDispWaveCurves::setCursorPos);
    connect(waveform, &NxCtx::NxContextWaveform::newCursorPosition, this, &NxDispWaveRmsThdCf::slotCursorPosition);

    NxTimeApp::NxDateTimeMgr* dateTime = manager->dateTime();
    // The hourglass stays over the curves until the first synchronisation. When that has already
    // happened, no connection is made and m_fpgaSync stays empty.
    if (dateTime != nullptr && !dateTime->isFirstSynchronized()) {
        m_fpgaSync =
            connect(dateTime, &NxTimeApp::NxDateTimeMgr::notifyFpgaSync, this, &NxDispWaveRmsThdCf::hideHourglass);
        m_curves->showHourglass(true);
    }
    updateMenuButtons();
}

NxDispWaveRmsThdCf::~NxDispWaveRmsThdCf()
{
    // Drops the pointers only. The layouts made the panes children of this screen, so the QWidget
    // base deletes them.
    m_values.clear();
}

void NxDispWaveRmsThdCf::buildUI()
{
    for (ChannelIndex channel : tc_c_waveValueListOrder) {
        auto* pane = new NxWidget::NxDispWaveValue(channel);
        // An explicit hide keeps the pane hidden when the screen is shown; updateComponents later
        // shows the ones the filter needs.
        pane->hide();
        m_values.append(pane);
    }
    m_curves = new NxDispWaveCurves(this);
    m_cursorValues = new NxDispWaveCursorValues(context());

    auto* screen = new QVBoxLayout(this);
    screen->setSpacing(0);
    screen->setContentsMargins(0, 0, 0, 0);

    auto* values = new QHBoxLayout();
    values->setSpacing(20);
    values->setContentsMargins(10, 0, 0, 0);
    // Panes stand on screen in ChannelIndex order, not in list order. Every index below
    // CHANNEL_COUNT needs an entry in tc_c_waveValueListOrder, otherwise valuePane returns null
    // here.
    for (int channel = 0; channel < NxContainer::CHANNEL_COUNT; ++channel)
        values->addWidget(valuePane(ChannelIndex(channel)));
    values->addStretch();
    screen->addLayout(values);

    auto* curves = new QHBoxLayout();
    curves->setSpacing(0);
    curves->setContentsMargins(0, 0, 0, 0);
    curves->addStretch(1);
    curves->addWidget(m_curves);
    curves->addStretch(1);
    auto* filter = new QVBoxLayout();
    filter->setSpacing(0);
    filter->setContentsMargins(0, 0, 0, 0);
    filter->addWidget(filterWidget(), 0, Qt::AlignBottom);
    curves->addLayout(filter);
    screen->addLayout(curves);

    screen->addStretch(1);
    screen->addWidget(m_cursorValues);
    screen->addStretch(1);
}

// Returns null for a channel without a pane. The callers use the result unchecked, so they may
// pass only channels from tc_c_waveValueListOrder.
NxWidget::NxDispWaveValue* NxDispWaveRmsThdCf::valuePane(ChannelIndex channel) const
{
    for (NxWidget::NxDispWaveValue* pane : m_values) {
        if (pane->channel() == channel)
            return pane;
    }
    return nullptr;
}

// Gives the step handed to the cursor readout for the current zoom. Levels 2 and 3 depend on the
// nominal frequency: level 3 gives 10 at 50 Hz and 12 otherwise. Level 0 and unlisted levels give
// 1.
int NxDispWaveRmsThdCf::getZoomSampling() const
{
    const bool fifty = m_nominalFreq.value() == NxConf::NOMINAL_FREQ_50HZ;
    switch (context()->zoom()) {
    case 1:
        return 2;
    case 2:
        return fifty ? 3 : 6;
    case 3:
        return fifty ? 10 : 12;
    default:
        return 1;
    }
}

// Returns the start index for the cursor readout and, when reference is not null, the channel it
// came from. Candidates are tried in order of preference. With FILTER_3U, a U1 word of 0xFFFF and
// a U2 word of 0x0123, the result is index 291 with U2 as reference.
uint16_t NxDispWaveRmsThdCf::getZeroCrossingIdx(ChannelIndex* reference) const
{
    using namespace NxContainer;
    const int system = m_distributionSystem.value();
    // Dereferences m_container, so it may be called only after the null test in pick.
    auto word = [this](ChannelIndex channel) { return m_container->samples(channel)->zeroCrossing; };
    // The first valid channel of the list gives the index; none: the first channel, index 0.
    auto pick = [&](std::initializer_list<std::pair<ChannelIndex, bool>> candidates) -> uint16_t {
        for (auto const& candidate : candidates) {
            // The order of the tests matters: a channel the system lacks is skipped without
            // reading its samples, and nothing is read before the first container has arrived.
            if (candidate.second && m_container != nullptr && word(candidate.first) != tc_c_waveNoZeroCrossing) {
                if (reference != nullptr)
                    *reference = candidate.first;
                return word(candidate.first) & tc_c_waveZeroCrossingMask;
            }
        }
        // The reference is written on this path too, so a caller's starting value never survives
        // the call.
        if (reference != nullptr)
            *reference = candidates.begin()->first;
        return 0;
    };
    const bool notSinglePhase3W = system != NxConf::DISTRIBUTION_1P_3W;
    // A range test that relies on the three-phase systems lying together in the enumeration. A
    // value inserted between these two would count as three-phase.
    const bool threePhases = system >= NxConf::DISTRIBUTION_3P_3W && system <= NxConf::DISTRIBUTION_3P_5W;
    const bool neutral = system == NxConf::DISTRIBUTION_1P_3W || system == NxConf::DISTRIBUTION_SPLIT_4W ||
                         system == NxConf::DISTRIBUTION_3P_5W;
    // The cast to int lets the switch take the plain number 1281 beside the named modes.
    switch (static_cast<int>(filterMode())) {
    case Nx::FILTER_2A:
    case Nx::FILTER_3A:
    case Nx::FILTER_4A:
        // The flags leave out channels the system does not have: on DISTRIBUTION_1P_3W, A2 is
        // skipped and AN may stand in when A1 has no crossing.
        return pick({{A1, true}, {A2, notSinglePhase3W}, {A3, threePhases}, {AN, neutral}});
    case Nx::FILTER_U:
        return pick({{U1, true}});
    case Nx::FILTER_3U:
        return pick({{U1, true}, {U2, true}, {U3, true}});
    case Nx::FILTER_L1:
        return pick({{V1, true}, {A1, true}});
    case Nx::FILTER_L2:
        return pick({{V2, true}, {A2, true}});
    case Nx::FILTER_L3:
        return pick({{V3, true}, {A3, true}});
    case Nx::FILTER_N:
        return pick({{VN, true}, {AN, true}});
    case 1281:
        return pick({{U1, true}, {A1, true}});
    // FILTER_2V, FILTER_3V and FILTER_4V end here, with the same conditions on the voltages as the
    // current filters have on the currents.
    default:
        return pick({{V1, true}, {V2, notSinglePhase3W}, {V3, threePhases}, {VN, neutral}});
    }
}

void NxDispWaveRmsThdCf::updateComponents()
{
    const NxWidget::NxMeasDisplayed shown = NxWidget::measDisplayedFor(filterMode());
    // Hiding all panes first means none is left over from the previous filter; only the channels
    // of the new one are shown again.
    for (NxWidget::NxDispWaveValue* pane : m_values)
        pane->hide();
    for (ChannelIndex channel : NxWidget::measDisplayedChannels(shown))
        valuePane(channel)->show();
    // Hidden panes get the mode and colours as well, so they are up to date when a later filter
    // shows them.
    for (NxWidget::NxDispWaveValue* pane : m_values)
        pane->updateComponents(filterMode(), m_colors.data());
    m_curves->updateComponents();
    m_cursorValues->updateComponents(filterMode(), m_colors.data());
    refreshCursorValues();
}

// Recomputes the readout at the cursor's present position, for changes that do not move the
// cursor. Before the first container there is nothing to read, so the call does nothing.
void NxDispWaveRmsThdCf::refreshCursorValues()
{
    if (m_container == nullptr)
        return;
    ChannelIndex reference = NxContainer::V1;
    const uint16_t start = getZeroCrossingIdx(&reference);
    m_cursorValues->updateValues(m_container, m_cursorValues->getCursorPosition(), reference, start,
                                 static_cast<unsigned short>(getZoomSampling()));
}

void NxDispWaveRmsThdCf::updateFilterSelected(uint8_t index)
{
    // The signal carries a position in the filter map, not a mode. A position missing from the map
    // gives mode 0.
    setFilterMode(context()->filterMap().value(index, Nx::FilterMode(0)));
    updateComponents();
}

void NxDispWaveRmsThdCf::updateContainer(NxContainer::NxContainer* container)
{
    // The type test is what makes the static_cast below valid. Any other container is ignored and
    // the previous one stays in use.
    if (container == nullptr || container->type() != DISPLAY_WAVEFORM)
        return;
    const NxCtx::NxWaveformSubMode mode = context()->currentSubMode();
    // Keeps the pointer, not a copy: cursor moves and setting changes read through it later, so
    // the container must stay alive until another replaces it.
    m_container = static_cast<NxContainer::NxContWaveRmsThdCf*>(container);
    for (NxWidget::NxDispWaveValue* pane : m_values)
        pane->updateValues(m_container, mode, m_harmRatiosRef);
    m_curves->updateValues();
    refreshCursorValues();
}

bool NxDispWaveRmsThdCf::updateContainerSignage(NxContainer::NxContainer* container)
{
    // The base class decides whether the container is accepted. The signage and phase order are
    // read only after it has returned true.
    if (!NxDisplay::updateContainerSignage(container))
        return false;
    NxContainer::NxContSig signal = contSig();
    // The panes get a pointer to a local copy, valid only during the call.
    for (NxWidget::NxDispWaveValue* pane : m_values)
        pane->updateSignage(&signal);
    context()->setPhaseDetection(phaseOrderError());
    setFresnelIcon(phaseOrderError());
    return true;
}

void NxDispWaveRmsThdCf::setFresnelIcon(bool inverted)
{
    // Position 5 and icons 91 and 90 must agree with the sixth entry in updateMenuButtons, which
    // sets the same key from the context's state.
    if (menu() != nullptr)
        menu()->setButtonIcon(5, inverted ? 91 : 90);
}

void NxDispWaveRmsThdCf::updateMenuButtons()
{
    NxMTab::NxMenu* softKeys = menu();
    if (softKeys == nullptr)
        return;
    const NxCtx::NxWaveformSubMode mode = context()->currentSubMode();
    const unsigned zoom = context()->zoom();
    struct Button {
        NxIconId icon;
        bool disabled;
        bool highlighted;
    };
    // The place in the array is the soft key's index. The last two keys are disabled at the ends
    // of the zoom range: at zoom 0, key 6 is enabled with icon 283 and key 7 disabled with icon
    // 286.
    const Button buttons[8] = {
        {190, false, mode == NxCtx::WAVEFORM_SUBMODE_RMS},
        {217, false, mode == NxCtx::WAVEFORM_SUBMODE_THD},
        {46, false, mode == NxCtx::WAVEFORM_SUBMODE_CF},
        {134, false, false},
        {211, false, false},
        {context()->phaseDetectionInverted() ? 91 : 90, false, false},
        {zoom == NxCtx::NxContextWaveform::ZOOM_MAX ? 284 : 283, zoom == NxCtx::NxContextWaveform::ZOOM_MAX, false},
        {zoom == 0 ? 286 : 285, zoom == 0, false},
    };
    for (uchar i = 0; i < 8; ++i) {
        softKeys->setButtonIcon(i, buttons[i].icon);
        softKeys->setButtonDisabled(i, buttons[i].disabled);
        softKeys->setButtonHighlighting(i, buttons[i].highlighted);
    }
}

// Takes the position from the signal, where refreshCursorValues asks the readout for it. The
// cursor line moves even without a container; only the values need one.
void NxDispWaveRmsThdCf::slotCursorPosition(double position)
{
    m_curves->setCursorPos(position);
    if (m_container == nullptr)
        return;
    ChannelIndex reference = NxContainer::V1;
    const uint16_t start = getZeroCrossingIdx(&reference);
    m_cursorValues->updateValues(m_container, position, reference, start,
                                 static_cast<unsigned short>(getZoomSampling()));
}

// The reference changes the computed values but not which channels are visible, so the panes are
// recalculated from the stored container and the layout is left alone.
void NxDispWaveRmsThdCf::updateHarmRatioReference(NxConf::NxHarmRatiosRef reference)
{
    m_harmRatiosRef = reference;
    const NxCtx::NxWaveformSubMode mode = context()->currentSubMode();
    for (NxWidget::NxDispWaveValue* pane : m_values)
        pane->updateValues(m_container, mode, m_harmRatiosRef);
    refreshCursorValues();
}

void NxDispWaveRmsThdCf::updateDistributionSystem(NxConf::NxDistributionSystem system)
{
    m_distributionSystem = system;
    // Also picks up a new reference channel, since the refresh at its end runs getZeroCrossingIdx
    // with the system just stored.
    updateComponents();
}

void NxDispWaveRmsThdCf::updateChannelColors(unsigned char* colors)
{
    // The caller's array must hold at least as many entries as m_colors. The widgets are then
    // given the member's data, not the caller's pointer.
    std::copy(colors, colors + m_colors.size(), m_colors.begin());
    for (NxWidget::NxDispWaveValue* pane : m_values)
        pane->updateChannelColors(m_colors.data());
    m_curves->updateComponents();
    m_cursorValues->updateComponents(filterMode(), m_colors.data());
}

void NxDispWaveRmsThdCf::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    // A style sheet set here also applies to child widgets, so it goes first and the children then
    // set their own colours.
    setStyleSheet(QStringLiteral("background-color: %1; color: %2")
                      .arg(colors.getDispBackground().name(), colors.getDispText().name()));
    for (NxWidget::NxDispWaveValue* pane : m_values)
        pane->updateAppColors();
    filterWidget()->updateAppColors();
    m_curves->updateAppColors();
    m_cursorValues->updateAppColors();
}

void NxDispWaveRmsThdCf::hideHourglass()
{
    // Makes the notification one-shot: later synchronisations no longer reach this screen.
    disconnect(m_fpgaSync);
    m_curves->showHourglass(false);
}

} // namespace NxDisp
} // namespace NxView
