#pragma once

#include <QAbstractItemView>

namespace NxView {
namespace NxItemViews {

// Item view with fixed geometry answers; no screen shows one.
class NxGridView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit NxGridView(QWidget* parent);
    ~NxGridView() override;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
};

} // namespace NxItemViews
} // namespace NxView
