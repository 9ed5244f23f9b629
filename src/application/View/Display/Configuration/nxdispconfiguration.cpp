/*
 * Fills a grid of two columns of five icon buttons from one of two constant tables, picked by the
 * sub-menu of the current history item. The page keeps no selection of its own: it reads row and
 * column, both counted from one, from the configuration context whenever it paints the focus. A
 * touch is turned into a row and column and sent out as tsObjectPressed, at the press for a new
 * entry and at the release for the entry already selected. The button lists must be filled by
 * buildUI before texts, colours or connections are applied, because those steps walk the lists.
 */
#include "View/Display/Configuration/nxdispconfiguration.h"

#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "View/Widget/nxresetbutton.h"
#include "View/Widget/nxtexticonbutton.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace {

// The text stays the untranslated source string. It is marked for the QObject context and looked
// up by QObject::tr at each fill, so the tables can be constant.
struct NxSetupMenuEntry {
    const char* text; // null: an empty, disabled entry
    NxIconId icon;
};

// Rows 1 to 5 of column 1, then of column 2.
const NxSetupMenuEntry tc_c_setupMeasurementEntries[2][NxDispConfiguration::GRID_ROWS] = {
    {{QT_TRANSLATE_NOOP("QObject", "Trend mode"), 231},
     {QT_TRANSLATE_NOOP("QObject", "Transient mode"), 227},
     {QT_TRANSLATE_NOOP("QObject", "Inrush mode"), 112},
     {QT_TRANSLATE_NOOP("QObject", "Electrical connection"), 110},
     {QT_TRANSLATE_NOOP("QObject", "Calculation methods"), 35}},
    {{QT_TRANSLATE_NOOP("QObject", "Alarm mode"), 4},
     {QT_TRANSLATE_NOOP("QObject", "Monitoring mode"), 137},
     {QT_TRANSLATE_NOOP("QObject", "Energy mode"), 70},
     {QT_TRANSLATE_NOOP("QObject", "Sensors / Ratios"), 186},
     {QT_TRANSLATE_NOOP("QObject", "Nameplate"), 142}}};

// Null entries pad each column to GRID_ROWS, which keeps a table position equal to a grid
// position. For example [1][3], "About", is row 4 of column 2.
const NxSetupMenuEntry tc_c_setupSystemEntries[2][NxDispConfiguration::GRID_ROWS] = {
    {{QT_TRANSLATE_NOOP("QObject", "Language"), 122},
     {QT_TRANSLATE_NOOP("QObject", "Date / Time"), 60},
     {QT_TRANSLATE_NOOP("QObject", "Display"), 66},
     {nullptr, 0},
     {nullptr, 0}},
    {{QT_TRANSLATE_NOOP("QObject", "Memory"), 135},
     {QT_TRANSLATE_NOOP("QObject", "Network"), 146},
     {QT_TRANSLATE_NOOP("QObject", "Update"), 248},
     {QT_TRANSLATE_NOOP("QObject", "About"), 3},
     {nullptr, 0}}};

constexpr int SETUP_TEXT_WIDTH = 250;

} // namespace

// With build false only the object name is set: the lists stay empty and nothing is connected, so
// a subclass can call buildUI itself and do its own wiring. With build true, the virtual calls
// made here run this class's versions even while a subclass is being constructed.
NxDispConfiguration::NxDispConfiguration(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id, bool build)
    : NxDispConf(manager, menu, id, QObject::tr("SETUP"), 199, nullptr)
{
    setObjectName(QStringLiteral("DisplayConfig"));
    if (!build)
        return;
    buildUI();
    updateComponents();
    updateAppColors();
    updateWarnings();
    if (NxCtx::NxContextConfiguration* context = configurationContext())
        connect(context, &NxCtx::NxContextConfiguration::newSubMenu, this, &NxDispConfiguration::updateComponents);
    // Press and release are both needed: the press decides whether the entry was already selected,
    // and the release acts on that.
    for (QList<NxWidget::NxTextIconButton*> const* column : {&column1Buttons, &column2Buttons}) {
        for (NxWidget::NxTextIconButton* button : *column) {
            connect(button, &NxWidget::NxTextIconButton::pressed, this, &NxDispConfiguration::manageObjectPressed);
            connect(button, &NxWidget::NxTextIconButton::released, this, &NxDispConfiguration::manageObjectReleased);
        }
    }
    updateMenuButtons();
}

void NxDispConfiguration::buildUI()
{
    // The buttons start without text or icon, which updateComponents supplies. The opposite layout
    // directions make the two columns mirror each other.
    for (int i = 0; i < GRID_ROWS; ++i) {
        column1Buttons.append(new NxWidget::NxTextIconButton(QBoxLayout::LeftToRight, QString(), 0, 10));
        column2Buttons.append(new NxWidget::NxTextIconButton(QBoxLayout::RightToLeft, QString(), 0, 10));
    }
    auto* grid = new QGridLayout();
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < GRID_ROWS; ++i) {
        // The two columns hug the centre line.
        auto* left = new QHBoxLayout();
        left->addStretch();
        left->addWidget(column1Buttons.at(i));
        grid->addLayout(left, i, 0);
        auto* right = new QHBoxLayout();
        right->addWidget(column2Buttons.at(i));
        right->addStretch();
        grid->addLayout(right, i, 1);
    }
    auto* bottom = new QHBoxLayout();
    bottom->setSpacing(0);
    bottom->setContentsMargins(0, 0, 0, 0);
    // The spacings are worked out once, from the width at build time. At a width of 800 the delete
    // button comes after 600 pixels and is followed by 100.
    bottom->addSpacing(width() * 6 / 8);
    bottom->addWidget(deleteButton());
    bottom->addSpacing(width() / 8);

    // The layout is installed on the body, and adding the grid to it gives the buttons, created
    // without a parent, the body as their parent and owner.
    auto* layout = new QVBoxLayout(body());
    layout->setSpacing(0);
    layout->setContentsMargins(0, 30, 0, 0);
    layout->addStretch();
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(bottom);
}

// Refills the existing buttons in place, so their connections survive a change of sub-menu.
// Without a manager or a history item the sub-menu counts as 0 and the measurement table is shown.
void NxDispConfiguration::updateComponents()
{
    NxCtx::NxContextMgr* manager = contextMgr();
    NxCtx::NxContextHistoryItem* item = manager ? manager->getCurrentHistoryItem() : nullptr;
    const unsigned char subMenu = item ? item->getSubMenu() : 0;
    const auto& table = subMenu == 1 ? tc_c_setupSystemEntries : tc_c_setupMeasurementEntries;
    const QList<NxWidget::NxTextIconButton*>* columns[2] = {&column1Buttons, &column2Buttons};
    for (int c = 0; c < 2; ++c) {
        // The size test lets this run on a grid that was never built.
        for (int r = 0; r < GRID_ROWS && r < columns[c]->size(); ++r) {
            NxWidget::NxTextIconButton* button = columns[c]->at(r);
            NxSetupMenuEntry const& entry = table[c][r];
            button->setEnabled(entry.text != nullptr);
            button->setText(entry.text ? QObject::tr(entry.text) : QString(), SETUP_TEXT_WIDTH);
            button->setPixmap(entry.text ? entry.icon : 0, 1.0f);
        }
    }
    updateFocus(0, 0);
}

// Ignores its arguments and takes the selection from the context. All the buttons are cleared
// first, so at most one is highlighted, and none without a context.
void NxDispConfiguration::updateFocus(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    const QString highlight =
        QStringLiteral("background-color : %1; border-radius : 12px").arg(colors.getFocus().name());
    for (QList<NxWidget::NxTextIconButton*> const* list : {&column1Buttons, &column2Buttons})
        for (NxWidget::NxTextIconButton* button : *list)
            button->setStyleSheet(QStringLiteral("background-color : none;"));
    NxCtx::NxContextConfiguration* context = configurationContext();
    if (!context)
        return;
    // The lock hides no focus here: the menu only leads to the pages.
    QList<NxWidget::NxTextIconButton*> const& list = context->selectedColumn() == 1 ? column1Buttons : column2Buttons;
    // The context counts rows from one: row 3 of column 2 is column2Buttons.at(2). Row 0 or 6
    // highlights nothing.
    const int selected = context->selectedRow();
    if (selected >= 1 && selected <= list.size())
        list.at(selected - 1)->setStyleSheet(highlight);
}

// Finds the touched button by comparing sender() with the lists, so it must be reached through a
// signal. Called directly, sender() is null, the row stays 0 and nothing is sent.
void NxDispConfiguration::manageObjectPressed()
{
    const QObject* from = sender();
    uint8_t row = 0;
    uint8_t column = 0;
    for (int r = 0; from && row == 0 && r < GRID_ROWS; ++r) {
        if (r < column1Buttons.size() && column1Buttons.at(r) == from) {
            row = uint8_t(r + 1);
            column = 1;
        } else if (r < column2Buttons.size() && column2Buttons.at(r) == from) {
            row = uint8_t(r + 1);
            column = 2;
        }
    }
    NxCtx::NxContextConfiguration* context = configurationContext();
    if (row == 0 || !context)
        return;
    // A press on the selected entry only raises the flag and waits for the release. With row 1 of
    // column 1 selected, pressing row 3 sends (3, 1) at once, while pressing row 1 sends (1, 1) on
    // release.
    if (row == context->selectedRow() && column == context->selectedColumn()) {
        pressedOnSelection = true;
        return;
    }
    // Cleared before the signal goes out, so that the release ending this same touch does not send
    // a second one.
    pressedOnSelection = false;
    emit tsObjectPressed(row, column);
}

// Sends the selection as the context holds it at the release, not the button that was let go.
void NxDispConfiguration::manageObjectReleased()
{
    NxCtx::NxContextConfiguration* context = configurationContext();
    if (pressedOnSelection && context)
        emit tsObjectPressed(context->selectedRow(), context->selectedColumn());
}

// Every key is blanked and disabled first, so that only those in the short table below are left
// active, whatever the previous page had set.
void NxDispConfiguration::updateMenuButtons()
{
    NxMTab::NxMenu* keys = menu();
    if (!keys)
        return;
    for (uchar i = 0; i < NxMTab::NxMenu::BUTTON_COUNT; ++i) {
        keys->setButtonIcon(i, 0);
        keys->setButtonDisabled(i, true);
        keys->setButtonHighlighting(i, false);
    }
    NxCtx::NxContextMgr* manager = contextMgr();
    NxCtx::NxContextHistoryItem* item = manager ? manager->getCurrentHistoryItem() : nullptr;
    const unsigned char subMenu = item ? item->getSubMenu() : 0;
    struct SoftKey {
        uchar index;
        NxIconId icon;
        bool highlighted;
    };
    // Keys 0 and 1 stand for the two sub-menus, and the one matching the current sub-menu is
    // highlighted.
    const SoftKey enabled[] = {{0, 200, subMenu == 0}, {1, 201, subMenu == 1}, {4, 150, false}, {7, 173, false}};
    for (SoftKey const& key : enabled) {
        keys->setButtonIcon(key.index, key.icon);
        keys->setButtonDisabled(key.index, false);
        keys->setButtonHighlighting(key.index, key.highlighted);
    }
}

// Returns the number of entries checkWarnings gives back, or 0 without a configuration context.
int16_t NxDispConfiguration::updateWarnings()
{
    NxCtx::NxContextConfiguration* context = configurationContext();
    if (!context)
        return 0;
    return int16_t(context->checkWarnings(NxKeyboard::NxKey(32), true).size());
}

void NxDispConfiguration::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("color: %1; background-color: %2")
                      .arg(colors.getDispText().name(), colors.getDispBackground().name()));
    updateTitleAppColors();
    warningBar()->updateAppColors();
    for (QList<NxWidget::NxTextIconButton*> const* list : {&column1Buttons, &column2Buttons})
        for (NxWidget::NxTextIconButton* button : *list)
            button->updateAppColors();
    // Repeated here because the highlight's style sheet holds the focus colour as text and has to
    // be rebuilt when the palette changes.
    updateFocus(0, 0);
}

} // namespace NxDisp
} // namespace NxView
