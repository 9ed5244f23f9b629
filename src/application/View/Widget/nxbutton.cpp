#include "nxbutton.h"

#include "nxuicolors.h"
#include "nxuiicons.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPixmap>
#include <QStyle>

namespace NxView {
namespace NxWidget {

namespace {

QPixmap nxButtonImage(int id, int background)
{
    return QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(id, NxBackgroundType(background)));
}

} // namespace

NxButton::NxButton(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("NxButton"));
    setProperty("NxHighlight", false);
    setProperty("NxHighlightError", false);
    setProperty("NxDisabled", false);
    setProperty("NxValid", true);
}

NxButton::NxButton(QString text, short width, QWidget* parent) : NxButton(parent)
{
    updateAppColors();
    // Measured at the size it is drawn: a text that fits only at 13 pt is drawn at 13 pt.
    QFont font = QApplication::font();
    font.setPointSize(15);
    if (QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPointSize(13);
    setText(text);
    setFont(font);
}

void NxButton::repolish()
{
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void NxButton::setHighlight(bool highlight, bool error)
{
    setProperty("NxHighlight", highlight);
    setProperty("NxHighlightError", error);
    repolish();
}

void NxButton::setDisabled(bool disabled)
{
    setProperty("NxDisabled", disabled);
    repolish();
}

bool NxButton::isDisabled() const
{
    return property("NxDisabled").toBool();
}

void NxButton::setValid(bool valid)
{
    setProperty("NxValid", valid);
    repolish();
}

void NxButton::updateAppColors()
{
    const NxUiColors& c = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(
        QStringLiteral(
            "QLabel#NxButton[NxValid=false] { color: %1; }QLabel#NxButton[NxValid=true][NxHighlightError=true] { color: "
            "%1; }QLabel#NxButton[NxValid=true][NxHighlightError=false][NxDisabled=true] { color: %2; "
            "}QLabel#NxButton[NxValid=true][NxHighlightError=false][NxDisabled=false] { color: %3; "
            "}QLabel#NxButton[NxHighlight=true] { border-radius : 12px; background-color: %4; "
            "}QLabel#NxButton[NxHighlight=false] { background-color: none; }")
            .arg(c.getError().name(), c.getDisabled().name(), c.getDispText().name(), c.getFocus().name()));
}

void NxButton::mousePressEvent(QMouseEvent* event)
{
    if (property("NxValid").toBool() && event->button() == Qt::LeftButton)
        emit pressed(nullptr);
}

void NxButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (property("NxValid").toBool() && event->button() == Qt::LeftButton)
        emit released(nullptr);
}

NxIconButton::NxIconButton(int id, int background, QWidget* parent) : NxButton(nullptr)
{
    setObjectName(QStringLiteral("NxIconButton"));
    setParent(parent);
    setFixedSize(64, 40);
    setAlignment(Qt::AlignCenter);
    setPixmap(nxButtonImage(id, background));
    updateAppColors();
}

NxIconButton::NxIconButton(QWidget* parent) : NxButton(parent)
{
    setFixedSize(64, 40);
    setAlignment(Qt::AlignCenter);
    updateAppColors();
}

void NxIconButton::updateAppColors()
{
    const NxUiColors& c = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("QLabel#NxIconButton { border-radius : 12px; }QLabel#NxIconButton[NxHighlightError=true] "
                                 "{ background-color: %1; }QLabel#NxIconButton[NxHighlightError=false][NxHighlight=true] "
                                 "{ background-color: %2; }QLabel#NxIconButton[NxHighlightError=false][NxHighlight=false] "
                                 "{ background-color: %3; }")
                      .arg(c.getError().name(), c.getFocus().name(), c.getHeaderMenusBackground().name()));
}

NxEnterResetButton::NxEnterResetButton(QWidget* parent) : NxIconButton(parent)
{
    setObjectName(QStringLiteral("NxEnterResetButton"));
    setState(false);
    updateAppColors();
    update();
}

void NxEnterResetButton::setState(bool reset)
{
    setPixmap(nxButtonImage(reset ? 63 : 75, Header));
}

void NxEnterResetButton::updateAppColors()
{
    const NxUiColors& c = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("QLabel#NxEnterResetButton { border-radius : 12px; }QLabel#NxEnterResetButton[NxHighlight=true] "
                                 "{ background-color: %1; }QLabel#NxEnterResetButton[NxHighlight=false] { background-color: %2; }")
                      .arg(c.getFocus().name(), c.getHeaderMenusBackground().name()));
}

NxResetButton::NxResetButton(QWidget* parent) : NxIconButton(parent)
{
    setObjectName(QStringLiteral("NxResetButton"));
    setProperty("NxPhoto", false);
    setPixmap(nxButtonImage(63, Header));
    setFixedSize(100, 40);
    updateAppColors();
}

void NxResetButton::setPhotoViewerMode(bool on)
{
    setProperty("NxPhoto", on);
    repolish();
}

void NxResetButton::updateAppColors()
{
    const NxUiColors& c = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(
        QStringLiteral("QLabel#NxResetButton { border-radius : 12px; }QLabel#NxResetButton[NxHighlight=true][NxPhoto=true] "
                       "{ background-color: %1; }QLabel#NxResetButton[NxHighlight=true][NxPhoto=false] { background-color: %2; "
                       "}QLabel#NxResetButton[NxHighlight=false][NxPhoto=true] { background-color: %3; "
                       "}QLabel#NxResetButton[NxHighlight=false][NxPhoto=false] { background-color: %4; }")
            .arg(c.getPhotoViewerFocus().name(), c.getFocus().name(), c.getPhotoViewerBackground().name(),
                 c.getHeaderMenusBackground().name()));
}

} // namespace NxWidget
} // namespace NxView
