/*
 * Shows a check box image with an optional text and reports left button presses and releases as
 * signals. A touch does not change the checked state; the receiver has to call setChecked. The
 * setters store their flag and go through updateAppColors, which derives the frame style, the
 * image and the text colour from all the flags together.
 */
#include "View/Widget/nxcheckboxlabel.h"

#include "View/nxuicolors.h"
#include "View/nxuiicons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace NxView {
namespace NxWidget {

namespace {

// A missing icon gives a null pixmap, which is returned unscaled. Otherwise the height follows the
// width, so the proportions are kept.
QPixmap checkboxImage(NxIconId id, int width)
{
    const QPixmap image(Nx::NxLocator<NxUiIcons>::get().getIcon(id, Screen));
    return image.isNull() ? image : image.scaledToWidth(width, Qt::SmoothTransformation);
}

} // namespace

NxCheckboxLabel::NxCheckboxLabel(QString text, bool enabled, short iconWidth, short height)
    : QFrame(nullptr), m_enabled(enabled), m_iconWidth(iconWidth)
{
    setObjectName(QStringLiteral("CheckboxLabel"));
    m_textLabel = new QLabel(this);
    m_iconLabel = new QLabel(this);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    QFont font = QApplication::font();
    font.setPointSize(15);
    m_textLabel->setFont(font);
    m_textLabel->setFixedHeight(height);
    // setText already restyles the whole widget, so both labels and the icon width must be set up
    // before this call.
    setText(text);
    m_iconLabel->setFixedSize(iconWidth, height);
    m_layout->addWidget(m_iconLabel);
    m_layout->addWidget(m_textLabel);
    updateAppColors();
    update();
}

NxCheckboxLabel::~NxCheckboxLabel() = default;

void NxCheckboxLabel::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    updateAppColors();
}

void NxCheckboxLabel::setHighlight(bool highlight)
{
    if (highlight == m_highlight)
        return;
    m_highlight = highlight;
    updateAppColors();
}

// QWidget::setEnabled is not virtual: a call through a QWidget pointer reaches the Qt method and
// leaves m_enabled as it was.
void NxCheckboxLabel::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    updateAppColors();
}

void NxCheckboxLabel::setWarning(bool warning)
{
    m_warning = warning;
    updateAppColors();
}

void NxCheckboxLabel::setText(const QString& text)
{
    m_textLabel->setText(text);
    // A hidden label takes no room in the layout, so without text only the image is left.
    m_textLabel->setVisible(!text.isEmpty());
    updateAppColors();
}

QString NxCheckboxLabel::getText() const
{
    return m_textLabel->text();
}

void NxCheckboxLabel::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    // QLabel derives from QFrame, so a plain QFrame rule would match the two labels as well.
    // Naming the object keeps the rounded highlight on the outer frame.
    if (m_highlight)
        setStyleSheet(QStringLiteral("QFrame#CheckboxLabel{background-color : %1;border-radius : 12px}"
                                     "QLabel{background-color : none}")
                          .arg(colors.getFocus().name()));
    else
        setStyleSheet(QStringLiteral("QFrame{background-color : none;}QLabel{background-color : none}"));

    // Disabled outranks warning: a checked box with a warning shows 49 while enabled, but 48 once
    // disabled. The text colour below follows the same order.
    const NxIconId box = !m_enabled ? (m_checked ? 48 : 51) : m_warning ? (m_checked ? 49 : 52) : (m_checked ? 47 : 50);
    m_iconLabel->setPixmap(checkboxImage(box, m_iconWidth));

    const QColor text = !m_enabled ? colors.getDisabled() : (m_warning ? colors.getError() : colors.getDispText());
    m_textLabel->setStyleSheet(QStringLiteral("QLabel{ color: %1;}").arg(text.name()));
}

void NxCheckboxLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_enabled)
        emit pressed();
}

void NxCheckboxLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_enabled)
        emit released();
}

} // namespace NxWidget
} // namespace NxView
