/*
 * Builds the access point page and keeps it in step with the configuration. buildUI creates the
 * rows and pulls the stored values once through updateWapConfig; later changes reach that same
 * method as queued signals. The pass phrase is edited on a keyboard that manageEditionMode opens
 * and closes, and an accepted text goes to the configuration, not straight to the row. Rows count
 * from 1, as in the context's selection, while the buttons and lineEditors lists count from 0, so
 * a row is found at index row - 1.
 */
#include "View/Display/Configuration/nxdispconfnetworkwap.h"

#include "Configuration/Sections/nxconfwap.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxdirectionbutton.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxrightbutton.h"
#include "View/nxmenu.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace {

using NxWapLive = Nx::NxLocatorMt<NxConf::NxConfiguration>;

constexpr int WAP_ROW_HEIGHT = 50;
// Rows 2 and 5 are the read-only ones: their labels sit at indexes 1 and 4 of buttons, and their
// places in lineEditors hold null.
constexpr int WAP_ROW_SSID = 2;
constexpr int WAP_ROW_ADDRESS = 5;
constexpr short WAP_PASSPHRASE_WIDTH = 133;
constexpr NxIconId WAP_ICON_DICE = 64;
// For display only. The keyboard is opened on the text read from the configuration, so these
// dashes are never offered as a pass phrase to edit.
const QString WAP_NO_PASSPHRASE = QStringLiteral("--------");

// Indexed by NxConf::NxWapSecurity; built on first use, once the translations are in.
QString const& wapSecurityName(NxConf::NxWapSecurity security)
{
    static const QString names[] = {QString(), QObject::tr("Open"), QStringLiteral("WPA2-PSK")};
    // A reference is returned, so the answer for a value outside 0 to 2 must outlive the call too.
    static const QString none;
    const int i = int(security);
    return i >= 0 && i < 3 ? names[i] : none;
}

// A value that can be read but not operated: a disabled button of fixed size, so the column keeps
// its width whatever the length of the text.
NxWidget::NxButton* newWapValueLabel(QFont const& font, QWidget* parent)
{
    auto* value = new NxWidget::NxButton(QString(), 360, parent);
    value->setFont(font);
    value->setFixedWidth(360);
    value->setFixedHeight(WAP_ROW_HEIGHT);
    value->setIndent(50);
    value->setDisabled(true);
    return value;
}

} // namespace

// The order matters: buildUI fills the button and editor lists that the focus, colour and touch
// steps work on, and the configuration signal is connected after the first values are in place.
NxDispConfNetworkWap::NxDispConfNetworkWap(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConfNetwork(manager, menu, id, QObject::tr("WIFI ACCESS POINT"), 263)
{
    setObjectName(QStringLiteral("NxDispConfNetworkWap"));
    buildUI();
    NxDispConf::updateFocus(0, 0);
    updateAppColors();
    updateWarnings();
    wireRowTouches();
    NxCtx::NxContextConfiguration* context = configurationContext();
    // Touching an arrow is reported as the matching key going down and up, so touch and keys share
    // one path; the context's signals then light the arrow. Rows 2 and 5 have no editor, hence the
    // null test.
    for (NxWidget::NxLineEditor* editor : qAsConst(lineEditors)) {
        if (!editor)
            continue;
        if (NxWidget::NxDirectionButton* left = editor->leftButton()) {
            connect(left, &QAbstractButton::pressed, this, [this] { emit tsKeyPressed(NxKeyboard::KEY_LEFT); });
            connect(left, &QAbstractButton::released, this, [this] { emit tsKeyReleased(NxKeyboard::KEY_LEFT); });
            if (context)
                connect(context, &NxCtx::NxContext::leftKeySelected, left, &NxWidget::NxDirectionButton::setHighlight);
        }
        if (NxWidget::NxDirectionButton* right = editor->rightButton()) {
            connect(right, &QAbstractButton::pressed, this, [this] { emit tsKeyPressed(NxKeyboard::KEY_RIGHT); });
            connect(right, &QAbstractButton::released, this, [this] { emit tsKeyReleased(NxKeyboard::KEY_RIGHT); });
            if (context)
                connect(context, &NxCtx::NxContext::rightKeySelected, right,
                        &NxWidget::NxDirectionButton::setHighlight);
        }
    }
    if (context)
        // A generated pass phrase: shown in clear until typed over, stored only on enter.
        connect(context, &NxCtx::NxContextConfiguration::signalSetTextInKeyboardEditLine, this,
                [this](QString const& text) {
                    if (keyboardWidget)
                        keyboardWidget->setProposal(text);
                });
    // A queued connection stores copies of the arguments in an event, so Qt must know these types
    // before signalWapConfig can be delivered.
    qRegisterMetaType<NxConf::NxWapSecurity>("NxConf::NxWapSecurity");
    qRegisterMetaType<uint16_t>("uint16_t");
    {
        // The block ends the life of conf before updateMenuButtons runs; the connection itself
        // does not depend on it.
        auto conf = NxWapLive::get();
        connect(conf->wap(false), &NxConf::NxConfWap::signalWapConfig, this, &NxDispConfNetworkWap::updateWapConfig,
                Qt::QueuedConnection);
    }
    updateMenuButtons();
}

void NxDispConfNetworkWap::buildUI()
{
    const QFont font = rowFont();
    const QString labels[] = {QObject::tr("Channel"), QStringLiteral("SSID"), QObject::tr("Security"),
                              QObject::tr("Passphrase"), QObject::tr("IP address")};
    for (QString const& text : labels)
        buttons.append(newRowLabel(text, WAP_ROW_HEIGHT, body()));
    buttons.at(WAP_ROW_SSID - 1)->setDisabled(true);
    buttons.at(WAP_ROW_ADDRESS - 1)->setDisabled(true);
    // Row 6 has an editor but no label. The null keeps both lists at six entries, so one index
    // serves both.
    buttons.append(nullptr);

    auto* channel = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ARROWS, QString(), 0);
    channel->setFixedWidth(150);
    auto* security = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ARROWS, QString(), 0);
    security->setFixedWidth(250);
    auto* passphrase = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ENTER, QString(), 0);
    // Row 6 is selected while the access point runs; it has nothing to show.
    auto* unseen = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_CHECKBOX, QString(), 0);
    // It is put in no layout, which would have given it a parent, so the body is made its owner
    // here and deletes it with the page.
    unseen->setParent(body());
    unseen->hide();
    lineEditors = {channel, nullptr, security, passphrase, nullptr, unseen};
    m_ssidValue = newWapValueLabel(font, body());
    m_addressValue = newWapValueLabel(font, body());

    auto* grid = NxDispConfPageKit::newRowGrid();
    // Five rows, not the six entries of buttons: the last one is the null of row 6.
    for (int i = 0; i < 5; ++i)
        grid->addWidget(buttons.at(i), i, 0, Qt::AlignRight);
    QWidget* values[] = {channel, m_ssidValue, security, passphrase, m_addressValue};
    for (int i = 0; i < 5; ++i)
        grid->addWidget(values[i], i, 1, Qt::AlignLeft);

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(0);
    layout->addLayout(grid);
    layout->addStretch(0);
    layout->addLayout(newStopInterfaceRow());

    // A page built while an edition is already under way opens its keyboard again at once.
    NxCtx::NxContext* context = getContext();
    if (context && context->editionMode())
        manageEditionMode(true, false);
    auto conf = NxWapLive::get();
    NxConf::NxConfWap const* wap = conf->wap(false);
    updateWapConfig(wap->enable(), wap->channel(), wap->ssid(), wap->security(), wap->passphrase(), wap->ipAddr());
}

// Called directly by buildUI and later through the queued signal. The arguments are taken by
// value, as they come out of a stored event.
void NxDispConfNetworkWap::updateWapConfig(bool enabled, uint16_t channel, QString ssid, NxConf::NxWapSecurity security,
                                           QString passphrase, QString address)
{
    // While the access point runs, the selection is parked on row 0, which is no row of the page.
    // Once it is off, a parked selection moves to the channel, and a selection already on a row is
    // left alone.
    if (NxCtx::NxContextConfiguration* context = configurationContext()) {
        if (enabled) {
            context->setSelectedObjRow(0);
            NxDispConf::updateFocus(0, 0);
        } else if (context->selectedObjRow() == 0) {
            context->setSelectedObjRow(ROW_CHANNEL);
            NxDispConf::updateFocus(0, 0);
        }
    }
    lineEditors.at(ROW_CHANNEL - 1)->setText(QString::number(channel), 0);
    m_ssidValue->setText(ssid);
    lineEditors.at(ROW_SECURITY - 1)->setText(wapSecurityName(security), 0);
    // In clear: whoever holds the instrument reads here what a PC or phone must type to join.
    lineEditors.at(ROW_PASSPHRASE - 1)->setText(passphrase.isEmpty() ? WAP_NO_PASSPHRASE : passphrase,
                                                WAP_PASSPHRASE_WIDTH);
    m_addressValue->setText(address);

    // With the access point off and security open, rows 1 and 3 can be changed and row 4 cannot,
    // as an open network uses no pass phrase. With it on, all three are disabled.
    for (uint8_t row : {ROW_CHANNEL, ROW_SECURITY, ROW_PASSPHRASE}) {
        const bool disabled = enabled || (row == ROW_PASSPHRASE && security == NxConf::WAP_OPEN);
        buttons.at(row - 1)->setDisabled(disabled);
        lineEditors.at(row - 1)->setDisabled(disabled);
    }
    // Repeated because the disabled states have changed since the selection was handled above.
    NxDispConf::updateFocus(0, 0);
    updateMenuButtons();
    updateWarnings();
}

void NxDispConfNetworkWap::manageEditionMode(bool on, bool accept)
{
    if (!on) {
        if (keyboardWidget) {
            // A refused text leaves the keyboard open with this message, so what was typed can be
            // corrected. Nothing is closed or stored on this path.
            if (keepRefusedKeyboardText(accept, QObject::tr("Not taken: 8 to 63 characters, or 64 hexadecimal digits")))
                return;
            QString typed;
            if (closeVirtualKeyboard(accept, &typed)) {
                auto conf = NxWapLive::get();
                // The row's text is not touched here; it changes when updateWapConfig next runs.
                conf->wap(false)->setPassphrase(typed);
            }
        } else if (editPopup) {
            closeEditPopup();
        }
        return;
    }
    NxCtx::NxContext* context = getContext();
    // The pass phrase is the one row with something to open. Channel and security are changed with
    // their arrows, without a keyboard.
    if (editPopup || !context || context->selectedObjRow() != ROW_PASSPHRASE)
        return;
    QString stored;
    {
        // The text is copied out so that conf is gone before the keyboard is built.
        auto conf = NxWapLive::get();
        stored = conf->wap(false)->passphrase();
    }
    // Opened on the stored pass phrase, in clear; it takes what the setting takes.
    openVirtualKeyboard(*title(), buttons.at(ROW_PASSPHRASE - 1)->text(), stored);
    keyboardWidget->setRule(&NxConf::NxConfWap::takesPassphrase);
    keyboardWidget->setPage(NxWidget::KEYBOARD_LOWERCASE);
    // Must come after openVirtualKeyboard, because the keyboard's soft keys are shown only when
    // keyboardWidget is set.
    updateMenuButtons();
}

void NxDispConfNetworkWap::updateMenuButtons()
{
    createMenuButtonsLayout();
    NxMTab::NxMenu* keys = menu();
    NxCtx::NxContext* context = getContext();
    if (keys && context) {
        if (!context->editionMode()) {
            showConnectionKey(SOFT_KEY_WAP, wapController());
        } else if (context->selectedObjRow() == ROW_PASSPHRASE && keyboardWidget) {
            showKeyboardKeys();
            // Set after the common keyboard keys so that this key ends up with the dice, in the
            // place the connection key has outside edition.
            keys->setButtonIcon(SOFT_KEY_CONNECTION, WAP_ICON_DICE);
            keys->setButtonDisabled(SOFT_KEY_CONNECTION, false);
            keys->setButtonHighlighting(SOFT_KEY_CONNECTION, false);
        }
    }
    updateWarnings();
}

int16_t NxDispConfNetworkWap::updateWarnings()
{
    return showWarnings(wapController(), {300, 301, 307, 310, 502}, {});
}

} // namespace NxDisp
} // namespace NxView
