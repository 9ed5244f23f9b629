/*
 * Shows the colours of four channels below a night-mode switch, and uses the same widgets for
 * voltages and currents. When the context reports another sub-menu, updatePage changes the title
 * and reloads the four editors and tags. A colour is a palette index in one of eight slots, and
 * voltages and currents alternate. Settings are copied while the configuration is locked and drawn
 * after it is released. Selection and pending reset live in the context, from which updateFocus
 * and updateArrowsDisplayed derive highlights and arrows.
 */
#include "View/Display/Configuration/nxdispconfcolors.h"

#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfprofile.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Display/Configuration/nxdispconfrows.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxcolor.h"
#include "View/Widget/nxcoloreditor.h"
#include "View/Widget/nxdirectionbutton.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxresetbutton.h"
#include "View/Widget/nxrightbutton.h"
#include "View/Widget/nxtitle.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <array>

namespace NxView {
namespace NxDisp {

namespace {

using NxColorsLive = Nx::NxLocatorMt<NxConf::NxConfiguration>;

constexpr uint8_t COLORS_TAB_VOLTAGES = 0;
constexpr uint8_t COLORS_TAB_CURRENTS = 1;
// Has a soft key here but no content: colorsTabShown turns it away, so the editors keep what they
// last showed.
constexpr uint8_t COLORS_TAB_LCD = 2;
constexpr int COLORS_CHANNELS = 4;
constexpr NxIconId COLORS_ICON_VOLTAGES = 55;
constexpr NxIconId COLORS_ICON_CURRENTS = 54;
constexpr NxIconId COLORS_ICON_LCD = 125;
constexpr NxIconId COLORS_ICON_UNCHECKED = 50;
constexpr NxIconId COLORS_ICON_DEFAULTS = 61;
constexpr NxIconId COLORS_ICON_DEFAULTS_OFF = 62;
constexpr uint8_t COLORS_KEY_DEFAULTS = 6;
// Palette entries the tags and editors start with, replaced before the page is first shown.
constexpr std::array<unsigned char, COLORS_CHANNELS> COLORS_INITIAL = {0, 10, 20, 30};

// Guards the code that writes the editors, since colorsSlot would take an unknown tab for
// voltages.
bool colorsTabShown(uint8_t tab)
{
    return tab == COLORS_TAB_VOLTAGES || tab == COLORS_TAB_CURRENTS;
}

// The colour slot of channel row `channel` (0 to 3): voltages even, currents odd.
NxConf::NxColorIndex colorsSlot(uint8_t tab, int channel)
{
    // The third channel (2) gives slot 4 for voltages and 5 for currents. Four channels on two
    // tabs fill slots 0 to 7, the eight the change handler copies.
    return NxConf::NxColorIndex(channel * 2 + (tab == COLORS_TAB_CURRENTS ? 1 : 0));
}

QColor colorsPaletteEntry(unsigned char index)
{
    // The remainder keeps a stray index inside the palette: PALETTE_SIZE itself comes back as
    // entry 0.
    return NxConf::COLOR_MAP[index % NxConf::PALETTE_SIZE];
}

} // namespace

// The voltage title is a starting value; updatePage at the end sets the one for the current tab.
// buildUI has to come first, because the calls after it use the switch, the editors and the reset
// button.
NxDispConfColors::NxDispConfColors(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConf(manager, menu, id, QObject::tr("VOLTAGE COLOURS"), COLORS_ICON_VOLTAGES, nullptr)
{
    setObjectName(QStringLiteral("Display"));
    buildUI();
    updateAppColors();
    updateWarnings();
    NxCtx::NxContextConfiguration* context = configurationContext();
    handleDeleteRequest(context && context->deleteSelected());

    // The caption and the switch's own label both react to touch. manageObjectPressed tells them
    // apart by sender, so it must compare with these same objects.
    for (NxWidget::NxButton* touchable : {m_nightLabel, m_nightSwitch->label()}) {
        connect(touchable, &NxWidget::NxButton::pressed, this, &NxDispConfColors::manageObjectPressed);
        connect(touchable, &NxWidget::NxButton::released, this, &NxDispConfColors::manageObjectReleased);
    }
    for (NxWidget::NxColorEditor* editor : qAsConst(m_editors)) {
        connect(editor->color(), &NxWidget::NxColor::pressed, this, &NxDispConfColors::manageObjectPressed);
        connect(editor->color(), &NxWidget::NxColor::released, this, &NxDispConfColors::manageObjectReleased);
        NxDispConfRows::forwardKey(this, editor->leftButton(), NxKeyboard::KEY_LEFT);
        NxDispConfRows::forwardKey(this, editor->rightButton(), NxKeyboard::KEY_RIGHT);
        if (context) {
            connect(context, &NxCtx::NxContext::leftKeySelected, editor->leftButton(),
                    &NxWidget::NxDirectionButton::setHighlight);
            connect(context, &NxCtx::NxContext::rightKeySelected, editor->rightButton(),
                    &NxWidget::NxDirectionButton::setHighlight);
        }
    }
    if (context) {
        // The lambda drops the signal's arguments, as the arrows are worked out from the context's
        // selection.
        connect(context, &NxCtx::NxContext::newObjectSelected, this, [this] { updateArrowsDisplayed(); });
        connect(context, &NxCtx::NxContextConfiguration::newSubMenu, this, &NxDispConfColors::updatePage);
    }
    {
        auto conf = NxColorsLive::get();
        NxConf::NxConfColors* colors = conf->colors(false);
        // The settings signal under the configuration lock: the page reads them afterwards.
        connect(colors, &NxConf::NxConfColors::newNightModeActivated, this, &NxDispConfColors::updateNightModeActivated,
                Qt::QueuedConnection);
        connect(colors, &NxConf::NxConfColors::defaultColors, this, &NxDispConfColors::manageDeleteMenu,
                Qt::QueuedConnection);
        // The array the signal carries is the settings' own: the page takes the set again
        // under the lock, on its own thread, rather than reading it from the sender's.
        connect(
            colors, &NxConf::NxConfColors::newChannelColors, this,
            [this] {
                // A local copy lets the inner block release the lock before the widgets are
                // redrawn.
                std::array<uint8_t, 8> set{};
                {
                    auto live = NxColorsLive::get();
                    NxConf::NxConfColors const* active = live->colors(false);
                    for (size_t slot = 0; slot < set.size(); ++slot)
                        set[slot] = active->color(NxConf::NxColorIndex(slot));
                }
                updateChannelColors(set.data());
            },
            Qt::QueuedConnection);
    }
    // Draws the tab keys; updatePage then refreshes key 6 once it has read whether the shown
    // colours are the defaults.
    updateMenuButtons();
    updatePage();
}

NxDispConfColors::~NxDispConfColors() = default;

// Night mode takes grid row 0 and the channels rows 1 to 4. The context counts selectable rows
// from 1, so its number is the grid row plus one: channel "N" is in grid row 4 and selected as 5.
void NxDispConfColors::buildUI()
{
    const QFont font = NxDispConfPageKit::rowFont();
    QWidget* content = body();
    m_nightLabel = NxDispConfPageKit::newRowLabel(QObject::tr("Night mode"), content);
    m_nightSwitch = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_CHECKBOX, COLORS_ICON_UNCHECKED, 0);
    m_nightSwitch->showButtons(false);

    QGridLayout* grid = NxDispConfPageKit::newRowGrid();
    grid->addWidget(m_nightLabel, 0, 0, Qt::AlignRight);
    grid->addWidget(m_nightSwitch, 0, 1, Qt::AlignLeft);
    const QString names[COLORS_CHANNELS] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                            QStringLiteral("N")};
    for (int i = 0; i < COLORS_CHANNELS; ++i) {
        auto* tag = new NxWidget::NxChannelIndicator(NxWidget::CHANNEL_INDICATOR_NORMAL, names[i],
                                                     colorsPaletteEntry(COLORS_INITIAL[size_t(i)]), content);
        auto* editor = new NxWidget::NxColorEditor(COLORS_INITIAL[size_t(i)]);
        m_tags.append(tag);
        m_editors.append(editor);
        grid->addWidget(tag, i + 1, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(editor, i + 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(NxDispConfPageKit::newResetRow(deleteButton(), width()));

    // Read into a local so that the lock is gone before the switch is touched.
    bool night = false;
    {
        auto conf = NxColorsLive::get();
        night = conf->colors(false)->nightModeActivated();
    }
    updateNightModeActivated(night);
    if (NxCtx::NxContextConfiguration* context = configurationContext()) {
        // Starts with the night-mode switch selected: row 1, column 2 is the pair
        // manageObjectPressed reports for it.
        context->setSelectedObjRow(1);
        context->setSelectedObjColumn(2);
    }
}

// Collects the profile and colours in one hold of the lock, so name, icon and colours belong to
// the same profile, and sets the widgets afterwards. On another tab the content stays and just the
// focus is renewed.
void NxDispConfColors::updatePage()
{
    const uint8_t tab = NxDispConfPageKit::currentSubMenu(contextMgr());
    if (colorsTabShown(tab)) {
        const bool voltages = tab == COLORS_TAB_VOLTAGES;
        QString profileName;
        NxIconId profileIcon = 0;
        std::array<unsigned char, COLORS_CHANNELS> shown{};
        bool isDefault = true;
        {
            auto conf = NxColorsLive::get();
            NxConf::NxConfProfile const* profile = conf->profile(false);
            const int number = int(profile->currentProfile());
            // Profiles 0 to 2 have icons 174 to 176; another number shows none.
            profileIcon = number >= 0 && number <= 2 ? NxIconId(174 + number) : NxIconId(0);
            profileName = profile->currentProfileName();
            NxConf::NxConfColors const* colors = conf->colors(false);
            for (int i = 0; i < COLORS_CHANNELS; ++i)
                shown[size_t(i)] = colors->color(colorsSlot(tab, i));
            isDefault = voltages ? colors->defaultVColors() : colors->defaultAColors();
        }
        setTitle(voltages ? QObject::tr("VOLTAGE COLOURS") : QObject::tr("CURRENT COLOURS"),
                 voltages ? COLORS_ICON_VOLTAGES : COLORS_ICON_CURRENTS);
        title()->setProfilePixmap(profileIcon);
        title()->setProfileText(profileName);
        for (int i = 0; i < COLORS_CHANNELS; ++i) {
            m_editors.at(i)->setValue(shown[size_t(i)]);
            m_tags.at(i)->setColor(colorsPaletteEntry(shown[size_t(i)]));
        }
        // Passing the tab read above makes the comparison in manageDeleteMenu succeed, so the flag
        // is taken over.
        manageDeleteMenu(tab, isDefault);
    }
    // updateFocus gives arrows to the focused row without looking at the reset button;
    // updateArrowsDisplayed comes after it and takes them away if the reset is shown.
    updateFocus(0, 0);
    updateArrowsDisplayed();
    update();
}

void NxDispConfColors::updateNightModeActivated(bool on)
{
    m_nightSwitch->setChecked(on);
}

// Expects all eight slots, or null to change nothing. The tab picks four of them: currents use 1,
// 3, 5 and 7. Whether they are defaults is not decided here but arrives by the defaultColors
// signal.
void NxDispConfColors::updateChannelColors(uint8_t* colors)
{
    const uint8_t tab = NxDispConfPageKit::currentSubMenu(contextMgr());
    if (colors && colorsTabShown(tab)) {
        for (int i = 0; i < COLORS_CHANNELS; ++i) {
            const unsigned char index = colors[colorsSlot(tab, i)];
            m_editors.at(i)->setValue(index);
            m_tags.at(i)->setColor(colorsPaletteEntry(index));
        }
    }
    update();
}

// The signal names the tab it speaks of. News about the other tab must not change the key of the
// one on screen; it is read afresh when updatePage runs for that tab.
void NxDispConfColors::manageDeleteMenu(uint8_t subMenu, bool isDefault)
{
    if (subMenu == NxDispConfPageKit::currentSubMenu(contextMgr()))
        m_defaultsShown = isDefault;
    showDefaultKey();
}

// With default colours there is nothing to reset, so the key gets icon 62 and no highlight.
// Otherwise it shows 61, highlighted while the reset is selected.
void NxDispConfColors::showDefaultKey()
{
    NxCtx::NxContext* context = getContext();
    if (m_defaultsShown)
        NxDispConfPageKit::setSoftKey(menu(), COLORS_KEY_DEFAULTS, COLORS_ICON_DEFAULTS_OFF, false, false);
    else
        NxDispConfPageKit::setSoftKey(menu(), COLORS_KEY_DEFAULTS, COLORS_ICON_DEFAULTS,
                                      context && context->deleteSelected());
}

void NxDispConfColors::updateMenuButtons()
{
    const uint8_t tab = NxDispConfPageKit::currentSubMenu(contextMgr());
    NxDispConfPageKit::setSoftKey(menu(), 0, COLORS_ICON_VOLTAGES, tab == COLORS_TAB_VOLTAGES);
    NxDispConfPageKit::setSoftKey(menu(), 1, COLORS_ICON_CURRENTS, tab == COLORS_TAB_CURRENTS);
    NxDispConfPageKit::setSoftKey(menu(), 2, COLORS_ICON_LCD, tab == COLORS_TAB_LCD);
    // No tab stands behind these keys. They are blanked because the menu bar comes from outside
    // and may still carry other icons.
    for (uint8_t key = 3; key <= 5; ++key)
        NxDispConfPageKit::setSoftKey(menu(), key, 0, false, false);
    showDefaultKey();
}

int16_t NxDispConfColors::updateWarnings()
{
    return NxDispStandardFrame::updateWarnings();
}

void NxDispConfColors::handleDeleteRequest(bool on)
{
    NxDispStandardFrame::handleDeleteRequest(on);
    updateArrowsDisplayed();
    updateFocus(0, 0);
}

// Ignores its arguments and follows the context's selection. While a value is being edited,
// nothing is changed.
void NxDispConfColors::updateFocus(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    NxCtx::NxContext* context = getContext();
    if (!context || context->editionMode())
        return;
    const uint8_t selected = context->selectedObjRow();
    const bool nightFocused = selected == 1 && !configurationLocked;
    m_nightLabel->setHighlight(nightFocused, false);
    m_nightSwitch->setHighlight(nightFocused);
    for (int i = 0; i < m_editors.size(); ++i) {
        // Row 1 is night mode, so editor i answers to i + 2: selection 4 focuses index 2, the
        // channel "3". A locked configuration leaves no row focused.
        const bool focused = selected == i + 2 && !configurationLocked;
        m_editors.at(i)->setHighlightingValue(focused);
        m_editors.at(i)->showButtons(focused);
    }
}

// Without a context the selection counts as 0, which matches no row, so no arrows appear. isHidden
// asks whether the button itself was hidden; isVisible would also be false while the page is not
// yet on screen.
void NxDispConfColors::updateArrowsDisplayed()
{
    NxCtx::NxContext* context = getContext();
    const uint8_t selected = context ? context->selectedObjRow() : 0;
    // Arrows beside a pending reset would offer a step the context refuses.
    const bool resetShown = deleteButton() && !deleteButton()->isHidden();
    m_nightSwitch->showButtons(!resetShown && selected == 1);
    for (int i = 0; i < m_editors.size(); ++i)
        m_editors.at(i)->showButtons(!resetShown && selected == i + 2);
}

// Turns the touched widget into the context's row and column. The lookup needs sender(), so it
// works when called through a signal. A source it does not know is reported as 255, 255.
void NxDispConfColors::manageObjectPressed()
{
    const QObject* from = sender();
    uint8_t row = 255;
    uint8_t column = 255;
    if (from && from == m_nightLabel) {
        row = 1;
        column = 1;
    } else if (from && from == m_nightSwitch->label()) {
        row = 1;
        column = 2;
    } else {
        for (int i = 0; from && i < m_editors.size(); ++i)
            if (from == m_editors.at(i)->color()) {
                row = uint8_t(i + 2);
                column = 2;
            }
    }
    reportObjectTouch(row, column);
}

void NxDispConfColors::updateAppColors()
{
    NxDispConf::updateAppColors();
    if (m_nightLabel)
        m_nightLabel->updateAppColors();
    if (m_nightSwitch)
        m_nightSwitch->updateAppColors();
    // The channel tags are left out: their colour is the configured channel colour, not part of
    // the application's scheme.
    for (NxWidget::NxColorEditor* editor : qAsConst(m_editors))
        editor->updateAppColors();
    update();
}

} // namespace NxDisp
} // namespace NxView
