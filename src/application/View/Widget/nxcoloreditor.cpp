/*
 * Lays out a colour swatch between two arrow buttons and passes colour and highlight on to the
 * swatch. The current index is not stored, so the owner keeps count of it when an arrow is
 * pressed. The highlight is stored, because restyling has to apply it again.
 */
#include "View/Widget/nxcoloreditor.h"

#include "View/Widget/nxcolor.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxrightbutton.h"
#include "View/Widget/nxsmalleditorlook.h"

#include <QHBoxLayout>

namespace NxView {
namespace NxWidget {

NxColorEditor::NxColorEditor(unsigned char index) : QFrame(nullptr)
{
    setObjectName(QStringLiteral("BacklightEditor"));
    setFixedHeight(50);
    buildUI();
    setValue(index);
}

void NxColorEditor::buildUI()
{
    m_leftButton = new NxLeftButton(this);
    m_rightButton = new NxRightButton(this);
    // NxColor takes no parent in its constructor; setting it here makes the editor its owner.
    m_color = new NxColor();
    m_color->setParent(this);
    m_layout = nxSmallEditorLayout(this, m_leftButton, m_color, m_rightButton);
    updateAppColors();
}

void NxColorEditor::setValue(unsigned char index)
{
    m_color->setColor(index);
    update();
}

void NxColorEditor::setHighlightingValue(bool highlight)
{
    m_highlight = highlight;
    m_color->setStyleSheet(nxSmallEditorHighlight(highlight));
}

void NxColorEditor::updateAppColors()
{
    m_color->updateAppColors();
    // Passing the stored flag back in builds the style again without changing the state.
    setHighlightingValue(m_highlight);
    update();
}

void NxColorEditor::showButtons(bool show)
{
    m_leftButton->setVisible(show);
    m_rightButton->setVisible(show);
}

} // namespace NxWidget
} // namespace NxView
