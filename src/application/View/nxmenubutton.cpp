/*
 * Draws one soft key by hand: a filled rectangle with an ellipse over its top edge, then a text or
 * an icon. The setters store state and, apart from setPhotoViewerMode, ask for a repaint;
 * paintEvent combines that state with the colours and icons fetched from the locators. Text and
 * icon exclude each other, since setting one clears the other.
 */
#include "View/nxmenubutton.h"

#include "View/nxuicolors.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPixmap>

namespace NxView {
namespace NxMTab {

NxMenuButton::NxMenuButton(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    setFlat(true);
    setObjectName(QStringLiteral("MenuButton"));
    setStyleSheet(QStringLiteral("QPushButton#MenuButton { border: none}"));
    setFixedSize(99, 44);
    // Markup in a key's text is interpreted, so a literal < has to be escaped.
    m_text.setTextFormat(Qt::RichText);
    update();
}

void NxMenuButton::setHighlight(const bool& on)
{
    m_highlighted = on;
    update();
}

void NxMenuButton::setImage(NxIconId id)
{
    m_icon = id;
    // paintEvent prefers text, so one left over would hide the new icon.
    m_text.setText(QString());
    update();
}

void NxMenuButton::setText(QString text)
{
    m_text.setText(text);
    m_icon = 0;
    update();
}

void NxMenuButton::setPhotoViewerMode(bool on)
{
    m_photoViewerMode = on;
}

void NxMenuButton::paintEvent(QPaintEvent* /*event*/)
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2, height() / 2);
    QFont font = QApplication::font();
    font.setWeight(QFont::Bold);
    font.setPointSize(13);
    painter.setFont(font);
    painter.setPen(Qt::NoPen);
    QColor fill;
    if (m_photoViewerMode)
        fill = m_highlighted ? colors.getPhotoViewerFocus() : colors.getPhotoViewerBackground();
    else
        fill = m_highlighted ? colors.getFocus() : colors.getHeaderMenusBackground();
    painter.setBrush(fill);
    painter.drawRect(QRect(QPoint(-46, -9), QPoint(45, 17)));
    painter.drawEllipse(QRect(QPoint(-46, -19), QPoint(45, -1)));

    if (!m_text.text().isEmpty()) {
        painter.setPen(isEnabled() ? colors.getMenusText() : colors.getDisabled());
        // Must come before the size is read, so that the text is measured in this font. At the
        // fixed size of 99 by 44, x works out as -48 + (91 - w) / 2: a text 41 wide starts at -23.
        m_text.prepare(painter.transform(), font);
        const double w = m_text.size().width();
        const double h = m_text.size().height();
        const int x = int(-(height() - 1) - 5 + ((width() - 1) - 7 - w) / 2);
        const int y = int(-9 - (27 - h) / 2);
        painter.drawStaticText(x, y, m_text);
        return;
    }
    const QString path = Nx::NxLocator<NxUiIcons>::get().getIcon(m_icon, m_highlighted ? SoftKeyHighlight : Header);
    if (path.isEmpty())
        return;
    const QPixmap image(path);
    painter.drawPixmap(-(image.width() / 2), -(image.height() / 2), image);
}

void NxMenuButton::changeEvent(QEvent* event)
{
    // Enabling the key again does not bring the highlight back.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        m_highlighted = false;
    QPushButton::changeEvent(event);
}

} // namespace NxMTab
} // namespace NxView
