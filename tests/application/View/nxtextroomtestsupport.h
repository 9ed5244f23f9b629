#pragma once

#include "nxviewtestsupport.h"

#include <QLabel>
#include <QRect>
#include <QStyle>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace NxViewTest {

// Where a one-line label draws its text, in the coordinates of `in` (the label or one of its
// ancestors): its drawn width placed by its alignment within its room, over its height.
inline QRect drawnTextRect(QLabel const& label, QWidget const* in)
{
    const QRect room =
        label.contentsRect().adjusted(label.margin() + std::max(0, label.indent()), 0, -label.margin(), 0);
    const int width = drawnWidth(label);
    const Qt::Alignment alignment = QStyle::visualAlignment(label.layoutDirection(), label.alignment());
    const int left = (alignment & Qt::AlignRight)     ? room.right() + 1 - width
                     : (alignment & Qt::AlignHCenter) ? room.left() + (room.width() - width) / 2
                                                      : room.left();
    return QRect(label.mapTo(in, QPoint(left, room.top())), QSize(width, room.height()));
}

// The part of that text that draws: without the blanks that hold a sign's place at its start.
inline QRect inkRect(QLabel const& label, QWidget const* in)
{
    QRect drawn = drawnTextRect(label, in);
    const Qt::Alignment alignment = QStyle::visualAlignment(label.layoutDirection(), label.alignment());
    if (!(alignment & Qt::AlignRight)) {
        const QString text = label.text();
        int blanks = 0;
        while (blanks < text.size() && text.at(blanks) == QLatin1Char(' '))
            ++blanks;
        drawn.setLeft(drawn.left() + QFontMetrics(label.font()).horizontalAdvance(text.left(blanks)));
    }
    return drawn;
}

// Each label's text whole within its own room, and at least `gap` pixels from the text of every
// other label of the list that shares rows with it.
inline void expectWholeAndApart(std::vector<QLabel const*> const& labels, QWidget const* in, int gap,
                                std::string const& what)
{
    for (QLabel const* label : labels) {
        EXPECT_LE(drawnWidth(*label), roomOf(*label)) << what << ": \"" << label->text().toStdString() << "\"";
        const QRect drawn = inkRect(*label, in);
        for (QLabel const* other : labels) {
            if (other == label)
                continue;
            const QRect near = inkRect(*other, in);
            if (near.bottom() < drawn.top() || near.top() > drawn.bottom() || near.width() == 0 || drawn.width() == 0)
                continue;
            const int apart = std::max(near.left() - drawn.right() - 1, drawn.left() - near.right() - 1);
            EXPECT_GE(apart, gap) << what << ": \"" << label->text().toStdString() << "\" at " << drawn.left() << ".."
                                  << drawn.right() + 1 << " and \"" << other->text().toStdString() << "\" at "
                                  << near.left() << ".." << near.right() + 1;
        }
    }
}

// The entries of the screen's filter column: each box within the screen, its text whole within
// the box and clear of its rounded edges.
inline void expectFilterEntriesInside(QWidget const& screen, std::string const& what)
{
    int shown = 0;
    for (QLabel const* entry : screen.findChildren<QLabel*>(QStringLiteral("FilterItem"))) {
        if (!entry->isVisibleTo(&screen))
            continue;
        ++shown;
        const QRect box(entry->mapTo(&screen, QPoint(0, 0)), entry->size());
        EXPECT_TRUE(box.left() >= 0 && box.right() < screen.width())
            << what << ": \"" << entry->text().toStdString() << "\" over " << box.left() << ".." << box.right() + 1
            << " of " << screen.width();
        EXPECT_LE(drawnWidth(*entry), entry->width() - 2) << what << ": \"" << entry->text().toStdString() << "\"";
    }
    EXPECT_GE(shown, 2) << what;
}

} // namespace NxViewTest
