/*
 * Draws one dashboard tile and turns a released touch into divisionClicked. The list view found in
 * option.widget decides the mode: without a focused division sizeHint gives each tile a grid cell,
 * otherwise the current index gets the whole view and the others shrink to nothing. paint takes
 * its rectangles from tileAreas and its content from the model's roles, drawing frame, title and
 * badge first, then the faint pictogram, and the lists or issue count on top. Pictures come from
 * three hashes that are filled on demand and kept as long as the delegate.
 */
#include "View/Display/Monitor/nxdispmonitordivision.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/nxconfiguration.h"
#include "Monitor/Dashboard/nxmonitordivision.h"
#include "Monitor/Dashboard/nxmonitordivisionsmodel.h"
#include "View/Display/Monitor/nxdispmonitordivisionslistview.h"
#include "View/Widget/nxtextfit.h"
#include "View/nxuicolors.h"
#include "View/nxuiicons.h"

#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <algorithm>

namespace NxView {
namespace NxDisp {

namespace nx_dispmonitordivision {

using Status = NxMonit::NxMonitorDivisionStatus::Status;

constexpr NxIconId ICON_OK = 149;
constexpr NxIconId ICON_KO = 121;

NxUiColors const& colors()
{
    return Nx::NxLocator<NxUiColors>::get();
}

QPen statusPen(Status status)
{
    return QPen(QBrush(NxDispMonitorDivision::toColor(status)), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Works on its own copy, so the caller's font stays as it was. Italic is cleared each time because
// displayList sets it for a label and then derives the value's font from the painter's current
// one.
QFont sizedFont(QFont font, int points, bool bold)
{
    font.setPointSize(points);
    font.setBold(bold);
    font.setItalic(false);
    return font;
}

} // namespace nx_dispmonitordivision

// Insets every part from the tile's inclusive corners. For a 200 x 180 grid tile at (0, 0), x2 is
// 199 and y2 is 179, so j is 168 and k is 148. The badge then spans x 166 to 197 and y 2 to 33,
// and the title starts at (16, 16), 146 wide and 24 high. It ends at y 39, so the issue area
// begins at 40.
NxDispMonitorDivision::Areas NxDispMonitorDivision::tileAreas(QRect const& tile, bool expanded)
{
    const int x1 = tile.left(), y1 = tile.top(), x2 = tile.right(), y2 = tile.bottom();
    const int j = x2 - x1 - 31;
    const int k = y2 - y1 - 31;
    const int half = j / 2;
    const int s = expanded ? 64 : 32;
    Areas a;
    a.frame = QRect(x1 + 9, y1 + 9, x2 - x1 - 17, y2 - y1 - 17);
    a.badge = QRect(QPoint(x2 - s - 1, y1 + 2), QPoint(x2 - 2, y1 + s + 1));
    // The title stops short of the badge: the verdict never covers it.
    a.title = QRect(x1 + 16, y1 + 16, a.badge.left() - 4 - (x1 + 16), expanded ? k / 10 : k / 6);
    a.issues = QRect(QPoint(x1 + 16, a.title.bottom() + 1), QPoint(x2 - 16, y2 - 16));
    // Both boxes come out half - 14 wide with 14 pixels between them. Doubling half instead of
    // using j keeps them equal when j is odd.
    a.settings = QRect(QPoint(x1 + 23, a.title.bottom() + 8), QPoint(x1 + half + 8, y2 - 23));
    a.highlights = QRect(QPoint(x1 + half + 23, a.title.bottom() + 8), QPoint(x1 + 2 * half + 8, y2 - 23));
    return a;
}

// Tries one line at 15 points expanded or 12 in the grid. A line that had to shrink is still kept
// if it fits at 10 points or more; below that a break in two is considered, which needs a blank in
// the name.
NxDispMonitorDivision::Title NxDispMonitorDivision::fitTitle(QFont const& base, QString const& name, int width,
                                                             bool expanded)
{
    using namespace nx_dispmonitordivision;
    const QFont asked = sizedFont(base, expanded ? 15 : 12, true);
    Title title{NxWidget::fittingFont(asked, name, width), {name}};
    if (title.font.pointSize() == asked.pointSize())
        return title;
    // Broken at the blank nearest the middle, each line drawn whole by the same rule, where one
    // line would be small (or cut even at the smallest size); two lines stay at 10 points at
    // most, clear of the issue count below.
    constexpr int SMALL = 10;
    if (title.font.pointSize() >= SMALL && QFontMetrics(title.font).horizontalAdvance(name) <= width)
        return title;
    // Looks for the blank nearest the middle; on a tie the earlier one stays. In "AB CD EF" the
    // middle is 4 and the blanks are at 2 and 5, so the cut falls at 5 and gives "AB CD" and "EF".
    int cut = -1;
    for (int i = 0; i < name.size(); ++i)
        if (name.at(i) == QLatin1Char(' ') && (cut < 0 || qAbs(i - name.size() / 2) < qAbs(cut - name.size() / 2)))
            cut = i;
    if (cut < 0)
        return title;
    const QString first = name.left(cut).trimmed();
    const QString second = name.mid(cut + 1).trimmed();
    // Only the wider half is fitted, since one font has to serve both lines.
    const QFontMetrics metrics(asked);
    const QString wider = metrics.horizontalAdvance(first) >= metrics.horizontalAdvance(second) ? first : second;
    QFont smaller = asked;
    smaller.setPointSize(std::min(asked.pointSize(), SMALL));
    const QFont twoLines = NxWidget::fittingFont(smaller, wider, width);
    // Two lines must earn their place: they are taken if their font is larger than the single
    // line's, or if the single line overflows the width anyway.
    if (twoLines.pointSize() > title.font.pointSize() || QFontMetrics(title.font).horizontalAdvance(name) > width) {
        title.font = twoLines;
        title.lines = QStringList{first, second};
    }
    return title;
}

// Issues and missing values share the error colour. UNKNOWN falls to the default and gets the
// plain text colour, so a division not yet judged shows a neutral border.
QColor NxDispMonitorDivision::toColor(NxMonit::NxMonitorDivisionStatus::Status status)
{
    using namespace nx_dispmonitordivision;
    switch (status) {
    case NxMonit::NxMonitorDivisionStatus::CLEAN:
        return colors().getSuccess();
    case NxMonit::NxMonitorDivisionStatus::ISSUES:
    case NxMonit::NxMonitorDivisionStatus::NOT_AVAILABLE:
        return colors().getError();
    default:
        return colors().getDispText();
    }
}

// The answer depends on the view's focus, so a change of focus needs a new layout;
// onDivisionClicked asks for it through sizeHintChanged.
QSize NxDispMonitorDivision::sizeHint(QStyleOptionViewItem const& option, QModelIndex const& index) const
{
    auto const* view = qobject_cast<NxDispMonitorDivisionsListView const*>(option.widget);
    if (!view)
        return QItemDelegate::sizeHint(option, index);
    const int w = view->width();
    const int h = view->height();
    // The pixel taken off leaves slack on each row: a view 800 wide with 4 tiles a line gives 199
    // each, 796 in all, so the fourth does not wrap.
    if (view->focusedDivision() < 0)
        return QSize(w / view->maxItemsPerLine() - 1, h / view->maxItemsPerColumn());
    // Relies on the focused row also being the current index, as setFocusedDivision arranges. If
    // the two parted, the wrong tile, or none, would fill the view.
    return index == view->currentIndex() ? QSize(w, h) : QSize(0, 0);
}

void NxDispMonitorDivision::paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const
{
    using namespace nx_dispmonitordivision;
    using Role = NxMonit::NxMonitorDivisionsModel::Role;
    auto const* view = qobject_cast<NxDispMonitorDivisionsListView const*>(option.widget);
    const bool anyFocused = view && view->focusedDivision() >= 0;
    const bool current = view && index == view->currentIndex();
    // With one tile expanded the others have size 0 and must leave no trace over it.
    if (anyFocused && !current)
        return;
    const bool expanded = anyFocused && current;

    const QRect tile = option.rect;
    const Areas areas = tileAreas(tile, expanded);
    const int s = expanded ? 64 : 32;
    const Status status = index.data(Role::StatusRole).value<Status>();
    const unsigned count = index.data(Role::NbIssuesRole).toUInt();
    const QColor background = colors().getDispBackground();
    const QColor text = colors().getDispText();

    // Pen, brush, font and opacity change below, and displayList also replaces the clip. The
    // matching restore hands the painter back as it came, ready for the next tile.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setOpacity(1.0);
    painter->setBrush(QBrush(background, Qt::SolidPattern));

    painter->setPen(statusPen(status));
    painter->drawRoundedRect(areas.frame, 10, 10, Qt::AbsoluteSize);

    if (expanded) {
        painter->setPen(QPen(QColor(Qt::lightGray), 1));
        painter->drawRect(areas.settings);
        painter->drawRect(areas.highlights);
    }

    painter->setPen(text);
    const Title title = fitTitle(painter->font(), index.data(Role::NameRole).toString(), areas.title.width(), expanded);
    painter->setFont(title.font);
    if (title.lines.size() == 1) {
        painter->drawText(areas.title, Qt::AlignLeft | Qt::AlignVCenter, title.lines.first());
    } else {
        // The lines are stacked downwards from the top of the title area, one line spacing apart,
        // rather than centred in its height.
        const int line = painter->fontMetrics().lineSpacing();
        for (int i = 0; i < title.lines.size(); ++i)
            painter->drawText(QRect(areas.title.left(), areas.title.top() + i * line, areas.title.width(), line),
                              Qt::AlignLeft | Qt::AlignVCenter, title.lines.at(i));
    }

    // A radius of half the side turns the square into a circle. The brush still holds the
    // background colour, so the circle hides the corner of the frame under it.
    painter->setPen(statusPen(status));
    painter->drawRoundedRect(areas.badge, s / 2, s / 2);

    // The expanded badge carries the count at a third of its size, 64 / 3 = 21 points. Lowering
    // the opacity afterwards lets the status picture lie over the number without hiding it; with
    // no count the picture is drawn solid.
    if (expanded && count != 0) {
        painter->setPen(text);
        painter->setFont(sizedFont(painter->font(), s / 3, false));
        painter->drawText(areas.badge, Qt::AlignCenter, QString::number(count));
        painter->setOpacity(0.2);
    }

    if (status != NxMonit::NxMonitorDivisionStatus::UNKNOWN) {
        const bool failed = status == NxMonit::NxMonitorDivisionStatus::ISSUES ||
                            status == NxMonit::NxMonitorDivisionStatus::NOT_AVAILABLE;
        const NxIconId icon = status == NxMonit::NxMonitorDivisionStatus::CLEAN ? ICON_OK : failed ? ICON_KO : 0;
        const QString path = Nx::NxLocator<NxUiIcons>::get().getIcon(icon, Screen);
        if (!path.isEmpty()) {
            QImage const& picture = statusPicture(path);
            // The centred 32 x 32 square of the picture: (16, 0) in a 64-wide one; a 32-wide
            // one is taken whole rather than cut in half.
            if (!picture.isNull())
                painter->drawImage(areas.badge, picture, QRect((picture.width() - 32) / 2, 0, 32, 32));
        }
    }

    // Takes the same 31 pixels off as tileAreas, which keeps the pictogram clear of the tile's
    // edge. It is centred on the tile: across x 0 to 199, a picture 101 wide starts at 99 - 50 =
    // 49.
    const int j = tile.right() - tile.left() - 31;
    const int k = tile.bottom() - tile.top() - 31;
    QImage const& picture = scaledPicture(index.data(Role::IconUrlRole).toString(), QSize(j, k));
    if (!picture.isNull()) {
        painter->setOpacity(0.2);
        const int x = (tile.left() + tile.right()) / 2 - (picture.width() - 1) / 2;
        const int y = (tile.top() + tile.bottom()) / 2 - (picture.height() - 1) / 2;
        painter->drawImage(QPoint(x, y), picture);
    }
    // The badge or the pictogram may have left the opacity at 0.2, and the text that follows must
    // be solid.
    painter->setOpacity(1.0);

    if (expanded) {
        displayList(painter, areas.settings, tr("Settings"),
                    index.data(Role::SettingsRole).value<NxMonit::NxMonitorDivisionFields>(), 2.0f);
        // A division judged without values highlights its statistics as not available.
        if (count != 0 || status == NxMonit::NxMonitorDivisionStatus::NOT_AVAILABLE)
            displayList(painter, areas.highlights, tr("Highlights"),
                        index.data(Role::HighlightsRole).value<NxMonit::NxMonitorDivisionFields>(), 2.0f);
    } else if (status != NxMonit::NxMonitorDivisionStatus::UNKNOWN) {
        // A grid tile shows its count even when it is 0, unlike the expanded badge; only UNKNOWN
        // shows none.
        displayNbIssues(painter, areas.issues, count);
    }
    painter->restore();
}

// Only the release emits the row, so one tap toggles a tile once. Returning true reports every
// event as handled, which keeps the view from going on to open an editor for it.
bool NxDispMonitorDivision::editorEvent(QEvent* event, QAbstractItemModel* model, QStyleOptionViewItem const& option,
                                        QModelIndex const& index)
{
    Q_UNUSED(model)
    Q_UNUSED(option)
    if (event && event->type() == QEvent::MouseButtonRelease)
        emit divisionClicked(index.row());
    return true;
}

// The number sits at the bottom of the upper half and the word at the top of the lower one, so
// they meet in the middle at any tile height. Both 0 and 1 take the singular.
void NxDispMonitorDivision::displayNbIssues(QPainter* painter, QRect const& rect, unsigned count) const
{
    using namespace nx_dispmonitordivision;
    const int h = rect.height() / 2;
    const QRect upper(rect.left(), rect.top(), rect.width(), h);
    const QRect lower(rect.left(), rect.top() + h, rect.width(), h);
    painter->setPen(colors().getDispText());
    painter->setFont(sizedFont(painter->font(), 25, true));
    painter->drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, QString::number(count));
    painter->setFont(sizedFont(painter->font(), 12, false));
    painter->drawText(lower, Qt::AlignHCenter | Qt::AlignTop, count <= 1 ? tr("issue") : tr("issues"));
}

// A known channel also gives an invalid colour when there is no configuration or no colour set, so
// a caller cannot count on a valid one.
QColor NxDispMonitorDivision::getColorFromChannelString(QChar const& channel) const
{
    NxConf::NxColorIndex slot;
    if (channel == QLatin1Char('1'))
        slot = NxConf::COLOR_INDEX_V1;
    else if (channel == QLatin1Char('2'))
        slot = NxConf::COLOR_INDEX_V2;
    else if (channel == QLatin1Char('3'))
        slot = NxConf::COLOR_INDEX_V3;
    else if (channel == QLatin1Char('N'))
        slot = NxConf::COLOR_INDEX_VN;
    else
        return QColor();
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfColors* set = configuration.get() ? configuration->colors(false) : nullptr;
    return set ? NxConf::paletteColor(set->color(slot)) : QColor();
}

// Draws the heading and then one row per item, label first and value after it. It leaves its font,
// pen and clip set on the painter, and relies on the caller to restore them.
void NxDispMonitorDivision::displayList(QPainter* painter, QRect const& rect, QString title,
                                        QList<QPair<QString, QVariant>> const& items, float lineSpacing) const
{
    using namespace nx_dispmonitordivision;
    const QColor text = colors().getDispText();
    painter->setPen(text);
    painter->setFont(sizedFont(painter->font(), 12, true));
    // Replacing the clip matters for the second list: intersecting with the first list's box,
    // which lies beside it, would leave nothing to draw in.
    painter->setClipRect(rect, Qt::ReplaceClip);
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignTop, title);

    constexpr int P = 10;
    const QString channel = tr("Channel");
    const int lineHeight = int(float(P) * lineSpacing);
    for (int i = 1; i <= items.size(); ++i) {
        QPair<QString, QVariant> const& item = items.at(i - 1);
        // Rows count from 1, which leaves room for the heading. With a spacing of 2.0 and the
        // box's top at 50, the first row starts at 50 + 15 + 20 = 85 and the second at 105, each
        // 20 high.
        const int top = int(float(rect.top()) + 15.0f + float(P) * lineSpacing * float(i));
        const QRect line(rect.left(), top, rect.width(), lineHeight);
        const QString label = item.first + QStringLiteral(": ");
        QFont labelFont = sizedFont(painter->font(), P, false);
        labelFont.setItalic(true);
        painter->setFont(labelFont);
        painter->setPen(text);
        int valueLeft;
        if (label.startsWith(channel, Qt::CaseSensitive)) {
            // The character straight after the translated word picks the circle's colour and is
            // written inside it: "Channel1" gives '1'. The colon added to the label means a bare
            // "Channel" gives ':', which has no colour.
            const QChar ch = label.size() > channel.size() ? label.at(channel.size()) : QChar();
            const QRect circle(line.left() + 1, line.top() + 1, lineHeight - 2, lineHeight - 2);
            painter->save();
            painter->setBrush(Qt::NoBrush);
            painter->setPen(QPen(getColorFromChannelString(ch), 3));
            painter->drawEllipse(circle);
            painter->restore();
            painter->setFont(sizedFont(painter->font(), P, false));
            painter->setPen(text);
            painter->drawText(circle, Qt::AlignCenter, QString(ch));
            valueLeft = line.left() + lineHeight + 6;
        } else {
            painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, label);
            valueLeft = line.left() + painter->fontMetrics().horizontalAdvance(label) + 10;
        }
        painter->setFont(sizedFont(painter->font(), P, true));
        painter->setPen(text);
        // A list is joined with a separator after each element, so 1 and 2 read "1; 2; ", and may
        // wrap down to the bottom of the box. Strings are kept out of this branch and shrink to
        // fit their one line instead.
        if (item.second.canConvert<QVariantList>() && item.second.userType() != QMetaType::QString) {
            QString joined;
            for (QVariant const& element : item.second.value<QVariantList>())
                joined += element.toString() + QStringLiteral("; ");
            const QRect area(QPoint(valueLeft, line.top()), QPoint(rect.right(), rect.bottom()));
            painter->drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, joined);
        } else {
            const QRect area(QPoint(valueLeft, line.top()), QPoint(rect.right(), line.bottom()));
            const QString value = item.second.toString();
            painter->setFont(NxWidget::fittingFont(painter->font(), value, area.width()));
            painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, value);
        }
    }
}

// A picture that fails to load is stored as a null image and not tried again. The reference points
// into the hash, so use it before the next call that may insert.
QImage const& NxDispMonitorDivision::statusPicture(QString const& path) const
{
    auto it = m_statusPictures.find(path);
    if (it == m_statusPictures.end())
        it = m_statusPictures.insert(path, QPixmap(path).toImage());
    return it.value();
}

// Looks for the picture at exactly this size first, then draws it from the vector file, and last
// scales the decoded bitmap. The size is part of the key, as in "p@168x148", so grid and expanded
// tiles keep separate entries.
QImage const& NxDispMonitorDivision::scaledPicture(QString const& path, QSize const& box) const
{
    const QString key =
        path + QLatin1Char('@') + QString::number(box.width()) + QLatin1Char('x') + QString::number(box.height());
    auto it = m_scaled.find(key);
    if (it != m_scaled.end())
        return it.value();
    QImage scaled;
    // A pictogram that comes as a drawing too is drawn at the size the tile shows it, never as
    // its small bitmap blown up.
    const QString drawn = path.isEmpty() ? QString() : path + QStringLiteral(".svg");
    QSvgRenderer drawing;
    if (!drawn.isEmpty() && QFile::exists(drawn) && drawing.load(drawn) && box.width() > 0 && box.height() > 0) {
        // Fits the drawing into the box without distorting it: a 100 x 50 view box in a 168 x 148
        // box becomes 168 x 84.
        const QSize size = drawing.viewBox().size().scaled(box, Qt::KeepAspectRatio);
        scaled = QImage(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, so without this the parts the drawing leaves
        // open would show garbage.
        scaled.fill(Qt::transparent);
        QPainter painter(&scaled);
        painter.setRenderHint(QPainter::Antialiasing);
        drawing.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        return m_scaled.insert(key, scaled).value();
    }
    // The full-size bitmap is cached by path alone, so a second tile size scales it again without
    // reading the file.
    auto decoded = m_pictures.find(path);
    if (decoded == m_pictures.end())
        decoded = m_pictures.insert(path, path.isEmpty() ? QImage() : QImage(path, "PNG"));
    if (!decoded.value().isNull() && box.width() > 0 && box.height() > 0)
        scaled = decoded.value().scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A null result is stored too, so a missing picture or an empty box costs the lookup only once
    // per size.
    return m_scaled.insert(key, scaled).value();
}

} // namespace NxDisp
} // namespace NxView
