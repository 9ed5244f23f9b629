#include "View/Display/Configuration/nxdispconfemail.h"

#include "Configuration/Sections/nxconfemail.h"
#include "Configuration/Sections/nxconfhrx.h"
#include "Configuration/nxconfiguration.h"
#include "Context/nxcontext.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"

#include <QGridLayout>

namespace NxView {
namespace NxDisp {

namespace {

using NxEmailLive = Nx::NxLocatorMt<NxConf::NxConfiguration>;

constexpr uint8_t EMAIL_ROW_RECIPIENT = 1;
constexpr uint8_t EMAIL_KEY_CURRENT = 3;
constexpr uint8_t EMAIL_KEY_TEST_MAIL = 7;
constexpr NxIconId EMAIL_ICON_SEND = 197;
constexpr NxIconId EMAIL_ICON_SEND_RELAY_OFF = 198;
constexpr ushort EMAIL_WARNING_SLOT = 7;

} // namespace

NxDispConfEmail::NxDispConfEmail(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConf(manager, menu, id, QObject::tr("EMAIL"), 127, nullptr)
{
    setObjectName(QStringLiteral("DisplayConfEmail"));
    buildUI();
    NxDispConf::updateFocus(0, 0);
    updateAppColors();
    NxDispConfPageKit::wireRowTouches(this, buttons, lineEditors);
    {
        auto conf = NxEmailLive::get();
        // Direct from a setter on this thread, queued from the remote-control thread.
        connect(conf->email(false), &NxConf::NxConfEmail::emailConfigChangedSignal, this,
                &NxDispConfEmail::slotEmailConfigChanged);
    }
    updateMenuButtons();
}

void NxDispConfEmail::buildUI()
{
    buttons.append(NxDispConfPageKit::newRowLabel(QObject::tr("Recipient"), body()));
    auto* recipient = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ENTER, QString(), 0);
    lineEditors.append(recipient);
    QGridLayout* grid = NxDispConfPageKit::newRowGrid();
    grid->addWidget(buttons.at(0), 0, 0, Qt::AlignRight);
    grid->addWidget(recipient, 0, 1, Qt::AlignLeft);
    NxDispConfPageKit::layOutBody(body(), grid);

    NxCtx::NxContext* context = getContext();
    if (context && context->editionMode())
        manageEditionMode(true, false);
    auto conf = NxEmailLive::get();
    slotEmailConfigChanged(conf->email(false)->recipient());
}

void NxDispConfEmail::slotEmailConfigChanged(QString recipient)
{
    lineEditors.at(EMAIL_ROW_RECIPIENT - 1)->setText(recipient, RECIPIENT_WIDTH);
}

void NxDispConfEmail::updateMenuButtons()
{
    NxMTab::NxMenu* keys = menu();
    NxDispConfPageKit::clearSoftKeys(keys);
    NxCtx::NxContext* context = getContext();
    if (context && context->editionMode()) {
        if (context->selectedObjRow() == EMAIL_ROW_RECIPIENT)
            NxDispConfPageKit::showKeyboardKeys(keys, keyboardWidget);
    } else {
        NxDispConfPageKit::showNetworkKeys(keys, contextMgr(), EMAIL_KEY_CURRENT);
        bool relay = false;
        {
            auto conf = NxEmailLive::get();
            relay = conf->hrx(false)->enable();
        }
        // Enabled with the relay off too: the context answers it with warning 305.
        NxDispConfPageKit::setSoftKey(keys, EMAIL_KEY_TEST_MAIL, relay ? EMAIL_ICON_SEND : EMAIL_ICON_SEND_RELAY_OFF,
                                      false);
    }
    updateWarnings();
}

void NxDispConfEmail::manageEditionMode(bool on, bool accept)
{
    if (!on) {
        if (keyboardWidget) {
            if (keepRefusedKeyboardText(
                    accept, QObject::tr("Not taken: one e-mail address, at most 64 characters before the @")))
                return;
            QString typed;
            if (closeVirtualKeyboard(accept, &typed)) {
                auto conf = NxEmailLive::get();
                conf->email(false)->setRecipient(typed);
            }
        } else if (editPopup) {
            closeEditPopup();
        }
        return;
    }
    NxCtx::NxContext* context = getContext();
    if (editPopup || !context || context->selectedObjRow() != EMAIL_ROW_RECIPIENT)
        return;
    QString recipient;
    {
        auto conf = NxEmailLive::get();
        recipient = conf->email(false)->recipient();
    }
    // The keyboard reads the colours under the configuration lock: opened after releasing it.
    openVirtualKeyboard(*title(), NxDispConfPageKit::rowLabelText(buttons, EMAIL_ROW_RECIPIENT), recipient,
                        NxWidget::KEYBOARD_INPUT_EMAIL);
    // The keyboard's address pattern and what the setting takes: never a text the setting drops.
    keyboardWidget->setRule([](QString const& text) {
        return NxWidget::NxKeyboardWidget::validatorOf(NxWidget::KEYBOARD_INPUT_EMAIL).match(text).hasMatch() &&
               NxConf::NxConfEmail::takesRecipient(text);
    });
    updateMenuButtons();
}

int16_t NxDispConfEmail::updateWarnings()
{
    NxWidget::NxWarningBar* bar = warningBar();
    bar->resetAllWarnings();
    NxCtx::NxContext* context = getContext();
    if (!context)
        return 0;
    const QVector<short> codes = *context->getWarnings();
    for (short code : codes) {
        if (code != 305 && code != 309)
            continue;
        NxIconId icon = 0;
        warningMessage(code, nullptr, &icon, nullptr);
        bar->setWarning(EMAIL_WARNING_SLOT, true, icon);
    }
    return int16_t(codes.size());
}

void NxDispConfEmail::updateAppColors()
{
    NxDispConf::updateAppColors();
    update();
}

} // namespace NxDisp
} // namespace NxView
