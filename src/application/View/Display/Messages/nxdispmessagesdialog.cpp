/*
 * Shows one message at a time in a frame centred on the screen and sets the soft keys to suit its
 * kind. The context's newMessage signal drives everything: manageNewMessage replaces the frame,
 * wires its enter button for a notice, then calls updateMenuButtons, which reads the kind back
 * from the frame.
 */
#include "View/Display/Messages/nxdispmessagesdialog.h"

#include "Context/Screen/nxcontextmessages.h"
#include "Context/nxcontextmgr.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxmessageframe.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"

#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

// A null manager is accepted: the context is then null and no signal is connected. The closing
// updateMenuButtons finds no frame yet and disables the keys.
NxDispMessagesDialog::NxDispMessagesDialog(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDisplay(manager, manager ? manager->contextMessages() : nullptr, menu, id, nullptr)
{
    NxCtx::NxContextMessages* messages = manager ? manager->contextMessages() : nullptr;
    setContext(messages);
    buildUI();
    if (messages)
        connect(messages, &NxCtx::NxContextMessages::newMessage, this, &NxDispMessagesDialog::manageNewMessage);
    updateMenuButtons();
}

void NxDispMessagesDialog::buildUI()
{
    setFixedSize(800, 405);
    setObjectName(QStringLiteral("DispMessageDialogue"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    updateAppColors();
}

void NxDispMessagesDialog::manageNewMessage(NxCtx::NxMessages message)
{
    // At most one frame: the old one goes, and its connections with it, before the new one comes.
    if (messageFrame) {
        m_layout->removeWidget(messageFrame);
        delete messageFrame;
        messageFrame = nullptr;
    }
    messageFrame = new NxWidget::NxMessageFrame(message, this);
    m_layout->addWidget(messageFrame, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    messageFrame->show();

    NxWidget::NxButton* enter = messageFrame->enterButton();
    // Only a notice is answered with the enter button. Its press and release are sent on as the
    // keyboard's enter key, so listeners handle both in the same way. Direct connections emit the
    // key signal before the button's own signal returns.
    if (message.kind() == NxCtx::MESSAGE_NOTICE && enter) {
        connect(
            enter, &NxWidget::NxButton::pressed, this, [this] { emit tsKeyPressed(NxKeyboard::KEY_ENTER); },
            Qt::DirectConnection);
        connect(
            enter, &NxWidget::NxButton::released, this, [this] { emit tsKeyReleased(NxKeyboard::KEY_ENTER); },
            Qt::DirectConnection);
        if (NxCtx::NxContext* context = getContext())
            connect(context, &NxCtx::NxContext::enterKeySelected, enter, &NxWidget::NxButton::setHighlight);
    }
    // Has to follow the creation of the frame, from which the kind is read.
    updateMenuButtons();
    update();
}

void NxDispMessagesDialog::updateMenuButtons()
{
    NxMTab::NxMenu* keys = menu();
    if (!keys)
        return;
    // With no frame the kind is -1, which is handled like a notice or information: every key is
    // disabled.
    const int kind = messageFrame ? int(messageFrame->message().kind()) : -1;
    // A question uses the two outer keys, 0 for NO and 7 for YES, and disables 1 to 6 between
    // them.
    if (kind == NxCtx::MESSAGE_QUESTION) {
        keys->setButtonText(0, QObject::tr("NO"));
        keys->setButtonText(7, QObject::tr("YES"));
        for (uchar i : {uchar(0), uchar(7)}) {
            keys->setButtonDisabled(i, false);
            keys->setButtonHighlighting(i, false);
        }
        for (uchar i = 1; i < 7; ++i) {
            keys->setButtonIcon(i, 0);
            keys->setButtonDisabled(i, true);
            keys->setButtonHighlighting(i, false);
        }
        return;
    }
    // A kind the dialog does not know leaves the keys as they are.
    if (kind != -1 && kind != NxCtx::MESSAGE_NOTICE && kind != NxCtx::MESSAGE_INFORMATION)
        return;
    for (uchar i = 0; i < NxMTab::NxMenu::BUTTON_COUNT; ++i) {
        keys->setButtonIcon(i, 0);
        keys->setButtonDisabled(i, true);
        keys->setButtonHighlighting(i, false);
    }
}

void NxDispMessagesDialog::updateAppColors()
{
    // buildUI calls this before any message has arrived, so the frame may be null.
    if (messageFrame)
        messageFrame->updateAppColors();
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    // The selector uses the object name set in buildUI, which keeps the background off child
    // widgets. Renaming one without the other loses the colour.
    setStyleSheet(
        QStringLiteral("QWidget#DispMessageDialogue{background-color : %1;}").arg(colors.getDispBackground().name()));
}

} // namespace NxDisp
} // namespace NxView
