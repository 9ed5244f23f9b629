/*
 * Lays out eleven touch tiles and turns touches on them into key events. The constructor creates
 * the tiles, paints them, then connects them; each tile's press and release slots emit
 * tsKeyPressed and tsKeyReleased with the same key code. tiles() fixes one order that the icon
 * table and the highlight slot both index by. Highlighting takes a separate path: it follows the
 * manager's buttonSelectedInHomeView signal, and the touch slots do not change a tile themselves.
 */
#include "View/Display/Home/nxdisphome.h"

#include "Context/Screen/nxcontexthome.h"
#include "View/Widget/nxbluebutton.h"
#include "View/Widget/nxgraybutton.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"
#include "View/nxuiicons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace {

// Images of the tiles by home button identifier, drawn on the home tile background.
constexpr std::array<NxIconId, NxDispHome::BUTTON_COUNT> tc_c_homeTileIcons = {199, 166, 231, 4,  270, 227,
                                                                               137, 98,  112, 70, 171};

} // namespace

// The manager may be null: the display then has no context and no highlight connection, but the
// tiles are still built and still emit their keys.
NxDispHome::NxDispHome(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDisplay(manager, manager ? manager->contextHome() : nullptr, menu, id, nullptr)
{
    setContext(manager ? manager->contextHome() : nullptr);
    setFixedSize(800, 405);
    setObjectName(QStringLiteral("DisplayHome"));
    // Must come before updateAppColors() and the connections, because the tile pointers are null
    // until it has run and both use them.
    buildUI();
    // A virtual call from a constructor runs this class's own version, even when the object being
    // built is of a derived class.
    updateAppColors();

    // Press and release are connected separately for each tile so that the receiver can tell how
    // long a key is held. A new tile needs both connections, or its key would be reported as
    // pressed without a release.
    connect(setupButton, &NxWidget::NxButton::pressed, this, &NxDispHome::manageSetupButtonPressed);
    connect(photoButton, &NxWidget::NxButton::pressed, this, &NxDispHome::managePhotoButtonPressed);
    connect(trendButton, &NxWidget::NxButton::pressed, this, &NxDispHome::manageTrendButtonPressed);
    connect(alarmButton, &NxWidget::NxButton::pressed, this, &NxDispHome::manageAlarmButtonPressed);
    connect(waveformButton, &NxWidget::NxButton::pressed, this, &NxDispHome::manageWaveformButtonPressed);
    connect(transientButton, &NxWidget::NxButton::pressed, this, &NxDispHome::manageTransientButtonPressed);
    connect(monitoringButton, &NxWidget::NxButton::pressed, this, &NxDispHome::manageMonitoringButtonPressed);
    connect(harmonicButton, &NxWidget::NxButton::pressed, this, &NxDispHome::manageHarmonicButtonPressed);
    connect(inrushButton, &NxWidget::NxButton::pressed, this, &NxDispHome::manageInrushButtonPressed);
    connect(energyButton, &NxWidget::NxButton::pressed, this, &NxDispHome::manageEnergyButtonPressed);
    connect(powerButton, &NxWidget::NxButton::pressed, this, &NxDispHome::managePowerButtonPressed);
    connect(setupButton, &NxWidget::NxButton::released, this, &NxDispHome::manageSetupButtonReleased);
    connect(photoButton, &NxWidget::NxButton::released, this, &NxDispHome::managePhotoButtonReleased);
    connect(trendButton, &NxWidget::NxButton::released, this, &NxDispHome::manageTrendButtonReleased);
    connect(alarmButton, &NxWidget::NxButton::released, this, &NxDispHome::manageAlarmButtonReleased);
    connect(waveformButton, &NxWidget::NxButton::released, this, &NxDispHome::manageWaveformButtonReleased);
    connect(transientButton, &NxWidget::NxButton::released, this, &NxDispHome::manageTransientButtonReleased);
    connect(monitoringButton, &NxWidget::NxButton::released, this, &NxDispHome::manageMonitoringButtonReleased);
    connect(harmonicButton, &NxWidget::NxButton::released, this, &NxDispHome::manageHarmonicButtonReleased);
    connect(inrushButton, &NxWidget::NxButton::released, this, &NxDispHome::manageInrushButtonReleased);
    connect(energyButton, &NxWidget::NxButton::released, this, &NxDispHome::manageEnergyButtonReleased);
    connect(powerButton, &NxWidget::NxButton::released, this, &NxDispHome::managePowerButtonReleased);

    // This is the one route by which a tile gets lit from this class, so without a manager the
    // tiles stay unlit.
    if (manager)
        connect(manager, &NxCtx::NxContextMgr::buttonSelectedInHomeView, this,
                &NxDispHome::buttonSelectedInHomeViewSlot);
    updateMenuButtons();
}

// The order is the home button identifier and must match tc_c_homeTileIcons entry by entry: index
// 2 is the trend tile with icon 231, index 9 the energy tile with icon 70. The array is built from
// the members at each call, so a call before buildUI() yields null pointers.
std::array<NxWidget::NxButton*, NxDispHome::BUTTON_COUNT> NxDispHome::tiles() const
{
    return {setupButton,      photoButton,    trendButton,  alarmButton,  waveformButton, transientButton,
            monitoringButton, harmonicButton, inrushButton, energyButton, powerButton};
}

// The tiles are created without a parent; they become children of this widget, and are deleted
// with it, once their layouts are attached to the outer one.
void NxDispHome::buildUI()
{
    setupButton = new NxWidget::NxGrayButton(nullptr);
    photoButton = new NxWidget::NxGrayButton(nullptr);
    // Holds the addresses of the members, not their values, so that the loop below can store the
    // new buttons in them. The same order places the tiles in the grid.
    NxWidget::NxButton** functions[] = {&trendButton,     &alarmButton,      &waveformButton,
                                        &transientButton, &monitoringButton, &harmonicButton,
                                        &inrushButton,    &energyButton,     &powerButton};
    for (NxWidget::NxButton** function : functions)
        *function = new NxWidget::NxBlueButton(nullptr);
    // tiles() can be used from here on, since both gray buttons and all nine blue ones now exist.
    for (NxWidget::NxButton* tile : tiles()) {
        tile->setFixedSize(70, 50);
        tile->setAlignment(Qt::AlignCenter);
    }

    auto* left = new QVBoxLayout();
    left->setSpacing(15);
    left->setContentsMargins(0, 0, 0, 0);
    left->addStretch();
    left->addWidget(setupButton);
    left->addWidget(photoButton);
    left->addStretch();

    auto* grid = new QGridLayout();
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(15);
    grid->setVerticalSpacing(15);
    // Fills the grid row by row: i = 4, the monitoring tile, goes to row 1, column 1, and i = 7,
    // the energy tile, to row 2, column 1.
    for (int i = 0; i < 9; ++i)
        grid->addWidget(*functions[i], i / 3, i % 3);
    auto* right = new QVBoxLayout();
    right->addStretch();
    right->addLayout(grid);
    right->addStretch();

    // The three stretches share the spare width. The left column takes 70 pixels and the grid 3 x
    // 70 + 2 x 15 = 240, which leaves 490 of the 800, or about 163 for each gap.
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addLayout(left);
    layout->addStretch();
    layout->addLayout(right);
    layout->addStretch();
}

// Also serves as the first painting from the constructor. It needs existing tiles, as it sets a
// pixmap on each without a null test.
void NxDispHome::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    // A style sheet set here also applies to the child widgets, unless they carry rules of their
    // own.
    setStyleSheet(QStringLiteral("color: %1; background-color: %2")
                      .arg(colors.getDispText().name(), colors.getDispBackground().name()));
    const NxUiIcons& icons = Nx::NxLocator<NxUiIcons>::get();
    const auto all = tiles();
    // One index serves both arrays, so reordering either of them alone would put pictures on the
    // wrong tiles.
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i]->setPixmap(QPixmap(icons.getIcon(tc_c_homeTileIcons[i], HomeTile)));
    update();
}

// This screen puts no function on the menu keys, so each key is reset in icon, enabled state and
// highlight; otherwise settings made for another display could remain.
void NxDispHome::updateMenuButtons()
{
    NxMTab::NxMenu* keys = menu();
    if (!keys)
        return;
    for (uchar i = 0; i < NxMTab::NxMenu::BUTTON_COUNT; ++i) {
        keys->setButtonIcon(i, 0);
        keys->setButtonDisabled(i, true);
        keys->setButtonHighlighting(i, false);
    }
}

void NxDispHome::buttonSelectedInHomeViewSlot(NxCtx::HomeButtonId id, bool selected)
{
    // The identifier indexes a std::array, which does no range check with []. An id of 10 lights
    // the power tile, while 11 or a negative one is ignored.
    if (id < 0 || id >= BUTTON_COUNT)
        return;
    tiles()[std::size_t(id)]->setHighlight(selected, false);
}

// The press slots just forward a key code, and what the key does is decided by whoever receives
// the signal. Each has a release twin further down that must use the same code.
void NxDispHome::manageSetupButtonPressed()
{
    emit tsKeyPressed(NxKeyboard::KEY_SETUP);
}

void NxDispHome::managePhotoButtonPressed()
{
    emit tsKeyPressed(NxKeyboard::KEY_PHOTO);
}

void NxDispHome::manageTrendButtonPressed()
{
    emit tsKeyPressed(NxKeyboard::KEY_TREND);
}

void NxDispHome::manageAlarmButtonPressed()
{
    emit tsKeyPressed(NxKeyboard::KEY_ALARM);
}

void NxDispHome::manageWaveformButtonPressed()
{
    emit tsKeyPressed(NxKeyboard::KEY_WAVEFORM);
}

void NxDispHome::manageTransientButtonPressed()
{
    emit tsKeyPressed(NxKeyboard::KEY_TRANSIENT);
}

void NxDispHome::manageMonitoringButtonPressed()
{
    emit tsKeyPressed(NxKeyboard::KEY_MONITORING);
}

void NxDispHome::manageHarmonicButtonPressed()
{
    emit tsKeyPressed(NxKeyboard::KEY_HARMONIC);
}

void NxDispHome::manageInrushButtonPressed()
{
    emit tsKeyPressed(NxKeyboard::KEY_INRUSH);
}

void NxDispHome::manageEnergyButtonPressed()
{
    emit tsKeyPressed(NxKeyboard::KEY_ENERGY);
}

void NxDispHome::managePowerButtonPressed()
{
    emit tsKeyPressed(NxKeyboard::KEY_POWER);
}

// The release slots mirror the press slots one for one. A code that differs from the press would
// leave the pressed key without its release.
void NxDispHome::manageSetupButtonReleased()
{
    emit tsKeyReleased(NxKeyboard::KEY_SETUP);
}

void NxDispHome::managePhotoButtonReleased()
{
    emit tsKeyReleased(NxKeyboard::KEY_PHOTO);
}

void NxDispHome::manageTrendButtonReleased()
{
    emit tsKeyReleased(NxKeyboard::KEY_TREND);
}

void NxDispHome::manageAlarmButtonReleased()
{
    emit tsKeyReleased(NxKeyboard::KEY_ALARM);
}

void NxDispHome::manageWaveformButtonReleased()
{
    emit tsKeyReleased(NxKeyboard::KEY_WAVEFORM);
}

void NxDispHome::manageTransientButtonReleased()
{
    emit tsKeyReleased(NxKeyboard::KEY_TRANSIENT);
}

void NxDispHome::manageMonitoringButtonReleased()
{
    emit tsKeyReleased(NxKeyboard::KEY_MONITORING);
}

void NxDispHome::manageHarmonicButtonReleased()
{
    emit tsKeyReleased(NxKeyboard::KEY_HARMONIC);
}

void NxDispHome::manageInrushButtonReleased()
{
    emit tsKeyReleased(NxKeyboard::KEY_INRUSH);
}

void NxDispHome::manageEnergyButtonReleased()
{
    emit tsKeyReleased(NxKeyboard::KEY_ENERGY);
}

void NxDispHome::managePowerButtonReleased()
{
    emit tsKeyReleased(NxKeyboard::KEY_POWER);
}

} // namespace NxDisp
} // namespace NxView
