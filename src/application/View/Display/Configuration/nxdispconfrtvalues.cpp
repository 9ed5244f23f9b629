/*
 * Builds a six-row page of real-time options and keeps it equal to the configuration. The
 * constructor creates the rows, fills them from the stored values, then connects each change
 * signal of the section to the update slot of its row. Touches travel the other way as signals,
 * tsObjectPressed for a row and tsKeyPressed or tsKeyReleased for an arrow; the page itself writes
 * no value to the configuration. buttons and lineEditors run in parallel, index i being row i + 1,
 * and a count or recording in progress locks two of the rows.
 */
#include "View/Display/Configuration/nxdispconfrtvalues.h"

#include "Common/nxmeasurement.h"
#include "Configuration/Sections/nxconfrtvalues.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Display/Configuration/nxdispconfrows.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxrightbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace {

// Rows are numbered from 1, as the context's selected row is, so the widget lists are read at row
// - 1: RT_ROW_FLAGGING is 4 and its editor is lineEditors[3]. The order must match the rows table
// in buildUI.
enum RtValuesRow : int {
    RT_ROW_AGGREGATION = 1,
    RT_ROW_POWER_FACTOR = 2,
    RT_ROW_TEN_SECOND = 3,
    RT_ROW_FLAGGING = 4,
    RT_ROW_PHASOR_REF = 5,
    RT_ROW_PHASOR_DIRECTION = 6
};
constexpr NxIconId kRtValuesIcon = 191;

} // namespace

NxDispConfRtValues::NxDispConfRtValues(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConf(manager, menu, id, QObject::tr("REAL TIME VALUES"), kRtValuesIcon, nullptr)
{
    setObjectName(QStringLiteral("DispConfRtValues"));
    // Queued connections store their arguments in an event, so each enum carried by a signal
    // connected below must be a registered meta type, or its slot would not be called.
    qRegisterMetaType<NxConf::NxRealTimeDisp>("NxConf::NxRealTimeDisp");
    qRegisterMetaType<NxConf::NxPowerFactorSymbol>("NxConf::NxPowerFactorSymbol");
    qRegisterMetaType<NxConf::NxPhasorDiagramRef>("NxConf::NxPhasorDiagramRef");
    qRegisterMetaType<NxConf::NxPhasorDiagramDirection>("NxConf::NxPhasorDiagramDirection");

    buildUI();
    NxDispConf::updateFocus(0, 0);
    updateAppColors();
    // Warnings are checked under the configuration lock: no wrapper may be held here.
    updateWarnings();
    {
        // Applies a lock already in force when the page opens; the signal connected further down
        // brings later changes. The braces release the wrapper before the next part.
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        manageNewCountingOrRecordingInProgress(machines->countingOrRecordingOrProfileInProgress());
    }

    NxCtx::NxContext* context = getContext();
    for (NxWidget::NxButton* label : qAsConst(buttons))
        connect(label, &NxWidget::NxButton::pressed, this, &NxDispConfRtValues::manageObjectPressed);
    for (NxWidget::NxLineEditor* editor : qAsConst(lineEditors)) {
        connect(editor->label(), &NxWidget::NxButton::pressed, this, &NxDispConfRtValues::manageObjectPressed);
        NxDispConfRows::forwardKey(this, editor->leftButton(), NxKeyboard::KEY_LEFT);
        NxDispConfRows::forwardKey(this, editor->rightButton(), NxKeyboard::KEY_RIGHT);
        if (context) {
            connect(context, &NxCtx::NxContext::leftKeySelected, editor->leftButton(),
                    [editor](bool on) { editor->leftButton()->setHighlight(on); });
            connect(context, &NxCtx::NxContext::rightKeySelected, editor->rightButton(),
                    [editor](bool on) { editor->rightButton()->setHighlight(on); });
        }
    }
    {
        // The wrapper lives as long as this block, and rt is used only while it is held. Queued
        // delivery runs the slots later from the page's event loop, not inside the call that
        // emits.
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfRtValues* rt = conf->rtValues(false);
        const auto queued = Qt::QueuedConnection;
        connect(rt, &NxConf::NxConfRtValues::newRealTimeValues, this, &NxDispConfRtValues::updateRealTimeValues,
                queued);
        connect(rt, &NxConf::NxConfRtValues::newPowerFactorSymbol, this, &NxDispConfRtValues::updatePowerFactorSymbol,
                queued);
        connect(rt, &NxConf::NxConfRtValues::newtenSecFrequency, this, &NxDispConfRtValues::updateTenSecFrequency,
                queued);
        connect(rt, &NxConf::NxConfRtValues::newFlagging, this, &NxDispConfRtValues::updateFlagging, queued);
        connect(rt, &NxConf::NxConfRtValues::newPhasorDiagramRef, this, &NxDispConfRtValues::updatePhasorDiagramRef,
                queued);
        connect(rt, &NxConf::NxConfRtValues::newPhasorDiagramDirection, this,
                &NxDispConfRtValues::updatePhasorDiagramDirection, queued);
    }
    {
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        connect(machines.operator->(), &NxCtx::NxContextStateMachines::newCountingOrecordingOrProfileInProgress, this,
                &NxDispConfRtValues::manageNewCountingOrRecordingInProgress);
    }
    updateMenuButtons();
}

NxDispConfRtValues::~NxDispConfRtValues() = default;

void NxDispConfRtValues::buildUI()
{
    QFont font = NxDispConfPageKit::rowFont();
    m_grid = NxDispConfPageKit::newRowGrid();

    // One entry per row, in the order of RtValuesRow. iconEditor picks the constructor that takes
    // an icon instead of a text, and a width of 0 leaves the editor its own size.
    struct Row {
        const char* label;
        NxWidget::NxLineEditorType type;
        bool iconEditor;
        int width;
    };
    static const Row rows[] = {{QT_TR_NOOP("Real-Time values"), NxWidget::LINE_EDITOR_ARROWS, false, 360},
                               {QT_TR_NOOP("Fundamental power factor"), NxWidget::LINE_EDITOR_ARROWS, false, 160},
                               {QT_TR_NOOP("10sec Frequency (Class A)"), NxWidget::LINE_EDITOR_CHECKBOX, true, 0},
                               {QT_TR_NOOP("Display flagging"), NxWidget::LINE_EDITOR_CHECKBOX, true, 0},
                               {QT_TR_NOOP("Phasor Diagram Reference"), NxWidget::LINE_EDITOR_ARROWS, false, 210},
                               {QT_TR_NOOP("Phasor Diagram Direction"), NxWidget::LINE_EDITOR_ARROWS, true, 0}};
    for (Row const& r : rows) {
        auto* label = new NxWidget::NxButton(QObject::tr(r.label), 360, nullptr);
        label->setFont(font);
        label->setFixedHeight(50);
        auto* editor = r.iconEditor ? new NxWidget::NxLineEditor(r.type, NxIconId(0), 0)
                                    : new NxWidget::NxLineEditor(r.type, QString(), 0);
        if (r.width > 0)
            editor->setFixedSize(r.width, 50);
        // The list size before appending is the grid row: the first label goes to row 0, the sixth
        // to row 5.
        NxDispConfRows::addRow(m_grid, buttons.size(), label, editor);
        buttons.append(label);
        lineEditors.append(editor);
    }
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Adding the grid to the body's layout makes body() the parent of the labels, which were
    // created with none, so they are deleted with it.
    column->addLayout(m_grid);

    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfRtValues* rt = conf->rtValues(false);
    updateRealTimeValues(rt->realTimeValues());
    updatePowerFactorSymbol(rt->powerFactorSymbol());
    updateTenSecFrequency(rt->tenSecFrequency());
    updateFlagging(rt->flagging());
    updatePhasorDiagramRef(rt->phasorDiagramRef());
    updatePhasorDiagramDirection(rt->phasorDiagramDirection());
}

void NxDispConfRtValues::updateRealTimeValues(NxConf::NxRealTimeDisp value)
{
    lineEditors.at(RT_ROW_AGGREGATION - 1)
        ->setText(
            value == NxConf::REAL_TIME_DISP_10_12C_200MS ? tr("10-12cycles and 200ms") : tr("150-180cycles and 3s"), 0);
}

void NxDispConfRtValues::updatePowerFactorSymbol(NxConf::NxPowerFactorSymbol symbol)
{
    // A symbol that is neither cos phi nor DPF shows PF1. The text is looked up in the
    // NxMeasurement context, the one named in the macros, not in this class's own.
    const char* text = symbol == NxConf::POWER_FACTOR_SYMBOL_COS_PHI ? QT_TRANSLATE_NOOP("NxMeasurement", "cos phi")
                       : symbol == NxConf::POWER_FACTOR_SYMBOL_DPF   ? QT_TRANSLATE_NOOP("NxMeasurement", "DPF")
                                                                     : QT_TRANSLATE_NOOP("NxMeasurement", "PF1");
    lineEditors.at(RT_ROW_POWER_FACTOR - 1)->setText(QCoreApplication::translate("NxMeasurement", text), 0);
}

void NxDispConfRtValues::updateTenSecFrequency(bool on)
{
    lineEditors.at(RT_ROW_TEN_SECOND - 1)->setChecked(on);
}

void NxDispConfRtValues::updateFlagging(bool on)
{
    lineEditors.at(RT_ROW_FLAGGING - 1)->setChecked(on);
}

void NxDispConfRtValues::updatePhasorDiagramRef(NxConf::NxPhasorDiagramRef ref)
{
    lineEditors.at(RT_ROW_PHASOR_REF - 1)
        ->setText(ref == NxConf::PHASOR_DIAGRAM_REF_CURRENT ? tr("Current") : tr("Voltage"), 0);
}

void NxDispConfRtValues::updatePhasorDiagramDirection(NxConf::NxPhasorDiagramDirection direction)
{
    lineEditors.at(RT_ROW_PHASOR_DIRECTION - 1)
        ->setIcon(direction == NxConf::PHASOR_DIAGRAM_DIRECTION_CLOCKWISE ? 53 : 58);
}

// While locked, rows 1 and 3 cannot be used. If one of them is selected, the selection moves to
// row 2, which this method never disables; unlocking does not move it back.
void NxDispConfRtValues::manageNewCountingOrRecordingInProgress(bool locked)
{
    for (int row : {int(RT_ROW_AGGREGATION), int(RT_ROW_TEN_SECOND)}) {
        buttons.at(row - 1)->setDisabled(locked);
        lineEditors.at(row - 1)->setDisabled(locked);
    }
    NxCtx::NxContextConfiguration* context = configurationContext();
    if (locked && context &&
        (context->selectedObjRow() == RT_ROW_AGGREGATION || context->selectedObjRow() == RT_ROW_TEN_SECOND)) {
        context->setSelectedObjRow(RT_ROW_POWER_FACTOR);
        updateFocus(0, 0);
    }
}

// Finds the touched widget by comparing sender() with the two touch targets of each row, and
// reports the row from 1: the label at index 2 gives row 3 with COLUMN_BUTTON, the editor label
// beside it row 3 with COLUMN_LINE_EDITOR. A null or unknown sender emits nothing.
void NxDispConfRtValues::manageObjectPressed()
{
    const QObject* from = sender();
    for (int i = 0; from && i < buttons.size(); ++i) {
        if (buttons.at(i) == from) {
            emit tsObjectPressed(uint8_t(i + 1), COLUMN_BUTTON);
            return;
        }
        if (lineEditors.at(i)->label() == from) {
            emit tsObjectPressed(uint8_t(i + 1), COLUMN_LINE_EDITOR);
            return;
        }
    }
}

void NxDispConfRtValues::updateMenuButtons()
{
    NxMTab::NxMenu* bar = menu();
    if (!bar)
        return;
    static const NxIconId icons[] = {147, 191, 270, 98, 216};
    // Buttons 0 to 4 get an icon and are enabled, 5 to 7 are blanked and disabled; the test on
    // group also keeps the index inside icons. Button 1, which carries this page's own icon 191,
    // is highlighted.
    for (uchar i = 0; i < 8; ++i) {
        const bool group = i <= 4;
        bar->setButtonIcon(i, group ? icons[i] : NxIconId(0));
        bar->setButtonDisabled(i, !group);
        bar->setButtonHighlighting(i, i == 1);
    }
}

// Returns the number of warnings found, or 0 without a manager or a configuration context. The
// caller must hold no configuration wrapper.
int16_t NxDispConfRtValues::updateWarnings()
{
    NxCtx::NxContextMgr* manager = contextMgr();
    NxCtx::NxContextConfiguration* configuration = manager ? manager->contextConfiguration() : nullptr;
    return configuration ? int16_t(configuration->checkWarnings(NxKeyboard::NxKey(32), true).size()) : 0;
}

void NxDispConfRtValues::updateAppColors()
{
    NxDisplay::updateAppColors();
    title()->updateAppColors();
    warningBar()->updateAppColors();
    NxDispConfPageKit::updateRowColors(buttons, lineEditors);
    update();
}

} // namespace NxDisp
} // namespace NxView
