#include "View/ItemViews/nxgridview.h"

namespace NxView {
namespace NxItemViews {

NxGridView::NxGridView(QWidget* parent) : QAbstractItemView(parent)
{
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setDragEnabled(false);
    clearSelection();
}

NxGridView::~NxGridView() = default;

QRect NxGridView::visualRect(const QModelIndex&) const
{
    return QRect(100, 100, 50, 50);
}

void NxGridView::scrollTo(const QModelIndex&, ScrollHint) {}

QModelIndex NxGridView::indexAt(const QPoint& point) const
{
    if (!model())
        return QModelIndex();
    return model()->index(point.x(), point.y() % 100, QModelIndex());
}

QModelIndex NxGridView::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    return QModelIndex();
}

int NxGridView::horizontalOffset() const
{
    return 0;
}

int NxGridView::verticalOffset() const
{
    return 0;
}

bool NxGridView::isIndexHidden(const QModelIndex& index) const
{
    return index.column() > 4;
}

void NxGridView::setSelection(const QRect&, QItemSelectionModel::SelectionFlags)
{
    if (selectionModel())
        selectionModel()->select(QModelIndex(), QItemSelectionModel::Select | QItemSelectionModel::Current);
}

QRegion NxGridView::visualRegionForSelection(const QItemSelection&) const
{
    return QRegion();
}

} // namespace NxItemViews
} // namespace NxView
