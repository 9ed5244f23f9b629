/*
 * Shows the division tiles in a wrapping grid and switches between that grid and one expanded
 * tile. A tap travels from the delegate's divisionClicked to onDivisionClicked, which toggles the
 * focus through setFocusedDivision and then emits focused. The focused row and the current index
 * must move together, because the delegate reads both to size and paint the tiles.
 */
#include "View/Display/Monitor/nxdispmonitordivisionslistview.h"

#include "Context/Recording/nxcontextmonitoroutcome.h"
#include "Monitor/Dashboard/nxmonitordivisionsmodel.h"

#include <algorithm>

namespace NxView {
namespace NxDisp {

NxDispMonitorDivisionsListView::NxDispMonitorDivisionsListView(NxMonit::NxMonitorDivisionsModel* model,
                                                               uchar maxItemsPerLine, uchar maxItemsPerColumn,
                                                               NxCtx::NxContextMonitorOutcome* context)
    : QListView(nullptr), m_maxItemsPerLine(std::max<uchar>(maxItemsPerLine, 1)),
      m_maxItemsPerColumn(std::max<uchar>(maxItemsPerColumn, 1)), m_context(context)
{
    setObjectName(QStringLiteral("myNxDispMonitorDivisionsListView"));
    setStyleSheet(QStringLiteral("QListView#myNxDispMonitorDivisionsListView{border: none;}"));
    setFrameShape(QFrame::NoFrame);
    setSelectionRectVisible(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setEditTriggers(QAbstractItemView::CurrentChanged);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setModel(model);
    setItemDelegate(&m_delegate);
    connect(&m_delegate, &NxDispMonitorDivision::divisionClicked, this,
            &NxDispMonitorDivisionsListView::onDivisionClicked);
}

NxDispMonitorDivisionsListView::~NxDispMonitorDivisionsListView()
{
    // The delegate is a member: the view must not reach it while tearing down.
    setItemDelegate(nullptr);
}

// A row outside the model, such as -1, is expected to give an invalid index, which clears the
// current one and leaves the scroll position alone.
void NxDispMonitorDivisionsListView::setIndexVisible(short row)
{
    const QModelIndex index = model() ? model()->index(row, 0) : QModelIndex();
    setCurrentIndex(index);
    if (index.isValid())
        scrollTo(index, QAbstractItemView::EnsureVisible);
}

void NxDispMonitorDivisionsListView::setFocusedDivision(short row)
{
    // A division the model no longer has would leave every tile at size 0 and nothing to tap.
    if (row >= 0 && (!model() || row >= model()->rowCount()))
        row = -1;
    // Stored before the current index moves, so that anything the move triggers already sees the
    // new focus.
    m_focusedDivision = row;
    if (m_context)
        m_context->setFocusedDivision(row);
    setIndexVisible(row);
}

void NxDispMonitorDivisionsListView::onDivisionClicked(int row)
{
    if (!model())
        return;
    const QModelIndex index = model()->index(row, 0);
    setCurrentIndex(index);
    // A tap on the expanded row collapses it: from -1, tapping row 3 focuses 3, and tapping it
    // again returns to -1.
    if (row == m_focusedDivision) {
        setFocusedDivision(-1);
        emit focused(false);
    } else {
        setFocusedDivision(short(row));
        emit focused(true);
    }
    if (currentIndex().isValid())
        scrollTo(currentIndex());
    // The tile sizes depend on the focus, and this signal makes the view lay them out again. The
    // index was taken beforehand because collapsing clears the current one.
    emit m_delegate.sizeHintChanged(index);
}

} // namespace NxDisp
} // namespace NxView
