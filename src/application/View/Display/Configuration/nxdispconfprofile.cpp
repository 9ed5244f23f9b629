/*
 * Shows the three user profiles and lets the user rename one through the on-screen keyboard. The
 * constructor builds the lines, fills them from the configuration, then connects touches, keys and
 * the configuration's signals. The context holds the selected row and column, the edition mode and
 * a pending deletion; updateFocus and updateMenuButtons read them afresh on each call. Radio
 * buttons, names and enter buttons sit in three parallel lists, so one index gives the whole line.
 * The configuration is held in short blocks and released before the widgets are updated.
 */
#include "View/Display/Configuration/nxdispconfprofile.h"

#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfprofile.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Display/Configuration/nxdispconfrows.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxenterresetbutton.h"
#include "View/Widget/nxradiobutton.h"
#include "View/Widget/nxtitle.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace {

using NxProfileLive = Nx::NxLocatorMt<NxConf::NxConfiguration>;

// Also bounds the row checks and the array of names: profile ids 0 to 2 stand on rows 1 to 3.
constexpr int PROFILE_LINES = 3;
constexpr NxIconId PROFILE_ICON = 173;
// First of a run of icons: line k takes 174 + k, so the lines use 174, 175 and 176.
constexpr NxIconId PROFILE_ICON_FIRST_USER = 174;
constexpr NxIconId PROFILE_ICON_SETUP1 = 200;
constexpr NxIconId PROFILE_ICON_SETUP2 = 201;
constexpr NxIconId PROFILE_ICON_LOCK = 150;
constexpr NxIconId PROFILE_ICON_RESET = 61;
constexpr NxIconId PROFILE_ICON_RESET_OFF = 62;
constexpr NxIconId PROFILE_ICON_FEW_SYMBOLS = 214;
constexpr uint8_t PROFILE_KEY_RESET = 6;
constexpr int PROFILE_NAME_WIDTH = 160;

} // namespace

NxDispConfProfile::NxDispConfProfile(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConf(manager, menu, id, QObject::tr("USER PROFILE"), PROFILE_ICON, nullptr)
{
    setObjectName(QStringLiteral("DisplayProfile"));
    // The queued connections below carry this type as an argument, which Qt can only store once
    // the type is registered; both spellings of the name are covered.
    qRegisterMetaType<NxConf::NxProfileId>("NxConf::NxProfileId");
    qRegisterMetaType<NxConf::NxProfileId>("NxProfileId");
    // Has to come first: the colour and focus updates and the connects below all index the lists
    // it fills.
    buildUI();
    updateAppColors();
    updateFocus(0, 0);
    updateWarnings();

    for (int k = 0; k < PROFILE_LINES; ++k) {
        connect(m_radios.at(k), &NxWidget::NxRadioButton::pressed, this, &NxDispConfProfile::manageObjectPressed);
        connect(m_radios.at(k), &NxWidget::NxRadioButton::released, this, &NxDispConfProfile::manageObjectReleased);
        connect(buttons.at(k), &NxWidget::NxButton::pressed, this, &NxDispConfProfile::manageObjectPressed);
        connect(buttons.at(k), &NxWidget::NxButton::released, this, &NxDispConfProfile::manageObjectReleased);
        // A touch on the enter button is passed on as the enter key, so the context sees the same
        // event as from the keypad.
        NxDispConfRows::forwardKey(this, static_cast<NxWidget::NxButton*>(m_enters.at(k)), NxKeyboard::KEY_ENTER);
        if (NxCtx::NxContext* context = getContext())
            connect(context, &NxCtx::NxContext::enterKeySelected, m_enters.at(k), &NxWidget::NxButton::setHighlight);
    }
    {
        auto conf = NxProfileLive::get();
        // The settings signal under the configuration lock: queued, so the page may read them.
        connect(conf->profile(false), &NxConf::NxConfProfile::newCurrentProfile, this,
                &NxDispConfProfile::updateCurrentProfile, Qt::QueuedConnection);
        connect(conf->profile(false), &NxConf::NxConfProfile::newProfileName, this,
                &NxDispConfProfile::updateProfileName, Qt::QueuedConnection);
        connect(conf->colors(false), &NxConf::NxConfColors::newNightModeActivated, this,
                &NxDispConfProfile::slotNewNightModeActivated, Qt::QueuedConnection);
    }
    updateMenuButtons();
}

NxDispConfProfile::~NxDispConfProfile() = default;

void NxDispConfProfile::buildUI()
{
    title()->showCurrentProfile(false);
    const QFont font = NxDispConfPageKit::rowFont();
    QWidget* content = body();
    auto* lines = new QVBoxLayout();
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(10);
    // A hidden enter button keeps its space. Without this the centred line would shift sideways
    // each time the selection shows or hides the button.
    QSizePolicy keepPlace(QSizePolicy::Fixed, QSizePolicy::Fixed);
    keepPlace.setRetainSizeWhenHidden(true);
    for (int k = 0; k < PROFILE_LINES; ++k) {
        auto* radio = new NxWidget::NxRadioButton(NxIconId(PROFILE_ICON_FIRST_USER + k));
        radio->setFixedHeight(NxDispConfPageKit::ROW_HEIGHT);
        auto* name = new NxWidget::NxButton(QString(), NxDispConfPageKit::ROW_LABEL_WIDTH, content);
        name->setFont(font);
        // Overrides the 360 given to the constructor: the names are 160 wide.
        name->setFixedSize(PROFILE_NAME_WIDTH, NxDispConfPageKit::ROW_HEIGHT);
        auto* enter = new NxWidget::NxEnterResetButton(content);
        enter->setSizePolicy(keepPlace);
        enter->hide();
        // The three appends must stay together: index k means the same line in each list.
        m_radios.append(radio);
        buttons.append(name);
        m_enters.append(enter);
        auto* line = new QHBoxLayout();
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(10);
        line->addStretch(1);
        line->addWidget(radio);
        line->addWidget(name);
        line->addWidget(enter);
        line->addStretch(1);
        lines->addLayout(line);
    }
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addLayout(lines);
    layout->addStretch(1);
    layout->addLayout(NxDispConfPageKit::newResetRow(deleteButton(), width()));

    NxCtx::NxContext* context = getContext();
    // The context may already be in edition when the page is built; the keyboard is then opened at
    // once. This takes the configuration itself, so it stands before the block that holds it.
    if (context && context->editionMode())
        manageEditionMode(true, false);

    // Values are copied out under the configuration and shown after its release, through the same
    // slots the signals use.
    NxConf::NxProfileId current = NxConf::PROFILE_USER1;
    QString names[PROFILE_LINES];
    {
        auto conf = NxProfileLive::get();
        NxConf::NxConfProfile const* profile = conf->profile(false);
        current = profile->currentProfile();
        for (int k = 0; k < PROFILE_LINES; ++k)
            names[k] = profile->profileName(NxConf::NxProfileId(k));
    }
    updateCurrentProfile(current, NxConf::PROFILE_USER1);
    for (int k = 0; k < PROFILE_LINES; ++k)
        updateProfileName(NxConf::NxProfileId(k), names[k]);
    update();
}

// Checks the one radio button whose index equals the profile: for profile 1 the second is checked,
// the first and third are not.
void NxDispConfProfile::updateCurrentProfile(NxConf::NxProfileId newProfile, NxConf::NxProfileId oldProfile)
{
    Q_UNUSED(oldProfile)
    for (int k = 0; k < m_radios.size(); ++k)
        m_radios.at(k)->setChecked(k == int(newProfile));
    // Stored before the keys are redrawn, since the reset key depends on which profile is current.
    m_currentProfile = newProfile;
    updateMenuButtons();
}

// An id past the last line is ignored.
void NxDispConfProfile::updateProfileName(NxConf::NxProfileId profileId, QString name)
{
    if (int(profileId) < buttons.size() && buttons.at(int(profileId)))
        buttons.at(int(profileId))->setText(name);
}

void NxDispConfProfile::slotNewNightModeActivated(bool on)
{
    Q_UNUSED(on)
    updateFocus(0, 0);
}

// Opens the keyboard on the selected profile's name, or closes it and stores the name if accepted.
// The row is read from the context on both occasions, so row 2 edits and stores profile 1. Without
// a context the row counts as 0 and nothing opens.
void NxDispConfProfile::manageEditionMode(bool on, bool accept)
{
    NxCtx::NxContext* context = getContext();
    const uint8_t row = context ? context->selectedObjRow() : 0;
    if (on) {
        // A second request while the keyboard is open would otherwise replace it and lose what was
        // typed.
        if (keyboardWidget || row < 1 || row > PROFILE_LINES)
            return;
        QString name;
        {
            auto conf = NxProfileLive::get();
            name = conf->profile(false)->profileName(NxConf::NxProfileId(row - 1));
        }
        openVirtualKeyboard(*title(), QString(), name, NxWidget::KEYBOARD_INPUT_PROFILE_NAME);
        keyboardWidget->setPage(NxWidget::KEYBOARD_LOWERCASE);
        updateMenuButtons();
        return;
    }
    if (!keyboardWidget)
        return;
    // closeVirtualKeyboard stands first in the test, so the keyboard is closed even if the row
    // turns out to be out of range. The label is not set here; updateProfileName does that on the
    // configuration's signal.
    QString name;
    // Only a confirmed name the keyboard accepts (1 to 8 of its characters) is stored.
    if (closeVirtualKeyboard(accept, &name) && row >= 1 && row <= PROFILE_LINES) {
        auto conf = NxProfileLive::get();
        conf->profile(true)->setProfileName(NxConf::NxProfileId(row - 1), name);
    }
    updateMenuButtons();
}

// Starts from cleared keys, because each state sets only those it uses. While the keyboard is open
// its keys replace the page's own.
void NxDispConfProfile::updateMenuButtons()
{
    NxMTab::NxMenu* keys = menu();
    NxDispConfPageKit::clearSoftKeys(keys);
    NxCtx::NxContext* context = getContext();
    if (context && context->editionMode() && keyboardWidget) {
        NxDispConfPageKit::showKeyboardKeys(keys, keyboardWidget, PROFILE_ICON_FEW_SYMBOLS,
                                            NxWidget::KEYBOARD_FEW_SYMBOLS);
        return;
    }
    NxDispConfPageKit::setSoftKey(keys, 0, PROFILE_ICON_SETUP1, false);
    NxDispConfPageKit::setSoftKey(keys, 1, PROFILE_ICON_SETUP2, false);
    NxDispConfPageKit::setSoftKey(keys, 4, PROFILE_ICON_LOCK, false);
    const bool pending = context && context->deleteSelected();
    // Rows count from 1 and profiles from 0: with profile 1 current, row 2 gets the disabled reset
    // key. On another row the key is enabled, and lit while a deletion is pending.
    const bool onCurrent = context && context->selectedObjRow() == int(m_currentProfile) + 1;
    if (onCurrent)
        NxDispConfPageKit::setSoftKey(keys, PROFILE_KEY_RESET, PROFILE_ICON_RESET_OFF, pending, false);
    else
        NxDispConfPageKit::setSoftKey(keys, PROFILE_KEY_RESET, PROFILE_ICON_RESET, pending);
    NxDispConfPageKit::setSoftKey(keys, 7, PROFILE_ICON, true);
}

// Calls the standard frame directly, passing over NxDispConf.
int16_t NxDispConfProfile::updateWarnings()
{
    return NxDispStandardFrame::updateWarnings();
}

// The focus is redone after the frame's own handling because a pending deletion hides the enter
// button.
void NxDispConfProfile::handleDeleteRequest(bool on)
{
    NxDispStandardFrame::handleDeleteRequest(on);
    updateFocus(0, 0);
}

// The arguments are ignored: the position comes from the context, so callers may pass 0, 0.
void NxDispConfProfile::updateFocus(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    NxCtx::NxContext* context = getContext();
    if (!context)
        return;
    // During edition the highlight belongs to the field in the pop-up; the lines behind stay as
    // they are.
    if (context->editionMode()) {
        NxCtx::NxPopUpValue* value = context->popUpValue();
        if (editPopup && editPopup->insidePopupWidget() && value)
            editPopup->insidePopupWidget()->setFieldHighlighted(uint8_t(value->selectedColumn()));
        return;
    }
    // Row 0 gives -1, which matches no line, so all highlights are cleared.
    const int selectedLine = int(context->selectedObjRow()) - 1;
    const uint8_t selectedColumn = context->selectedObjColumn();
    for (int k = 0; k < m_radios.size(); ++k) {
        NxWidget::NxButton* name = buttons.at(k);
        // A locked configuration clears the selected line too.
        if (k != selectedLine || configurationLocked) {
            name->setHighlight(false, false);
            m_radios.at(k)->setFocus(false);
            m_enters.at(k)->hide();
        } else if (selectedColumn == 1) {
            m_radios.at(k)->setFocus(true);
            name->setHighlight(false, false);
            m_enters.at(k)->hide();
        } else if (selectedColumn == 2) {
            // The name carries the enter button, since enter starts the renaming; it gives way
            // while a deletion is pending.
            name->setHighlight(true, false);
            m_radios.at(k)->setFocus(false);
            m_enters.at(k)->setVisible(!context->deleteSelected());
        }
    }
}

// Finds the touched widget by comparing the sender with each line: the second name gives row 2,
// column 2. If none matches, 255 and 255 are reported.
void NxDispConfProfile::manageObjectPressed()
{
    const QObject* from = sender();
    uint8_t row = 255;
    uint8_t column = 255;
    for (int k = 0; from && k < m_radios.size(); ++k) {
        if (from == m_radios.at(k)) {
            row = uint8_t(k + 1);
            column = 1;
        } else if (from == buttons.at(k)) {
            row = uint8_t(k + 1);
            column = 2;
        }
    }
    reportObjectTouch(row, column);
}

void NxDispConfProfile::updateAppColors()
{
    NxDispConf::updateAppColors();
    for (int k = 0; k < m_radios.size(); ++k) {
        m_radios.at(k)->updateAppColors();
        buttons.at(k)->updateAppColors();
        m_enters.at(k)->updateAppColors();
    }
    update();
}

} // namespace NxDisp
} // namespace NxView
