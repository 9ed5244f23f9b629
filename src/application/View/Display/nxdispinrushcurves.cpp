/*
 * Shows a recorded inrush capture on a stack of two pages, the curves with their panes or a
 * progress label. New graphic data and filter changes from the inrush context both lead to
 * updateComponents, which picks the page by the number of measures and then refreshes the panes.
 * Cursor moves go straight to the viewer. The screen keeps its own copies of the channel colours
 * and the campaign's sensor ratios.
 */
#include "View/Display/nxdispinrushcurves.h"
#include "View/Display/nxrecordedcurvelayout.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Inrush/nxdispinrushcursorvalues.h"
#include "View/Display/Inrush/nxdispinrushcurveviewer.h"
#include "View/Display/Inrush/nxdispinrushvalues.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/nxuicolors.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

NxDispInrushCurves::NxDispInrushCurves(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDisplay(manager, manager->contextInrush(), menu, id, nullptr)
{
    setObjectName(QStringLiteral("NxDispInrushCurves"));
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfColors* colors = configuration->colors(false);
        // Filled directly, since updateChannelColors also uses m_viewer, which is null until
        // buildUI has run.
        for (unsigned char slot = 0; slot < m_colors.size(); ++slot)
            m_colors[slot] = colors->color(NxConf::NxColorIndex(slot));
        NxWidget::followChannelColors(colors, this, [this](unsigned char* values) { updateChannelColors(values); });
    }
    // Has to come before the two updates, as both dereference the panes created here.
    buildUI();
    updateAppColors();
    updateComponents();
}

NxDispInrushCurves::~NxDispInrushCurves() = default;

NxCtx::NxContextInrush* NxDispInrushCurves::context() const
{
    // The cast holds because the constructor hands manager->contextInrush() to the base class.
    return static_cast<NxCtx::NxContextInrush*>(getContext());
}

Nx::FilterMode NxDispInrushCurves::filterMode() const
{
    return context()->selectedFilterMode();
}

int NxDispInrushCurves::graphicMode() const
{
    return context()->graphicMode();
}

bool NxDispInrushCurves::tubeCurvesHidden() const
{
    return context()->tubeCurvesHidden();
}

QVector<double> NxDispInrushCurves::valuesAt(unsigned short column)
{
    return m_viewer->valuesAt(column);
}

// Keeps a private copy of the ratios, so a pointer obtained earlier from sensorsRatios() dangles
// after this call. With a null record the given distribution is ignored: (3, nullptr) stores 1 and
// no ratios. Nothing is redrawn here.
void NxDispInrushCurves::setCampaignWiring(int distribution, NxConf::NxConfSensorsRatios* ratios)
{
    m_distribution = ratios != nullptr ? distribution : 1;
    m_ratios = ratios != nullptr ? std::make_unique<NxConf::NxConfSensorsRatios>(*ratios, nullptr) : nullptr;
}

bool NxDispInrushCurves::showsProgress() const
{
    return m_pages->currentWidget() == m_progress;
}

void NxDispInrushCurves::buildUI()
{
    m_pages = new QStackedWidget(this);
    auto* curves = new QWidget(m_pages);
    m_values = new NxDispInrushValues(this);
    m_viewer = new NxDispInrushCurveViewer(this);
    m_cursorValues = new NxDispInrushCursorValues(this);
    layOutRecordedCurve(curves, m_values, m_viewer, m_cursorValues);
    m_progress = new QLabel(tr("In progress..."), m_pages);
    m_progress->setAlignment(Qt::AlignCenter);
    // Added first, so the curves are page 0, the index updateComponents selects.
    m_pages->addWidget(curves);
    m_pages->addWidget(m_progress);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_pages);

    NxCtx::NxContextInrush* inrush = context();
    connect(inrush, &NxCtx::NxContextInrush::newGraphicData, this, &NxDispInrushCurves::updateComponents);
    connect(inrush, &NxCtx::NxContextFilter::newFilterSelected, this, &NxDispInrushCurves::updateComponents);
    followRecordedCursor(this, inrush, m_cursorValues, [this](double x) { m_viewer->updateCursor(x); });
}

void NxDispInrushCurves::updateComponents()
{
    // With no measures the panes are left as they were, hidden behind the progress page.
    if (context()->measuresSize() == 0) {
        m_pages->setCurrentWidget(m_progress);
        return;
    }
    m_pages->setCurrentIndex(0);
    m_values->updateComponents();
    m_viewer->updateComponents();
    m_cursorValues->updateComponents();
    m_viewer->updateValues();
    m_cursorValues->setCursorPosition(context()->cursor()->position());
}

// The array must hold at least as many entries as m_colors, which is 8. The copy is made first so
// that the viewer can read the new values through color().
void NxDispInrushCurves::updateChannelColors(unsigned char* colors)
{
    for (unsigned char slot = 0; slot < m_colors.size(); ++slot)
        m_colors[slot] = colors[slot];
    m_viewer->updateChannelColors();
}

void NxDispInrushCurves::updateAppColors()
{
    NxUiColors const& c = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("NxDispInrushCurves, QLabel {background-color: %1; color: %2;}")
                      .arg(c.getDispBackground().name(), c.getDispText().name()));
    m_viewer->updateAppColors();
    m_values->updateAppColors();
    m_cursorValues->updateAppColors();
}

} // namespace NxDisp
} // namespace NxView
