/*
 * Lays out three rows, each a label beside an editor, for the brightness level, the automatic
 * brightness flag and the display shutdown flag. Values are read from the configuration in buildUI
 * and later arrive by queued signals; both paths end in the same update slots. Nothing is written
 * back here: touches go to reportObjectTouch and the arrow buttons are handed to
 * NxDispConfRows::forwardKey with the left and right key codes. Focus is drawn from the row
 * selected in the context.
 */
#include "View/Display/Configuration/nxdispconflcd.h"

#include "Configuration/Sections/nxconflcd.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Display/Configuration/nxdispconfrows.h"
#include "View/Widget/nxbrightness.h"
#include "View/Widget/nxbrightnesseditor.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxdirectionbutton.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxrightbutton.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace {

using NxLcdLive = Nx::NxLocatorMt<NxConf::NxConfiguration>;

// Sub-menu number under which updateMenuButtons marks this page's own key, the third of three.
constexpr uint8_t LCD_TAB = 2;
constexpr NxIconId LCD_ICON = 125;
constexpr NxIconId LCD_ICON_VOLTAGE_COLOURS = 55;
constexpr NxIconId LCD_ICON_CURRENT_COLOURS = 54;
// Rows count from 1, as in the context's selection, so the label of row r is buttons.at(r - 1).
constexpr uint8_t LCD_ROW_BRIGHTNESS = 1;
constexpr uint8_t LCD_ROW_AUTOMATIC_BRIGHTNESS = 2;
constexpr uint8_t LCD_ROW_SHUTDOWN = 3;

QSizePolicy lcdRowPolicy()
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A hidden widget keeps its place in the grid. Without this the hidden row 2 would collapse
    // and row 3 would move up.
    policy.setRetainSizeWhenHidden(true);
    return policy;
}

} // namespace

NxDispConfLcd::NxDispConfLcd(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConf(manager, menu, id, QStringLiteral("LCD"), LCD_ICON, nullptr)
{
    setObjectName(QStringLiteral("DispConfLcd"));
    // Has to come first: updateFocus uses the three labels and the editors without checking that
    // they exist.
    buildUI();
    updateFocus(0, 0);
    updateAppColors();
    updateWarnings();

    for (NxWidget::NxButton* label : qAsConst(buttons)) {
        connect(label, &NxWidget::NxButton::pressed, this, &NxDispConfLcd::manageObjectPressed);
        connect(label, &NxWidget::NxButton::released, this, &NxDispConfLcd::manageObjectReleased);
    }
    // The value widget is a touch target of its own; manageObjectPressed maps it to the same row
    // as its label.
    connect(m_brightness->brightness(), &NxWidget::NxBrightness::pressed, this, &NxDispConfLcd::manageObjectPressed);
    connect(m_brightness->brightness(), &NxWidget::NxBrightness::released, this, &NxDispConfLcd::manageObjectReleased);
    NxDispConfRows::forwardKey(this, m_brightness->leftButton(), NxKeyboard::KEY_LEFT);
    NxDispConfRows::forwardKey(this, m_brightness->rightButton(), NxKeyboard::KEY_RIGHT);
    for (NxWidget::NxLineEditor* editor : {m_automaticBrightness, m_automaticShutDown}) {
        connect(editor->label(), &NxWidget::NxButton::pressed, this, &NxDispConfLcd::manageObjectPressed);
        connect(editor->label(), &NxWidget::NxButton::released, this, &NxDispConfLcd::manageObjectReleased);
        NxDispConfRows::forwardKey(this, editor->leftButton(), NxKeyboard::KEY_LEFT);
        NxDispConfRows::forwardKey(this, editor->rightButton(), NxKeyboard::KEY_RIGHT);
    }
    // Lets the on-screen arrows light up with the left and right keys. The editors of all three
    // rows are connected, whichever row is selected.
    if (NxCtx::NxContextConfiguration* context = configurationContext()) {
        connect(context, &NxCtx::NxContext::leftKeySelected, m_brightness->leftButton(),
                &NxWidget::NxDirectionButton::setHighlight);
        connect(context, &NxCtx::NxContext::rightKeySelected, m_brightness->rightButton(),
                &NxWidget::NxDirectionButton::setHighlight);
        for (NxWidget::NxLineEditor* editor : {m_automaticBrightness, m_automaticShutDown}) {
            connect(context, &NxCtx::NxContext::leftKeySelected, editor->leftButton(),
                    &NxWidget::NxDirectionButton::setHighlight);
            connect(context, &NxCtx::NxContext::rightKeySelected, editor->rightButton(),
                    &NxWidget::NxDirectionButton::setHighlight);
        }
    }
    {
        // The lock is held just long enough to connect; the scope ends before updateMenuButtons.
        auto conf = NxLcdLive::get();
        NxConf::NxConfLcd* lcd = conf->lcd(false);
        // One signal carries the flag and the level; queued, as the settings emit under their lock.
        connect(
            lcd, &NxConf::NxConfLcd::newAutomaticBrightnessState, this,
            [this](bool automatic, unsigned char level) {
                // This slot ignores its level, so the narrowing to int8_t does not reach the
                // screen; the level shown goes through the next call, unsigned.
                updateAutomaticBrightnessState(automatic, int8_t(level));
                updateBrightnessLevel(automatic, level);
            },
            Qt::QueuedConnection);
        connect(lcd, &NxConf::NxConfLcd::newAutomaticShutDownState, this,
                &NxDispConfLcd::updateAutomaticShutDownState, Qt::QueuedConnection);
    }
    updateMenuButtons();
}

NxDispConfLcd::~NxDispConfLcd() = default;

void NxDispConfLcd::buildUI()
{
    QWidget* content = body();
    const QSizePolicy policy = lcdRowPolicy();
    const QString texts[] = {QObject::tr("Brightness"), QObject::tr("Automatic brightness"),
                             QObject::tr("Automatic display shutdown")};
    QGridLayout* grid = NxDispConfPageKit::newRowGrid();
    // Labels are appended in row order, which updateFocus and manageObjectPressed rely on to turn
    // an index into a row.
    for (int r = 0; r < 3; ++r) {
        NxWidget::NxButton* label = NxDispConfPageKit::newRowLabel(texts[r], content);
        label->setSizePolicy(policy);
        buttons.append(label);
        grid->addWidget(label, r, 0, Qt::AlignRight);
    }
    m_brightness = new NxWidget::NxBrightnessEditor(0);
    m_automaticBrightness = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_CHECKBOX, QString(), 0);
    m_automaticShutDown = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_CHECKBOX, QString(), 0);
    QWidget* values[] = {m_brightness, m_automaticBrightness, m_automaticShutDown};
    for (int r = 0; r < 3; ++r) {
        values[r]->setSizePolicy(policy);
        grid->addWidget(values[r], r, 1, Qt::AlignLeft);
    }
    // Label and editor of row 2 are both hidden, but they exist and are still updated, so the
    // slots and the focus loop need no special case for them.
    buttons.at(LCD_ROW_AUTOMATIC_BRIGHTNESS - 1)->hide();
    m_automaticBrightness->hide();
    // The two checkbox editors go without arrows, while updateFocus shows those of the brightness
    // editor as long as row 1 has the focus.
    m_automaticBrightness->showButtons(false);
    m_automaticShutDown->showButtons(false);

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(grid);

    bool automatic = false;
    unsigned char level = 0;
    bool shutDown = false;
    {
        // Copied under the lock and applied after it is released, since the slots below touch
        // widgets and the context.
        auto conf = NxLcdLive::get();
        NxConf::NxConfLcd const* lcd = conf->lcd(false);
        automatic = lcd->automaticBrightnessState();
        level = lcd->brightnessLevel();
        shutDown = lcd->automaticShutDownState();
    }
    // Called once all three editors exist: this slot may go on to updateFocus, which touches every
    // row.
    updateAutomaticBrightnessState(automatic, int8_t(level));
    updateBrightnessLevel(automatic, level);
    updateAutomaticShutDownState(shutDown);
}

void NxDispConfLcd::updateBrightnessLevel(bool automatic, uint8_t level)
{
    Q_UNUSED(automatic)
    m_brightness->setValue(level);
}

void NxDispConfLcd::updateAutomaticShutDownState(bool on)
{
    m_automaticShutDown->setChecked(on);
}

void NxDispConfLcd::updateAutomaticBrightnessState(bool automatic, int8_t level)
{
    Q_UNUSED(level)
    m_automaticBrightness->setChecked(automatic);
    // The manual level cannot be changed while the automatic mode is on, so both label and editor
    // of row 1 are disabled.
    buttons.at(LCD_ROW_BRIGHTNESS - 1)->setDisabled(automatic);
    m_brightness->setDisabled(automatic);
    NxCtx::NxContextConfiguration* context = configurationContext();
    // Row 2 is hidden, so a selection resting there would leave no visible row focused. It is
    // moved to row 1 and the focus redrawn.
    if (automatic && context && context->selectedObjRow() == LCD_ROW_AUTOMATIC_BRIGHTNESS) {
        context->setSelectedObjRow(LCD_ROW_BRIGHTNESS);
        updateFocus(0, 0);
    }
}

void NxDispConfLcd::updateMenuButtons()
{
    // One key at most is marked: sub-menu 2 marks the third, and a number above 2 marks none.
    const uint8_t tab = NxDispConfPageKit::currentSubMenu(contextMgr());
    NxDispConfPageKit::clearSoftKeys(menu());
    NxDispConfPageKit::setSoftKey(menu(), 0, LCD_ICON_VOLTAGE_COLOURS, tab == 0);
    NxDispConfPageKit::setSoftKey(menu(), 1, LCD_ICON_CURRENT_COLOURS, tab == 1);
    NxDispConfPageKit::setSoftKey(menu(), 2, LCD_ICON, tab == LCD_TAB);
}

int16_t NxDispConfLcd::updateWarnings()
{
    return NxDispStandardFrame::updateWarnings();
}

void NxDispConfLcd::updateFocus(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    NxCtx::NxContext* context = getContext();
    // While a value is being edited the highlights stay as they are, whatever signal asks for a
    // redraw.
    if (!context || context->editionMode())
        return;
    const uint8_t selected = context->selectedObjRow();
    for (uint8_t x = 1; x <= 3; ++x) {
        // With row 3 selected, x = 3 is highlighted and rows 1 and 2 are cleared. A selection of 0
        // or a locked configuration clears all three.
        const bool focused = x == selected && !configurationLocked;
        buttons.at(x - 1)->setHighlight(focused, false);
        if (x == LCD_ROW_BRIGHTNESS) {
            m_brightness->setHighlight(focused);
            m_brightness->showButtons(focused);
        } else {
            (x == LCD_ROW_SHUTDOWN ? m_automaticShutDown : m_automaticBrightness)->setHighlight(focused);
        }
    }
}

void NxDispConfLcd::manageObjectPressed()
{
    const QObject* from = sender();
    // 255 stands for no match, and is still reported when the sender is none of the known widgets.
    uint8_t row = 255;
    uint8_t column = 255;
    for (int i = 0; from && i < buttons.size(); ++i)
        if (from == buttons.at(i))
            row = uint8_t(i + 1);
    if (from && from == m_brightness->brightness())
        row = LCD_ROW_BRIGHTNESS;
    else if (from && from == m_automaticBrightness->label())
        row = LCD_ROW_AUTOMATIC_BRIGHTNESS;
    else if (from && from == m_automaticShutDown->label())
        row = LCD_ROW_SHUTDOWN;
    // Label and value both report column 2, so touching the shutdown label or its checkbox gives
    // row 3, column 2.
    if (row != 255)
        column = 2;
    reportObjectTouch(row, column);
}

void NxDispConfLcd::updateAppColors()
{
    NxDispConf::updateAppColors();
    for (NxWidget::NxButton* label : qAsConst(buttons))
        label->updateAppColors();
    // The editor pointers are null until buildUI has created them, hence the checks.
    if (m_brightness)
        m_brightness->updateAppColors();
    for (NxWidget::NxLineEditor* editor : {m_automaticBrightness, m_automaticShutDown})
        if (editor)
            editor->updateAppColors();
    update();
}

} // namespace NxDisp
} // namespace NxView
