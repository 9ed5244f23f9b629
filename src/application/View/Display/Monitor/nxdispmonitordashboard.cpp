/*
 * Builds the dashboard from a list view of tiles with a lift beside it, filled from the shared
 * monitor if there is one. The context's lift signals reach liftUp and liftDown, which turn the
 * page through showLiftPage unless a tile is expanded. The view's focused signal goes to
 * slotFocused, which hides the lift while one tile fills the view. The focused row is kept by the
 * list view and the context, so a new dashboard can open with its tile still expanded.
 */
#include "View/Display/Monitor/nxdispmonitordashboard.h"

#include "Campaign/Monitor/nxcampaignmonitor.h"
#include "Common/nxlocator.h"
#include "Context/Recording/nxcontextmonitoroutcome.h"
#include "Context/nxcontextmgr.h"
#include "Monitor/nxmonitor.h"
#include "View/Display/Monitor/nxdispmonitordivisionslistview.h"
#include "View/Widget/nxliftwidget.h"
#include "View/Widget/nxtitle.h"
#include "View/nxmenu.h"

#include <QHBoxLayout>
#include <QLabel>

namespace NxView {
namespace NxDisp {

namespace nx_dispmonitordashboard {

constexpr NxIconId ICON_MONITORING = 137;
constexpr int TILES_PER_PAGE = 8;
// Highest page index, counted from 0. Eleven divisions at eight a page take rows 0 to 7 and 8 to
// 10; more than sixteen would need a higher value.
constexpr int16_t LAST_PAGE = 1;
constexpr int LIFT_WIDTH = 44;

} // namespace nx_dispmonitordashboard

NxDispMonitorDashboard::NxDispMonitorDashboard(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispMonitorOutcome(manager, menu, id, tr("DASHBOARD"), nx_dispmonitordashboard::ICON_MONITORING, nullptr)
{
    setObjectName(QStringLiteral("NxDispMonitorDashboard"));
    buildUI();
    NxDispMonitorDashboard::updateAppColors();
    if (NxCtx::NxContextMonitorOutcome* context = getContext()) {
        connect(context, &NxCtx::NxContextMonitorOutcome::liftUpSelected, this, &NxDispMonitorDashboard::liftUp);
        connect(context, &NxCtx::NxContextMonitorOutcome::liftDownSelected, this, &NxDispMonitorDashboard::liftDown);
    }
    connect(m_listView, &NxDispMonitorDivisionsListView::focused, this, &NxDispMonitorDashboard::slotFocused);
    NxDispMonitorDashboard::updateMenuButtons();
    NxCtx::NxContextMonitorOutcome* context = getContext();
    // Building the view restores the focus without emitting focused, so slotFocused has not run
    // and the lift's visibility is set here. The row read is the one the view checked and wrote
    // back.
    m_lift->setVisible(!context || context->focusedDivision() == -1);
}

void NxDispMonitorDashboard::buildUI()
{
    using namespace nx_dispmonitordashboard;
    NxCtx::NxContextMonitorOutcome* context = getContext();
    {
        auto monitor = Nx::NxLocatorMt<NxMonit::NxMonitor>::get();
        NxMonit::NxMonitor* model = monitor.get();
        NxCamp::NxCampaignMonitor* campaign = model ? model->getCampaign() : nullptr;
        // A name from the card is shown as it is, never as markup.
        title()->titleLabel()->setTextFormat(Qt::PlainText);
        title()->setTitleText(campaign ? campaign->name() : tr("DASHBOARD"));
        // The 4 by 2 grid has to agree with TILES_PER_PAGE, or paging would ask for the wrong
        // first row.
        m_listView = new NxDispMonitorDivisionsListView(model ? model->getMonitorDivisionsModel() : nullptr, 4, 2, context);
        m_listView->setFixedSize(BODY_WIDTH - LIFT_WIDTH, BODY_HEIGHT);
        m_listView->setFocusedDivision(context ? context->focusedDivision() : short(-1));
    }
    m_lift = new NxWidget::NxLiftWidget(contextMgr() ? contextMgr()->keyboard() : nullptr, nullptr);
    auto* layout = new QHBoxLayout();
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(0);
    layout->addWidget(m_listView);
    layout->addWidget(m_lift);
    // Installing the layout also makes body() the parent of both widgets, which puts their
    // lifetime in its hands.
    body()->setLayout(layout);
}

void NxDispMonitorDashboard::updateAppColors()
{
    NxDispMonitorOutcome::updateAppColors();
    if (m_lift)
        m_lift->updateAppColors();
}

void NxDispMonitorDashboard::updateMenuButtons()
{
    NxDispMonitorOutcome::updateMenuButtons();
    if (menu())
        menu()->setButtonHighlighting(0, true);
}

void NxDispMonitorDashboard::liftUp()
{
    if (!m_listView || m_listView->focusedDivision() >= 0)
        return;
    // Paging wraps: up from page 0 gives -1 and so page 1, while liftDown turns 2 back into 0.
    const int16_t page = int16_t(m_liftPage - 1);
    showLiftPage(page < 0 ? nx_dispmonitordashboard::LAST_PAGE : page);
}

void NxDispMonitorDashboard::liftDown()
{
    if (!m_listView || m_listView->focusedDivision() >= 0)
        return;
    const int16_t page = int16_t(m_liftPage + 1);
    showLiftPage(page > nx_dispmonitordashboard::LAST_PAGE ? int16_t(0) : page);
}

void NxDispMonitorDashboard::showLiftPage(int16_t page)
{
    m_liftPage = page;
    m_listView->setIndexVisible(short(page * nx_dispmonitordashboard::TILES_PER_PAGE));
}

void NxDispMonitorDashboard::slotFocused(bool on)
{
    if (m_lift)
        m_lift->setVisible(!on);
}

} // namespace NxDisp
} // namespace NxView
