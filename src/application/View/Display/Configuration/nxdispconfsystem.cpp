/*
 * Shows a single password row, takes the entry through the virtual keyboard and hands it to the
 * system section of the configuration, which decides whether to accept it. The answer comes back
 * in two ways: a result code, which manageEditionMode turns into a warning, and a signal with the
 * new lock string, from which passwordChangedSlot redraws the row. Only whether that string is
 * empty matters here. The soft keys depend on whether the keyboard is open, so they are refreshed
 * after each opening or closing.
 */
#include "View/Display/Configuration/nxdispconfsystem.h"

#include "Configuration/Sections/nxconfsystem.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxsection.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Display/Configuration/nxdispconfrows.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxwarningbar.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace {

using NxLockLive = Nx::NxLocatorMt<NxConf::NxConfiguration>;

constexpr NxIconId LOCK_ICON = 150;
constexpr NxIconId LOCK_ICON_SETUP1 = 200;
constexpr NxIconId LOCK_ICON_SETUP2 = 201;
constexpr NxIconId LOCK_ICON_PROFILE = 173;
constexpr NxIconId LOCK_ICON_DICE = 64;
// Also raised when the keyboard closes without yielding a text, not only when the configuration
// refuses one.
constexpr short LOCK_WARNING_BAD_PASSWORD = 500;
constexpr short LOCK_WARNING_LOCKED_OUT = 501;
// Both warning codes are drawn in this one slot of the bar.
constexpr ushort LOCK_WARNING_SLOT = 4;
// Stands for the password in the value: the mask shows, neither password nor verifier is kept.
const QString tc_c_lockShownWhenSet = QStringLiteral("*");

} // namespace

// buildUI must come first: the calls and connections below rely on the row it adds, down to
// lineEditors.at(0).
NxDispConfSystem::NxDispConfSystem(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConf(manager, menu, id, QObject::tr("CONFIGURATION LOCK"), LOCK_ICON, nullptr)
{
    setObjectName(QStringLiteral("NxDispConfSystem"));
    buildUI();
    updateFocus(0, 0);
    NxDispConf::updateAppColors();
    updateWarnings();

    NxWidget::NxLineEditor* editor = lineEditors.at(0);
    connect(editor->label(), &NxWidget::NxButton::pressed, this, &NxDispConfSystem::manageObjectPressed);
    connect(editor->label(), &NxWidget::NxButton::released, this, &NxDispConfSystem::manageObjectReleased);
    // The cast is unchecked and relies on the enter button being an NxButton, which forwardKey and
    // the highlight connection need.
    auto* enter = static_cast<NxWidget::NxButton*>(editor->enterButton());
    NxDispConfRows::forwardKey(this, enter, NxKeyboard::KEY_ENTER);
    NxCtx::NxContextConfiguration* context = configurationContext();
    if (context) {
        connect(context, &NxCtx::NxContext::enterKeySelected, enter, &NxWidget::NxButton::setHighlight);
        // A generated password: shown in clear so that whoever locks knows it; stored only on enter.
        connect(context, &NxCtx::NxContextConfiguration::signalSetTextInKeyboardEditLine, this,
                [this](QString const& text) {
                    if (keyboardWidget)
                        keyboardWidget->setProposal(text);
                });
    }
    {
        // The connection has the default type, so a signal emitted on the page's thread runs the
        // slot inside the emitting call. passwordChangedSlot fetches no configuration wrapper, and
        // must stay that way if the emitter can be holding one.
        auto conf = NxLockLive::get();
        connect(conf->system(false), &NxConf::NxConfSystem::passwordChangedSignal, this,
                &NxDispConfSystem::passwordChangedSlot);
    }
    updateMenuButtons();
}

NxDispConfSystem::~NxDispConfSystem() = default;

void NxDispConfSystem::buildUI()
{
    QWidget* content = body();
    // This text lasts only until passwordChangedSlot, called at the end of the method, puts the
    // lock or unlock wording in its place.
    NxWidget::NxButton* label = NxDispConfPageKit::newRowLabel(QObject::tr("Passphrase"), content);
    buttons.append(label);
    auto* editor = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ENTER, QString(), 0);
    lineEditors.append(editor);
    QGridLayout* grid = NxDispConfPageKit::newRowGrid();
    grid->addWidget(label, 0, 0, Qt::AlignRight);
    grid->addWidget(editor, 0, 1, Qt::AlignLeft);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(grid);

    NxCtx::NxContext* context = getContext();
    // The context may already be in edition mode when the page is built; the keyboard is then
    // opened here so that the two agree.
    if (context && context->editionMode())
        manageEditionMode(true, false);
    QString lock;
    {
        // The string is copied out, so that the wrapper is released before the row is redrawn.
        auto conf = NxLockLive::get();
        lock = conf->system(false)->getPassword();
    }
    passwordChangedSlot(lock);
}

// An empty string means unlocked. Any other one, whatever its length, puts the same single
// character in the editor, so the row tells neither the content nor the length. value(0) gives
// null on an empty list, where at(0) would not be allowed.
void NxDispConfSystem::passwordChangedSlot(QString const& lock)
{
    NxWidget::NxLineEditor* editor = lineEditors.value(0);
    NxWidget::NxButton* label = buttons.value(0);
    if (!editor || !label)
        return;
    const bool locked = !lock.isEmpty();
    editor->setMasked(true);
    editor->setText(locked ? tc_c_lockShownWhenSet : QString(), -1);
    label->setText(locked ? QObject::tr("Password to unlock setup") : QObject::tr("Password to lock setup"));
}

// Opens the keyboard when on is true. Otherwise it closes it: without accept the typed text is
// dropped and the lock stays as it was; with accept the text goes to setPassword, whose result
// selects the warning.
void NxDispConfSystem::manageEditionMode(bool on, bool accept)
{
    NxCtx::NxContext* context = getContext();
    if (on) {
        // One keyboard at a time, and only for row 1, the single row of this page.
        if (keyboardWidget || !context || context->selectedObjRow() != 1)
            return;
        const QString caption = buttons.value(0) ? buttons.value(0)->text() : QString();
        openVirtualKeyboard(*title(), caption, QString(), NxWidget::KEYBOARD_INPUT_FREE_TEXT);
        // Typed characters show as '*': the screen and a remote screenshot never carry them.
        keyboardWidget->setMasked(true);
        keyboardWidget->setPage(NxWidget::KEYBOARD_LOWERCASE);
        updateMenuButtons();
        return;
    }
    if (!keyboardWidget)
        return;
    if (!accept) {
        closeVirtualKeyboard();
        updateMenuButtons();
        return;
    }
    QString password;
    // Without a text from the keyboard setPassword is not called, and the user gets the same
    // warning as for a refused password.
    if (!closeVirtualKeyboard(true, &password)) {
        raiseWarning(LOCK_WARNING_BAD_PASSWORD);
        updateMenuButtons();
        return;
    }
    int result = NxConf::NxSection::ACCEPTED;
    {
        // The inner block releases the wrapper before any warning is raised; result is declared
        // outside it to survive.
        auto conf = NxLockLive::get();
        result = conf->system(true)->setPassword(password);
    }
    // Overwrites the characters before the buffer is let go; clear alone would release the memory
    // with the text still in it.
    password.fill(QChar(0));
    password.clear();
    // NOT_ALLOWED stands for the lock-out, any other refusal for a wrong password. ACCEPTED raises
    // nothing.
    if (result == NxConf::NxSection::NOT_ALLOWED)
        raiseWarning(LOCK_WARNING_LOCKED_OUT);
    else if (result != NxConf::NxSection::ACCEPTED)
        raiseWarning(LOCK_WARNING_BAD_PASSWORD);
    updateMenuButtons();
}

// The code goes into the context first, because updateWarnings draws the bar from the context's
// list and would otherwise miss it.
void NxDispConfSystem::raiseWarning(short code)
{
    if (NxCtx::NxContext* context = getContext())
        context->addWarning(code);
    updateWarnings();
}

// Empties the bar before drawing, so that a code gone from the context also leaves the screen. The
// result counts all the codes of the context, even those not drawn here: with 500 and one
// unrelated code it is 2, while only the slot for 500 is set.
int16_t NxDispConfSystem::updateWarnings()
{
    NxCtx::NxContext* context = getContext();
    const QVector<short> codes = context ? *context->getWarnings() : QVector<short>();
    NxWidget::NxWarningBar* bar = warningBar();
    bar->resetAllWarnings();
    for (short code : codes) {
        NxIconId icon = 0;
        warningMessage(code, nullptr, &icon, nullptr);
        if (code == LOCK_WARNING_BAD_PASSWORD || code == LOCK_WARNING_LOCKED_OUT)
            bar->setWarning(LOCK_WARNING_SLOT, true, icon);
    }
    return int16_t(codes.size());
}

void NxDispConfSystem::updateMenuButtons()
{
    NxMTab::NxMenu* keys = menu();
    // Clearing first lets each branch below set only the keys it uses.
    NxDispConfPageKit::clearSoftKeys(keys);
    NxCtx::NxContext* context = getContext();
    // Edition mode alone is not enough: the context can be in it before the keyboard exists, and
    // showKeyboardKeys works on that keyboard.
    if (context && context->editionMode() && keyboardWidget) {
        NxDispConfPageKit::showKeyboardKeys(keys, keyboardWidget);
        NxDispConfPageKit::setSoftKey(keys, 7, LOCK_ICON_DICE, false);
        return;
    }
    NxDispConfPageKit::setSoftKey(keys, 0, LOCK_ICON_SETUP1, false);
    NxDispConfPageKit::setSoftKey(keys, 1, LOCK_ICON_SETUP2, false);
    NxDispConfPageKit::setSoftKey(keys, 4, LOCK_ICON, true);
    NxDispConfPageKit::setSoftKey(keys, 7, LOCK_ICON_PROFILE, false);
}

// The arguments are ignored and the selection is read from the context, so a call such as
// updateFocus(0, 0) refreshes the real focus and does not move it.
void NxDispConfSystem::updateFocus(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    NxCtx::NxContext* context = getContext();
    // This page stays usable while the set-up is locked: the lock is not consulted.
    const bool focused = context && context->selectedObjRow() == 1;
    if (NxWidget::NxButton* label = buttons.value(0))
        label->setHighlight(focused, false);
    if (NxWidget::NxLineEditor* editor = lineEditors.value(0)) {
        editor->setHighlight(focused);
        // The editor's buttons are shown only while its row has the focus.
        editor->showButtons(focused);
    }
    NxCtx::NxPopUpValue* value = context ? context->popUpValue() : nullptr;
    // While a value is edited in a popup, the highlighted field follows the column the context has
    // selected.
    if (context && context->editionMode() && editPopup && editPopup->insidePopupWidget() && value)
        editPopup->insidePopupWidget()->setFieldHighlighted(uint8_t(value->selectedColumn()));
}

} // namespace NxDisp
} // namespace NxView
