/*
 * Runs the mains signalling screen: two value panes, a spectrum viewer with the filter beside it,
 * and the cursor values below. Changes of container, sub-mode, filter or signalling frequency are
 * stored or read back from the harmonic context, and then refreshValues pushes the whole state to
 * the widgets again. The last container is therefore kept by pointer and reread on later changes,
 * so it has to outlive them. Construction order matters: the configuration and filter map come
 * first, then the widgets, then the signals that target them.
 */
#include "View/Display/Harmonic/nxdispmsv.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfharmonic.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Msv/nxcontmsv.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Harmonic/nxdispmsvcursorvalues.h"
#include "View/Display/Harmonic/nxdispmsvvalues.h"
#include "View/Display/Harmonic/nxdispmsvviewer.h"
#include "View/Display/Harmonic/nxharmsoftkeys.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Widget/nxfilterwidget.h"
#include "View/nxuicolors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

NxDispMsv::NxDispMsv(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDisplay(manager, manager->contextHarmonic(), menu, id, nullptr), m_harmonic(manager->contextHarmonic())
{
    setFixedHeight(405);
    setObjectName(QStringLiteral("DispMsv"));
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfHarmonic* harmonic = configuration->harmonic(false);
        m_harmonicDisp = harmonic->harmonicDisp();
        // The spectrum's own filter list.
        m_harmonic->updateFilterMap(configuration->hookUp(false)->distributionSystem());
        // Called before the widgets exist; this relies on refreshValues returning while there is
        // no container or viewer.
        updateMsv1Frequency(harmonic->getMsv1());
        updateMsv2Frequency(harmonic->getMsv2());
        // Queued connections run the slot later from this display's event loop, with a copy of the
        // argument, rather than inside the code that changed the configuration.
        connect(harmonic, &NxConf::NxConfHarmonic::newHarmonicDisp, this, &NxDispMsv::updateHarmonicDisplay,
                Qt::QueuedConnection);
        connect(harmonic, &NxConf::NxConfHarmonic::newMSV1, this, &NxDispMsv::updateMsv1Frequency,
                Qt::QueuedConnection);
        connect(harmonic, &NxConf::NxConfHarmonic::newMSV2, this, &NxDispMsv::updateMsv2Frequency,
                Qt::QueuedConnection);
    }
    // The context stores the selection as an index, and the map turns it into a mode. An index
    // missing from the map gives mode 0.
    m_filterMode =
        m_harmonic->filterMap().value(static_cast<unsigned char>(m_harmonic->filterSelected()), Nx::FilterMode(0));
    buildUI();
    updateAppColors();

    using C = NxCtx::NxContextHarmonic;
    // These connections need m_filterWidget, so they come after buildUI. A new selection goes to
    // the filter widget for its look and to this display for its values.
    connect(m_harmonic, &NxCtx::NxContextFilter::newFilterMap, m_filterWidget,
            &NxWidget::NxFilterWidget::updateFilterMap);
    connect(m_harmonic, &NxCtx::NxContextFilter::filterUpSelected, m_filterWidget,
            &NxWidget::NxFilterWidget::showUpButtonHighlighted);
    connect(m_harmonic, &NxCtx::NxContextFilter::filterDownSelected, m_filterWidget,
            &NxWidget::NxFilterWidget::showDownButtonHighlighted);
    connect(m_harmonic, &NxCtx::NxContextFilter::newFilterSelected, m_filterWidget,
            &NxWidget::NxFilterWidget::updateFilterSelected);
    connect(m_harmonic, &NxCtx::NxContextFilter::newFilterSelected, this, &NxDispMsv::updateFilterSelected);
    connect(m_harmonic, &C::newSubMode, this, &NxDispMsv::updateSubMode);
    // Last, because the soft keys depend on the filter mode and harmonic display set above.
    updateMenuButtons();
}

NxDispMsv::~NxDispMsv()
{
    // The layouts have made the widget a child of this display. Deleting it here takes it off the
    // list of children, so the base destructor does not delete it again.
    delete m_filterWidget;
}

void NxDispMsv::buildUI()
{
    m_msv1Pane = new NxDispMsvValues(1);
    m_msv2Pane = new NxDispMsvValues(2);
    for (NxDispMsvValues* pane : {m_msv1Pane, m_msv2Pane}) {
        pane->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        NxWidget::keepPlaceWhenHidden(pane);
        // An explicit hide keeps the panes from appearing with the screen; refreshValues shows
        // those whose frequency is not 0.
        pane->hide();
    }
    auto* top = new QHBoxLayout();
    top->setSpacing(0);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_msv1Pane);
    top->addWidget(m_msv2Pane);

    m_viewer = new NxDispMsvViewer(m_harmonic);
    m_filterWidget = new NxWidget::NxFilterWidget(contextMgr()->keyboard(), m_harmonic->filterMap(),
                                                  static_cast<unsigned char>(m_harmonic->filterSelected()), nullptr);
    auto* chart = new QHBoxLayout();
    chart->setSpacing(0);
    chart->setContentsMargins(0, 0, 0, 0);
    // Equal stretches on both sides centre the viewer in the room left of the filter.
    chart->addStretch(1);
    chart->addWidget(m_viewer);
    chart->addStretch(1);
    chart->addWidget(m_filterWidget);

    m_cursorValues = new NxDispMsvCursorValues(m_harmonic);

    auto* screen = new QVBoxLayout(this);
    // The stretches around the cursor values share the height left over, so the panes and the
    // chart stay at the top.
    screen->setSpacing(0);
    screen->setContentsMargins(0, 0, 0, 0);
    screen->addLayout(top);
    screen->addLayout(chart);
    screen->addStretch(1);
    screen->addWidget(m_cursorValues);
    screen->addStretch(1);
}

void NxDispMsv::refreshValues()
{
    // Called from the constructor as well as from the slots, hence the null tests. Testing the
    // viewer covers the panes too, since buildUI creates them before it.
    if (m_container == nullptr || m_container->type() != DISPLAY_MSV || m_viewer == nullptr)
        return;
    // Read once, so that panes, viewer and cursor values are all drawn for the same sub-mode.
    const NxCtx::NxHarmonicSubMode mode = m_harmonic->currentSubMode();
    // A frequency not used keeps its pane's room, so the other pane stays in place.
    m_msv1Pane->updateValues(mode, m_container, m_filterMode, m_msv1);
    m_msv1Pane->setVisible(m_msv1 != 0);
    m_msv2Pane->updateValues(mode, m_container, m_filterMode, m_msv2);
    m_msv2Pane->setVisible(m_msv2 != 0);
    m_viewer->updateValues(mode, m_container, m_filterMode, m_msv1, m_msv2);
    m_cursorValues->updateValues(mode, m_container, m_filterMode);
}

void NxDispMsv::updateContainer(NxContainer::NxContainer* container)
{
    // The type is tested before the static_cast, which checks nothing itself. A container of
    // another type is ignored and the last one stays in use.
    if (container == nullptr || container->type() != DISPLAY_MSV)
        return;
    m_container = static_cast<NxContainer::NxContMsv*>(container);
    refreshValues();
}

bool NxDispMsv::updateContainerSignage(NxContainer::NxContainer* container)
{
    // The base class decides first; on false the panes keep their previous marks.
    if (!NxDisplay::updateContainerSignage(container))
        return false;
    const NxCtx::NxHarmonicSubMode mode = m_harmonic->currentSubMode();
    // A local object: the pointer given to the panes is valid during these calls and must not be
    // stored.
    NxContainer::NxContSig signal = contSig();
    m_msv1Pane->updateSignage(mode, &signal, m_filterMode);
    m_msv2Pane->updateSignage(mode, &signal, m_filterMode);
    return true;
}

// The argument is unused because refreshValues asks the context, which must already hold the new
// sub-mode when it emits the signal.
void NxDispMsv::updateSubMode(NxCtx::NxHarmonicSubMode)
{
    refreshValues();
}

void NxDispMsv::updateFilterSelected(uint8_t index)
{
    // The same lookup as in the constructor, made against the map as it stands now.
    m_filterMode = m_harmonic->filterMap().value(index, Nx::FilterMode(0));
    refreshValues();
}

void NxDispMsv::updateHarmonicDisplay(NxConf::NxHarmonicDisp display)
{
    // The display setting feeds the soft keys and none of the calls in refreshValues, so the
    // values are not redrawn.
    m_harmonicDisp = display;
    updateMenuButtons();
}

void NxDispMsv::updateMsv1Frequency(uint32_t frequency)
{
    // Frequency 0 means not used: the refresh then hides the pane, and a later non-zero value
    // brings it back.
    m_msv1 = frequency;
    refreshValues();
}

void NxDispMsv::updateMsv2Frequency(uint32_t frequency)
{
    m_msv2 = frequency;
    refreshValues();
}

void NxDispMsv::updateMenuButtons()
{
    // The keys are worked out afresh from context, filter mode, display and zoom, so this can be
    // called again after a change to one of them.
    applyHarmSoftKeys(menu(), harmSoftKeys(*m_harmonic, m_filterMode, m_harmonicDisp, m_harmonic->msvZoom()));
}

void NxDispMsv::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                      .arg(colors.getDispBackground().name(), colors.getDispText().name()));
    // These pointers are used without null tests, so buildUI must have run.
    m_viewer->updateAppColors();
    m_msv1Pane->updateAppColors();
    m_msv2Pane->updateAppColors();
    m_cursorValues->updateAppColors();
    m_filterWidget->updateAppColors();
}

} // namespace NxDisp
} // namespace NxView
