/*
 * Keeps the button's state in dynamic properties and lets the style sheet choose colours from
 * them. A state setter writes its property and then calls repolish(); the sheet itself is rebuilt
 * only by updateAppColors(). The constructor without a text applies no sheet, so a subclass or the
 * caller has to do it.
 */
#include "View/Widget/nxbutton.h"

#include "View/nxuicolors.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

namespace NxView {
namespace NxWidget {

NxButton::NxButton(QWidget* parent) : NxFitLabel(parent)
{
    setObjectName(QStringLiteral("NxButton"));
    setProperty("NxHighlight", false);
    setProperty("NxHighlightError", false);
    setProperty("NxDisabled", false);
    setProperty("NxValid", true);
}

NxButton::NxButton(QString text, short width, QWidget* parent) : NxButton(parent)
{
    // Inside a constructor this runs NxButton's own version, so a subclass with another sheet must
    // apply it in its own constructor.
    updateAppColors();
    // Measured at the size it is drawn: a text that fits only at 13 pt is drawn at 13 pt.
    QFont font = QApplication::font();
    font.setPointSize(15);
    if (QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPointSize(13);
    setText(text);
    setFont(font);
}

// Qt does not re-evaluate property selectors when a property changes; without this the old colours
// would stay.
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
    // For the text colour, invalid or error comes first, then disabled, then normal. The
    // background follows NxHighlight alone, so a disabled, highlighted button has disabled text on
    // the focus colour.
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
    // Only NxValid blocks the signals; a button marked NxDisabled still emits them.
    if (property("NxValid").toBool() && event->button() == Qt::LeftButton)
        emit pressed(nullptr);
}

void NxButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (property("NxValid").toBool() && event->button() == Qt::LeftButton)
        emit released(nullptr);
}

} // namespace NxWidget
} // namespace NxView
