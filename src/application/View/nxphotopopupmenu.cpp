/*
 * Builds a bar of a file name label and two soft keys on top of the empty NxMenu base, then wires
 * its key signals to the keyboard manager and registers the bar with the context manager. Without
 * a manager the bar is still built, but its keys reach nobody. The inherited setters work on the
 * same button list.
 */
#include "View/nxphotopopupmenu.h"

#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "View/nxmenubutton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace NxView {
namespace NxMTab {

NxPhotoPopupMenu::NxPhotoPopupMenu(NxCtx::NxContextMgr* manager)
{
    setObjectName(QStringLiteral("NxPhotoPopupMenu"));
    buildUI();
    updateAppColors();
    if (manager == nullptr)
        return;
    if (NxKeyboard::NxKeyboardMgr* keyboard = manager->keyboard()) {
        connect(this, &NxMenu::tsKeyPressed, keyboard, &NxKeyboard::NxKeyboardMgr::managePressedKeyEvent);
        connect(this, &NxMenu::tsKeyReleased, keyboard, &NxKeyboard::NxKeyboardMgr::manageReleasedKeyEvent);
    }
    manager->associateNxMenu(this);
}

void NxPhotoPopupMenu::buildUI()
{
    QFont font = QApplication::font();
    font.setWeight(50);
    font.setItalic(true);
    font.setPointSize(13);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->setSpacing(0);
    m_fileName = new QLabel(this);
    m_fileName->setFixedWidth(590);
    m_fileName->setAlignment(Qt::AlignCenter);
    m_fileName->setFont(font);
    layout->addWidget(m_fileName);
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        auto* button = new NxMenuButton(this);
        // All eight buttons exist so that index i means the same key as in NxMenu's setters,
        // though six never enter the layout. Hidden explicitly, keys 7 and 8 also stay out of
        // sight until setButtonVisible shows them.
        button->hide();
        m_buttons.append(button);
    }
    // Only soft keys 7 and 8 are on this bar.
    for (int i = 6; i < BUTTON_COUNT; ++i) {
        layout->addWidget(m_buttons[i]);
        // Index 6 sends identifier 27 and index 7 sends 28. Press and release are forwarded
        // straight from the button, without the base class's tracking of the held key.
        const auto key = NxKeyboard::NxKey(21 + i);
        connect(m_buttons[i], &QPushButton::pressed, this, [this, key] { emit tsKeyPressed(key); });
        connect(m_buttons[i], &QPushButton::released, this, [this, key] { emit tsKeyReleased(key); });
    }
}

void NxPhotoPopupMenu::setFileName(QString const& name)
{
    m_fileName->setText(name);
}

QString NxPhotoPopupMenu::fileName() const
{
    return m_fileName->text();
}

void NxPhotoPopupMenu::updateAppColors()
{
    // The picture's own bar keeps its fixed look in day and night colours.
    setStyleSheet(QStringLiteral("QFrame#NxPhotoPopupMenu {  background-color: white;}QLabel {   color: black;  "
                                 "background-color: rgb(255, 191, 127);  border: 4px solid rgb(255, 127,  64);  "
                                 "border-radius: 8px;}"));
}

} // namespace NxMTab
} // namespace NxView
