#pragma once

#include "Monitor/Dashboard/nxmonitordivisiontype.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QItemDelegate>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

namespace NxView {
namespace NxDisp {

// One dashboard tile: the division's name, a status badge, its issue count and a faint
// picture; expanded (the focused division of its list view) it fills the view and shows the
// division's settings and highlights. A touch released on a tile emits its row.
class NxDispMonitorDivision : public QItemDelegate {
    Q_OBJECT
public:
    // Where a tile draws its parts, for a tile rectangle.
    struct Areas {
        QRect frame;
        QRect title;
        QRect issues;
        QRect settings;
        QRect highlights;
        QRect badge;
    };

    NxDispMonitorDivision() = default;

    static Areas tileAreas(QRect const& tile, bool expanded);
    // A tile's title as drawn: one line in the tile's font or smaller, or, where even the
    // smallest font cuts it, two lines broken at a blank. Never cut.
    struct Title {
        QFont font;
        QStringList lines;
    };
    static Title fitTitle(QFont const& base, QString const& name, int width, bool expanded);
    static QColor toColor(NxMonit::NxMonitorDivisionStatus::Status status);

    QSize sizeHint(QStyleOptionViewItem const& option, QModelIndex const& index) const override;
    void paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, QStyleOptionViewItem const& option,
                     QModelIndex const& index) override;

    void displayNbIssues(QPainter* painter, QRect const& rect, unsigned count) const;
    // Colour of a channel digit or letter ("1", "2", "3", "N"); invalid for any other.
    QColor getColorFromChannelString(QChar const& channel) const;
    void displayList(QPainter* painter, QRect const& rect, QString title,
                     QList<QPair<QString, QVariant>> const& items, float lineSpacing) const;

signals:
    void divisionClicked(int row);

private:
    // Pictures are decoded and scaled once, not on every paint.
    QImage const& scaledPicture(QString const& path, QSize const& box) const;
    QImage const& statusPicture(QString const& path) const;

    mutable QHash<QString, QImage> m_pictures;
    mutable QHash<QString, QImage> m_scaled;
    mutable QHash<QString, QImage> m_statusPictures;
};

} // namespace NxDisp
} // namespace NxView
