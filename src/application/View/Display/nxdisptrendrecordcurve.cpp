#include "View/Display/nxdisptrendrecordcurve.h"
#include "View/Display/nxrecordedcurvelayout.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Trend/nxdisptrendcursorvalues.h"
#include "View/Display/Trend/nxdisptrendcurveviewer.h"
#include "View/Display/Trend/nxdisptrendvalues.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Widget/nxmeasurelabel.h"
#include "View/nxuicolors.h"

#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

NxDispTrendRecordCurve::NxDispTrendRecordCurve(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                               NxHead::NxHeader* header)
    : NxDisplay(manager, manager->contextTrend(), menu, id, header)
{
    setObjectName(QStringLiteral("NxDispTrendRecordCurve"));
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfColors* colors = configuration->colors(false);
        for (unsigned char slot = 0; slot < m_colors.size(); ++slot)
            m_colors[slot] = colors->color(NxConf::NxColorIndex(slot));
        NxWidget::followChannelColors(colors, this, [this](unsigned char* values) { updateChannelColors(values); });
    }
    buildUI();
    updateAppColors();
}

NxDispTrendRecordCurve::~NxDispTrendRecordCurve() = default;

NxCtx::NxContextTrend* NxDispTrendRecordCurve::context() const
{
    return static_cast<NxCtx::NxContextTrend*>(getContext());
}

Nx::FilterMode NxDispTrendRecordCurve::filterMode() const
{
    return context()->selectedFilterMode();
}

void NxDispTrendRecordCurve::buildUI()
{
    m_values = new NxDispTrendValues(this);
    m_viewer = new NxDispTrendCurveViewer(this);
    m_cursorValues = new NxDispTrendCursorValues(this);
    layOutRecordedCurve(this, m_values, m_viewer, m_cursorValues)->addStretch();

    NxCtx::NxContextTrend* trend = context();
    connect(trend, &NxCtx::NxContextTrend::newLeftCursor, m_values, &NxDispTrendValues::setLeftCursor);
    connect(trend, &NxCtx::NxContextTrend::newRightCursor, m_values, &NxDispTrendValues::setRightCursor);
    followRecordedCursor(this, trend, m_cursorValues, [this](double x) { m_viewer->updateCursor(x); });
    connect(trend, &NxCtx::NxContextTrend::newCursorSelection, this,
            [this](double from, double to) { m_viewer->updateSelection(from, to); });
    connect(trend, &NxCtx::NxContextTrend::newEnergyValue, m_cursorValues,
            [this]() { m_cursorValues->updateValues(); });
    connect(trend, &NxCtx::NxContextTrend::newGraphicData, this, [this]() {
        updateComponents();
        updateValues();
    });
    connect(trend, &NxCtx::NxContextTrend::newGraphicMode, this, &NxDispTrendRecordCurve::updateComponents);
    connect(trend, &NxCtx::NxContextFilter::newFilterSelected, this, [this]() {
        updateComponents();
        updateValues();
    });
}

void NxDispTrendRecordCurve::updateComponents()
{
    m_values->updateComponents();
    m_viewer->updateComponents(true);
    m_cursorValues->updateComponents();
}

void NxDispTrendRecordCurve::updateValues()
{
    m_viewer->updateValues(true);
    m_cursorValues->updateValues();
}

void NxDispTrendRecordCurve::updateChannelColors(unsigned char* colors)
{
    for (unsigned char slot = 0; slot < m_colors.size(); ++slot)
        m_colors[slot] = colors[slot];
    m_viewer->updateChannelColors(true);
    m_cursorValues->updateChannelColors();
}

void NxDispTrendRecordCurve::updateAppColors()
{
    NxUiColors const& c = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("NxDispTrendRecordCurve {background-color: %1; color: %2;}")
                      .arg(c.getDispBackground().name(), c.getDispText().name()));
    m_viewer->updateAppColors();
    m_values->updateAppColors();
    m_cursorValues->updateAppColors();
}

void NxDispTrendRecordCurve::formatMeasure(NxConf::NxGlobalType quantity, NxMeasureLabel* label)
{
    switch (static_cast<int>(quantity.value())) {
    case 29:
    case 30:
    case 32:
    case 33:
        label->showFixedPoint(1, nullptr);
        break;
    case 43:
    case 44:
        label->showFixedPoint(3, nullptr);
        break;
    default:
        label->show4digits(nullptr, nullptr);
        break;
    }
}

} // namespace NxDisp
} // namespace NxView
