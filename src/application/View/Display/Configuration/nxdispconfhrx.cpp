#include "View/Display/Configuration/nxdispconfhrx.h"

#include "Configuration/Sections/nxconfabout.h"
#include "Configuration/Sections/nxconfhrx.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxeditpopupwidget.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"

#include <QGridLayout>

namespace NxView {
namespace NxDisp {

namespace {

using NxHrxLive = Nx::NxLocatorMt<NxConf::NxConfiguration>;

constexpr uint8_t HRX_KEY_CURRENT = 4;
constexpr uint8_t HRX_KEY_DICE = 7;
constexpr NxIconId HRX_ICON_DICE = 64;
constexpr ushort HRX_WARNING_SLOT = 4;
constexpr int HRX_VERSION_WARRANTY = 15;

NxWidget::NxButton* newHrxNameValue(QWidget* parent)
{
    auto* value = new NxWidget::NxButton(QStringLiteral("---"), NxDispConfPageKit::ROW_LABEL_WIDTH, parent);
    value->setFont(NxDispConfPageKit::rowFont());
    value->setFixedWidth(NxDispConfPageKit::ROW_LABEL_WIDTH);
    value->setFixedHeight(NxDispConfPageKit::ROW_HEIGHT);
    value->setIndent(50);
    value->setDisabled(true);
    return value;
}

} // namespace

NxDispConfHRX::NxDispConfHRX(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConf(manager, menu, id, QStringLiteral("KorvexSync \u00ae"), 118, nullptr)
{
    setObjectName(QStringLiteral("DisplayConfHRX"));
    buildUI();
    updateAppColors();
    updateFocus(0, 0);
    updateWarnings();
    NxDispConfPageKit::wireRowTouches(this, buttons, lineEditors);
    if (NxCtx::NxContextConfiguration* context = configurationContext())
        // A generated password: shown in clear until typed over, stored only on enter.
        connect(context, &NxCtx::NxContextConfiguration::signalSetTextInKeyboardEditLine, this,
                [this](QString const& text) {
                    if (keyboardWidget)
                        keyboardWidget->setProposal(text);
                });
    {
        auto conf = NxHrxLive::get();
        // The relay's thread switches it off when its connection ends: queued from there.
        NxConf::NxConfHrx* hrx = conf->hrx(false);
        connect(hrx, &NxConf::NxConfHrx::newHrxConfig, this, &NxDispConfHRX::updateHrxConfig);
        connect(hrx, &NxConf::NxConfHrx::newEnableState, this, &NxDispConfHRX::updateHrxConfig);
    }
    updateMenuButtons();
}

void NxDispConfHRX::buildUI()
{
    m_nameLabel = NxDispConfPageKit::newRowLabel(QObject::tr("Device name"), body());
    m_nameLabel->setDisabled(true);
    m_nameValue = newHrxNameValue(body());
    auto* password = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ENTER, QString(), 0);
    // Row 1 shows but is never selected: no list entry.
    buttons = {nullptr, NxDispConfPageKit::newRowLabel(QObject::tr("Device password"), body())};
    lineEditors = {nullptr, password};

    QGridLayout* grid = NxDispConfPageKit::newRowGrid();
    grid->addWidget(m_nameLabel, 0, 0, Qt::AlignRight);
    grid->addWidget(m_nameValue, 0, 1, Qt::AlignLeft);
    grid->addWidget(buttons.at(ROW_PASSWORD - 1), 1, 0, Qt::AlignRight);
    grid->addWidget(password, 1, 1, Qt::AlignLeft);
    NxDispConfPageKit::layOutBody(body(), grid);

    NxCtx::NxContext* context = getContext();
    if (context && context->editionMode())
        manageEditionMode(true, false);
    auto conf = NxHrxLive::get();
    const QVector<QString> versions = conf->about(false)->getVersion();
    if (versions.size() > HRX_VERSION_WARRANTY)
        m_nameValue->setText(versions.at(HRX_VERSION_WARRANTY));
    NxConf::NxConfHrx const* hrx = conf->hrx(false);
    updateHrxConfig(hrx->enable(), hrx->devicePassword());
}

void NxDispConfHRX::updateEditorsEnable(bool relayEnabled)
{
    m_editorsDisabled = relayEnabled;
    buttons.at(ROW_PASSWORD - 1)->setDisabled(relayEnabled);
    lineEditors.at(ROW_PASSWORD - 1)->setDisabled(relayEnabled);
}

void NxDispConfHRX::updateHrxConfig(bool enable, QString password)
{
    updateEditorsEnable(enable);
    // In clear: the relay's pairing asks for it, and the instrument in hand is where it is read.
    lineEditors.at(ROW_PASSWORD - 1)->setText(password, PASSWORD_WIDTH);
    // A password changed elsewhere (a remote command) replaces what the open keyboard shows.
    if (keyboardWidget)
        keyboardWidget->setText(password);
    if (NxCtx::NxContextConfiguration* context = configurationContext())
        context->setSelectedObjRow(enable ? 0 : ROW_PASSWORD);
    updateFocus(0, 0);
}

void NxDispConfHRX::updateFocus(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    NxCtx::NxContext* context = getContext();
    const bool lit = context && context->selectedObjRow() == ROW_PASSWORD && !configurationLocked && !m_editorsDisabled;
    buttons.at(ROW_PASSWORD - 1)->setHighlight(lit, false);
    NxWidget::NxLineEditor* editor = lineEditors.at(ROW_PASSWORD - 1);
    editor->setHighlight(lit);
    editor->showButtons(lit);
    NxCtx::NxPopUpValue* value = context ? context->popUpValue() : nullptr;
    if (context && context->editionMode() && editPopup && editPopup->insidePopupWidget() && value)
        editPopup->insidePopupWidget()->setFieldHighlighted(uint8_t(value->selectedColumn()));
}

void NxDispConfHRX::updateMenuButtons()
{
    NxMTab::NxMenu* keys = menu();
    NxDispConfPageKit::clearSoftKeys(keys);
    NxCtx::NxContext* context = getContext();
    if (context && context->editionMode()) {
        if (context->selectedObjRow() == ROW_PASSWORD) {
            NxDispConfPageKit::showKeyboardKeys(keys, keyboardWidget);
            NxDispConfPageKit::setSoftKey(keys, HRX_KEY_DICE, HRX_ICON_DICE, false);
        }
    } else {
        NxDispConfPageKit::showNetworkKeys(keys, contextMgr(), HRX_KEY_CURRENT);
    }
    updateWarnings();
}

void NxDispConfHRX::manageEditionMode(bool on, bool accept)
{
    if (!on) {
        if (keyboardWidget) {
            QString typed;
            if (closeVirtualKeyboard(accept, &typed)) {
                auto conf = NxHrxLive::get();
                conf->hrx(false)->setDevicePassword(typed);
            }
        } else if (editPopup) {
            closeEditPopup();
        }
        updateFocus(0, 0);
        return;
    }
    NxCtx::NxContext* context = getContext();
    if (editPopup || !context || context->selectedObjRow() != ROW_PASSWORD)
        return;
    QString stored;
    {
        auto conf = NxHrxLive::get();
        stored = conf->hrx(false)->devicePassword();
    }
    // Opened on the stored password, in clear, with the password rule (on the hint line too);
    // the base would mask a password keyboard.
    openVirtualKeyboard(*title(), NxDispConfPageKit::rowLabelText(buttons, ROW_PASSWORD), stored);
    keyboardWidget->setInputType(NxWidget::KEYBOARD_INPUT_PASSWORD);
    keyboardWidget->setMasked(false);
    keyboardWidget->setText(stored);
    keyboardWidget->setPage(NxWidget::KEYBOARD_LOWERCASE);
    keyboardWidget->setAuxText(QObject::tr("> 11 characters, lowercase, uppercase, numeric and special"));
    updateMenuButtons();
}

int16_t NxDispConfHRX::updateWarnings()
{
    NxWidget::NxWarningBar* bar = warningBar();
    bar->resetAllWarnings();
    NxCtx::NxContextConfiguration* context = configurationContext();
    if (!context)
        return 0;
    const QVector<short> codes = context->checkWarnings(NxKeyboard::NxKey(32), true);
    if (context->editionMode())
        return int16_t(codes.size());
    for (short code : codes) {
        if (code < 303 || code > 306)
            continue;
        NxIconId icon = 0;
        warningMessage(code, nullptr, &icon, nullptr);
        bar->setWarning(HRX_WARNING_SLOT, true, icon);
    }
    return int16_t(codes.size());
}

void NxDispConfHRX::updateAppColors()
{
    NxDispConf::updateAppColors();
    updateTitleAppColors();
    warningBar()->updateAppColors();
    // All three buttons as well, so none keeps the other colour set after a day/night switch.
    m_nameLabel->updateAppColors();
    m_nameValue->updateAppColors();
    buttons.at(ROW_PASSWORD - 1)->updateAppColors();
    lineEditors.at(ROW_PASSWORD - 1)->updateAppColors();
    update();
}

} // namespace NxDisp
} // namespace NxView
