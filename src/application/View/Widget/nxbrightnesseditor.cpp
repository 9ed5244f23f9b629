/*
 * Puts the gauge between two arrow buttons and passes value, theme and highlight on to it. The
 * arrows are not connected here, so pressing one does not change the value by itself.
 */
#include "View/Widget/nxbrightnesseditor.h"

#include "View/Widget/nxbrightness.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxrightbutton.h"
#include "View/Widget/nxsmalleditorlook.h"

#include <QHBoxLayout>

namespace NxView {
namespace NxWidget {

NxBrightnessEditor::NxBrightnessEditor(unsigned char value) : QFrame(nullptr)
{
    setObjectName(QStringLiteral("BacklightEditor"));
    setFixedHeight(50);
    // Must come before setValue(), which uses the gauge created here.
    buildUI();
    setValue(value);
}

void NxBrightnessEditor::buildUI()
{
    m_leftButton = new NxLeftButton(this);
    m_rightButton = new NxRightButton(this);
    m_brightness = new NxBrightness();
    // The gauge's constructor takes no parent; this hands its ownership to the editor.
    m_brightness->setParent(this);
    m_layout = nxSmallEditorLayout(this, m_leftButton, m_brightness, m_rightButton);
    updateAppColors();
}

void NxBrightnessEditor::setValue(unsigned char value)
{
    m_brightness->setValue(value);
    update();
}

void NxBrightnessEditor::setHighlight(bool highlight)
{
    m_highlight = highlight;
    m_brightness->setStyleSheet(nxSmallEditorHighlight(highlight));
}

void NxBrightnessEditor::updateAppColors()
{
    m_brightness->updateAppColors();
    // Applies the stored highlight again, so a theme change does not lose the selection.
    setHighlight(m_highlight);
    update();
}

void NxBrightnessEditor::showButtons(bool show)
{
    m_leftButton->setVisible(show);
    m_rightButton->setVisible(show);
}

} // namespace NxWidget
} // namespace NxView
