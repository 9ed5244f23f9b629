/*
 * Shows a folder as a text-and-icon button followed by an enter button that is visible only on the
 * highlighted row. A touch on the inner button is turned into the row's own pressed() signal, so a
 * listener needs to watch only the row. The highlight comes from the base class, which calls
 * updateAppColors() to swap the style sheet.
 */
#include "View/Widget/nxcampaigneditorphoto.h"

#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxtexticonbutton.h"
#include "View/nxuicolors.h"

#include <QHBoxLayout>

namespace NxView {
namespace NxWidget {

NxCampaignEditorPhoto::NxCampaignEditorPhoto(QWidget* parent) : NxCampaignEditorBase(parent)
{
    setObjectName(QStringLiteral("CampaignEditorPhoto"));
    setRowLook();
    buildUI();
    hide();
    // A press on the button is a press on the row; releases are not forwarded.
    connect(m_button, &NxTextIconButton::pressed, this, [this](QMouseEvent* event) {
        // A real event passes through the row's handler, which lets only the left button through.
        // A null one has no button to test, so the signal is sent directly.
        if (event != nullptr)
            mousePressEvent(event);
        else
            emit pressed();
    });
}

void NxCampaignEditorPhoto::buildUI()
{
    setFixedHeight(50);
    auto* mainLayout = new QHBoxLayout(this);
    mainLayout->setObjectName(QStringLiteral("MainLayout"));
    mainLayout->setContentsMargins(1, 1, 1, 1);
    mainLayout->setSpacing(10);
    m_button = new NxTextIconButton(QBoxLayout::RightToLeft, QString(), 0, 10);
    m_button->setParent(this);
    m_enterButton = new NxIconButton(75, Header, this);
    QSizePolicy keepSpace = m_enterButton->sizePolicy();
    keepSpace.setRetainSizeWhenHidden(true);
    m_enterButton->setSizePolicy(keepSpace);
    m_enterButton->hide();
    mainLayout->addStretch();
    mainLayout->addWidget(m_button);
    mainLayout->addWidget(m_enterButton, 0, Qt::AlignRight);
    mainLayout->addStretch();
    // Comes last because it uses the enter button.
    updateAppColors();
}

void NxCampaignEditorPhoto::setDateTime(QString date, QString time)
{
    m_date = date;
    m_time = time;
    m_button->setText(QStringLiteral("%1  %2").arg(m_date, m_time), 250);
}

void NxCampaignEditorPhoto::setIconId(NxIconId icon)
{
    m_iconId = icon;
    m_button->setPixmap(icon, 1.0f);
}

void NxCampaignEditorPhoto::updateAppColors()
{
    const NxUiColors& c = Nx::NxLocator<NxUiColors>::get();
    if (m_highlight) {
        // With no selector, the rule reaches the row's children too, so the focus colour also
        // covers the button. The other branch names the row, and its colours stay off the
        // children.
        setStyleSheet(QStringLiteral("background-color : %1; border-radius : 12px").arg(c.getFocus().name()));
        m_enterButton->updateAppColors();
    } else {
        setStyleSheet(QStringLiteral("#CampaignEditorPhoto { color: %1; background-color: %2; border-radius : 12px }")
                          .arg(c.getDispText().name(), c.getDispBackground().name()));
    }
    m_enterButton->setVisible(m_highlight);
}

} // namespace NxWidget
} // namespace NxView
