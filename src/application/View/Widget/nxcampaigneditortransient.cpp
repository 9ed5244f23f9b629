/*
 * Shows a kind icon beside a line editor that holds the text and the enter button. The row sets no
 * style sheet of its own: updateAppColors() passes theme and highlight on to the editor, and the
 * base class calls it on each highlight change. The accessors hand out the editor's own parts.
 */
#include "View/Widget/nxcampaigneditortransient.h"

#include "View/Widget/nxbutton.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxlineeditor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace NxView {
namespace NxWidget {

NxCampaignEditorTransient::NxCampaignEditorTransient(QWidget* parent) : NxCampaignEditorBase(parent)
{
    setObjectName(QStringLiteral("CampaignEditorTransient"));
    setRowLook();
    buildUI();
    hide();
}

void NxCampaignEditorTransient::buildUI()
{
    setFixedHeight(50);
    auto* mainLayout = new QHBoxLayout(this);
    mainLayout->setObjectName(QStringLiteral("MainLayout"));
    mainLayout->setContentsMargins(1, 1, 10, 1);
    mainLayout->setSpacing(0);
    m_iconLabel = new QLabel(this);
    m_editor = new NxLineEditor(LINE_EDITOR_ENTER, QString(), 0);
    m_editor->setParent(this);
    mainLayout->addWidget(m_iconLabel, 0, Qt::AlignLeft);
    mainLayout->addWidget(m_editor, 0, Qt::AlignLeft);
    updateAppColors();
}

void NxCampaignEditorTransient::setIconText(const QString& text, const NxIconId& icon)
{
    m_editor->setText(text, -1);
    setPixmap(icon);
}

void NxCampaignEditorTransient::setPixmap(const NxIconId& icon)
{
    // Remembered so that updateAppColors() can load the image again.
    m_icon = icon;
    m_iconLabel->setPixmap(QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(icon, Screen)));
}

NxIconButton* NxCampaignEditorTransient::enterButton() const
{
    return m_editor->enterButton();
}

NxButton* NxCampaignEditorTransient::label() const
{
    return m_editor->label();
}

void NxCampaignEditorTransient::updateAppColors()
{
    m_editor->updateAppColors();
    // The kind's image in the theme shown.
    if (m_icon != 0)
        setPixmap(m_icon);
    // Passed on after the editor's own recolouring, so the editor ends with the row's current
    // state.
    m_editor->setHighlight(m_highlight);
    if (m_highlight)
        m_editor->enterButton()->updateAppColors();
    // Set last, so the row's highlight decides whether the button shows, whatever the calls above
    // did to it.
    m_editor->enterButton()->setVisible(m_highlight);
}

} // namespace NxWidget
} // namespace NxView
