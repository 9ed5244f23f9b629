/*
 * Connects the waveform context to a filter selector widget, so that map changes, up and down
 * presses and new selections reach the selector without help from the derived screen. The filter
 * mode is read once here; a later selection updates only the widget, and the derived screen has to
 * call setFilterMode itself.
 */
#include "View/Display/Waveform/nxdispwaveform.h"

#include "Context/Screen/nxcontextwaveform.h"
#include "Context/nxcontextmgr.h"
#include "View/Widget/nxfilterwidget.h"

namespace NxView {
namespace NxDisp {

NxDispWaveform::NxDispWaveform(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDisplay(manager, manager->contextWaveform(), menu, id, nullptr), m_waveform(manager->contextWaveform())
{
    const int8_t selected = m_waveform->filterSelected();
    m_filterMode = selectedFilterMode();
    m_filterWidget = new NxWidget::NxFilterWidget(manager->keyboard(), m_waveform->filterMap(),
                                                  static_cast<unsigned char>(selected), nullptr);
    connect(m_waveform, &NxCtx::NxContextFilter::newFilterMap, m_filterWidget,
            &NxWidget::NxFilterWidget::updateFilterMap);
    connect(m_waveform, &NxCtx::NxContextFilter::filterUpSelected, m_filterWidget,
            &NxWidget::NxFilterWidget::showUpButtonHighlighted);
    connect(m_waveform, &NxCtx::NxContextFilter::filterDownSelected, m_filterWidget,
            &NxWidget::NxFilterWidget::showDownButtonHighlighted);
    connect(m_waveform, &NxCtx::NxContextFilter::newFilterSelected, m_filterWidget,
            &NxWidget::NxFilterWidget::updateFilterSelected);
}

NxDispWaveform::~NxDispWaveform()
{
    // Runs before the QWidget base deletes its children, so a selector placed in the screen's
    // layout is removed from it first and not deleted twice.
    delete m_filterWidget;
}

NxCtx::NxContextFilter* NxDispWaveform::getContext() const
{
    return m_waveform;
}

Nx::FilterMode NxDispWaveform::selectedFilterMode() const
{
    // The cast makes a negative index a high key: -1 looks up 255.
    return m_waveform->filterMap().value(static_cast<unsigned char>(m_waveform->filterSelected()), Nx::FilterMode(0));
}

} // namespace NxDisp
} // namespace NxView
