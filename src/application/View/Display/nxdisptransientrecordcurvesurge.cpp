/*
 * Shows a recorded surge capture in three panes, with the surge's peak and times in the upper one.
 * New graphic data or a new filter refreshes the components first and then the values. Each
 * component refresh also calls updatePulseInfos(), because the channel whose figures are shown
 * depends on the filter.
 */
#include "View/Display/nxdisptransientrecordcurvesurge.h"
#include "View/Display/nxrecordedcurvelayout.h"

#include "Campaign/Transient/nxcampaigntransient.h"
#include "Common/nxlocator.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Transient/Widget/nxdispsurgevalues.h"
#include "View/Display/Transient/Widget/nxdisptransientcursorvalues.h"
#include "View/Display/Transient/Widget/nxdisptransientcurvessurge.h"
#include "View/nxuicolors.h"

namespace NxView {
namespace NxDisp {

NxDispTransientRecordCurveSurge::NxDispTransientRecordCurveSurge(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                                 NxDisplayId id, NxHead::NxHeader* header)
    : NxDispTransientRecordCurveBase(manager, menu, id, header)
{
    setObjectName(QStringLiteral("NxDispTransientRecordCurveSurge"));
    // The panes must exist before any of the update calls below, which use them without null
    // checks.
    buildUI();
    updateComponents();
    updateAppColors();
    NxCtx::NxContextTransient* context = getContext();
    m_values->setTriggerInfos(dynamic_cast<NxCamp::NxCampaignTransient*>(context->getCampaign(-1)),
                              context->getCampaignCaptureParam(-1));
    // updateComponents() already sent these figures before the trigger details were set; they are
    // sent again now that the pane has both.
    updatePulseInfos();
}

NxDispTransientRecordCurveSurge::~NxDispTransientRecordCurveSurge() = default;

void NxDispTransientRecordCurveSurge::buildUI()
{
    m_values = new NxDispSurgeValues(this);
    m_plot = new NxDispTransientCurvesSurge(this);
    m_cursorValues = new NxDispTransientCursorValues(this);
    layOutRecordedCurve(this, m_values, m_plot, m_cursorValues);

    // The screen is the context object of both lambdas, so Qt drops the connections when it is
    // destroyed.
    NxCtx::NxContextTransient* context = getContext();
    followRecordedCursor(this, context, m_cursorValues, [this](double x) { m_plot->setCursorPos(x); });
    connect(context, &NxCtx::NxContextTransient::newGraphicData, this, [this]() {
        updateComponents();
        updateValues();
    });
    connect(context, &NxCtx::NxContextFilter::newFilterSelected, this, [this]() {
        updateComponents();
        updateValues();
    });
}

QVector<double> NxDispTransientRecordCurveSurge::getCursorValue(unsigned int column)
{
    // The filter and wiring are passed on each call, so the values follow the current selection
    // and the last setCampaignWiring().
    return m_plot->getXCurvePoint(column, filterMode(), distributionSystem());
}

void NxDispTransientRecordCurveSurge::updateComponents()
{
    m_values->updateComponents();
    m_plot->updateComponents();
    m_cursorValues->updateComponents();
    updatePulseInfos();
}

void NxDispTransientRecordCurveSurge::updateValues()
{
    // The plot goes first, since getCursorValue() takes its points from it.
    m_plot->updateValues();
    m_cursorValues->updateValues();
}

void NxDispTransientRecordCurveSurge::updatePulseInfos()
{
    using namespace NxContainer;
    NxCtx::NxContextTransient* context = getContext();
    // The filter is compared as an integer, so the order of the enumerators matters: one inserted
    // between FILTER_2V and FILTER_V1VN would use the trigger channel. The range test comes first
    // and wins over the single tests after it.
    const int f = filterMode();
    // V2 is the result for filters that match no branch. With FILTER_V3E outside the range, for
    // example, the peak and both times are read from V3.
    ChannelIndex channel = V2;
    if (f >= Nx::FILTER_2V && f <= Nx::FILTER_V1VN)
        channel = context->getTrigChannel().value();
    else if (f == Nx::FILTER_V1E)
        channel = V1;
    else if (f == Nx::FILTER_V3E)
        channel = V3;
    else if (f == Nx::FILTER_VNE)
        channel = VN;
    m_values->setSurgeInfos(context->getSurgePeak(channel), context->getSurgeT(channel), context->getSurgeTw(channel));
}

void NxDispTransientRecordCurveSurge::updateChannelColors(unsigned char* colors)
{
    // The shared colours are replaced before the panes are refreshed, so color() already returns
    // the new ones during the redraw.
    NxDispTransientRecordCurveBase::updateChannelColors(colors);
    m_values->updateChannelColors();
    m_plot->updateComponents();
    m_cursorValues->updateComponents();
}

void NxDispTransientRecordCurveSurge::updateAppColors()
{
    NxUiColors const& c = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("NxDispTransientRecordCurveSurge {background-color: %1; color: %2;}")
                      .arg(c.getDispBackground().name(), c.getDispText().name()));
    m_values->updateAppColors();
    m_plot->updateAppColors();
}

} // namespace NxDisp
} // namespace NxView
