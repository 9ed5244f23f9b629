/*
 * Stacks an up button, a text and a down button in a frame coloured from the theme. It keeps no
 * number and connects no button signal itself: the buttons are reached through their accessors,
 * and setText replaces the text between them.
 */
#include "View/Widget/nxvspinner.h"

#include "View/Widget/nxdownbutton.h"
#include "View/Widget/nxupbutton.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace NxView {
namespace NxWidget {

NxVSpinner::NxVSpinner(QString text) : QFrame(nullptr)
{
    // The selector in updateAppColors matches this name, so the two must change together or the
    // frame loses its theme colours.
    setObjectName(QStringLiteral("VSpinnerWidget"));
    m_upButton = new NxUpButton(this);
    m_downButton = new NxDownButton(this);
    m_label = new QLabel(this);
    QFont font = QApplication::font();
    font.setPointSize(14);
    m_label->setFont(font);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(20);
    m_layout->addWidget(m_upButton);
    m_layout->addWidget(m_label);
    m_layout->addWidget(m_downButton);
    setText(text);
    updateAppColors();
    update();
}

void NxVSpinner::setText(const QString& text)
{
    m_label->setText(text);
}

void NxVSpinner::showButtons(bool show)
{
    m_upButton->setVisible(show);
    m_downButton->setVisible(show);
}

void NxVSpinner::updateAppColors()
{
    const NxUiColors& c = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("QFrame#VSpinnerWidget{color : %1; background-color : %2;}")
                      .arg(c.getDispText().name(), c.getDispBackground().name()));
    update();
}

} // namespace NxWidget
} // namespace NxView
