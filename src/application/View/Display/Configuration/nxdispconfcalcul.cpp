/*
 * Shows one group of calculation settings as rows made of a label button and a line editor, and
 * keeps the editor texts in step with the live configuration. The constructor lays out the body,
 * builds the rows of the current sub-menu, then subscribes to the nominal, waveform and harmonic
 * sections. The value slots find their editor through editorOf, which gives null when another
 * sub-menu is current, so the connections can stay in place whichever group is shown. Selection,
 * edited value and pending reset belong to the context; the page draws them. A counting, recording
 * or profile in progress disables rows according to the sub-menu.
 */
#include "View/Display/Configuration/nxdispconfcalcul.h"

#include "Configuration/Sections/nxconfharmonic.h"
#include "Configuration/Sections/nxconfnominal.h"
#include "Configuration/Sections/nxconfprofile.h"
#include "Configuration/Sections/nxconfwaveform.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Display/Configuration/nxdispconfrows.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxresetbutton.h"
#include "View/Widget/nxrightbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/nxmenu.h"
#include "tools/Value/nxvalue.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace {

// Sub-menu numbers as the context's history item reports them. Number 1 is missing because this
// page has no rows for it; the heading table in updateComponents keeps an empty entry in its
// place.
constexpr uint8_t kCalculNominal = 0;
constexpr uint8_t kCalculWaveform = 2;
constexpr uint8_t kCalculHarmonic = 3;
constexpr uint8_t kCalculTemplate = 4;
constexpr int kCalculLabelWidth = 360;
constexpr int kCalculRowHeight = 50;

// Digits, one space and the unit: the sign field of the fixed-point text is dropped.
QString calculFixedPoint(float value, short decimals, QString const& unit = QString())
{
    // The first two characters are cut without being looked at, so this relies on the fixed-point
    // text starting with a sign field of exactly that width.
    return NxTools::NxValue(value, false, false, unit).toStringFixedPoint(decimals).mid(2);
}

// `point` counts from 0 here, while the rows count from 1. The 'g' format drops trailing zeros: a
// frequency of 1500 with a voltage of 10 reads "1.5 kHz / 10 V", and 3000 reads "3 kHz".
QString calculTemplatePoint(NxConf::NxMsvTemplateCurve const& curve, int point)
{
    return QStringLiteral("%1 kHz / %2 V")
        .arg(double(curve.frequency[point]) / 1000.0, 0, 'g', -1)
        .arg(curve.voltage[point], 0);
}

} // namespace

// The base gets an empty title and no icon, since both depend on the sub-menu and are set in
// updateComponents.
NxDispConfCalcul::NxDispConfCalcul(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConf(manager, menu, id, QString(), 0, nullptr)
{
    setObjectName(QStringLiteral("DisplayConfCalcul"));
    // Queued connections copy the signal's arguments into an event, so Qt has to know these types
    // by name before the first such signal is delivered.
    qRegisterMetaType<NxConf::NxNominalFreq>("NxConf::NxNominalFreq");
    qRegisterMetaType<NxConf::NxPltCalcMethod>("NxConf::NxPltCalcMethod");
    qRegisterMetaType<NxConf::NxDcCalcMethod>("NxConf::NxDcCalcMethod");
    qRegisterMetaType<NxConf::NxHarmRatiosRef>("NxConf::NxHarmRatiosRef");
    qRegisterMetaType<NxConf::NxMsvTemplateCurve*>("NxConf::NxMsvTemplateCurve*");

    // buildUI creates the grid that updateComponents fills, so it has to run first. The later
    // calls here act on the finished rows.
    buildUI();
    updateComponents();
    NxDispConf::updateAppColors();
    NxCtx::NxContext* context = getContext();
    // A reset may already be selected in the context when the page is built, so its state is taken
    // over here.
    handleDeleteRequest(context && context->deleteSelected());

    // The state machines before the configuration, never the reverse.
    auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
    // Applies the present state at once, because the signal connected at the end of the
    // constructor reports changes from then on. It also needs the rows, which it enables or
    // disables.
    manageNewCountingOrRecordingInProgress(machines->countingOrRecordingOrProfileInProgress());
    if (auto* configuration = qobject_cast<NxCtx::NxContextConfiguration*>(context))
        connect(configuration, &NxCtx::NxContextConfiguration::highVoltageWarning, this,
                &NxDispConfCalcul::updateEditorWarning);
    {
        // The block limits how long the configuration handle is held: it is given back before the
        // last connection and the menu update.
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfNominal* nominal = conf->nominal(false);
        NxConf::NxConfWaveform* waveform = conf->waveform(false);
        NxConf::NxConfHarmonic* harmonic = conf->harmonic(false);
        // With a queued connection the slot runs later, from the page's event loop, and not inside
        // the section's emit while the setting is being changed.
        const auto queued = Qt::QueuedConnection;
        connect(nominal, &NxConf::NxConfNominal::newNominalFreq, this, &NxDispConfCalcul::updateNominalFreq, queued);
        connect(nominal, &NxConf::NxConfNominal::newNominalV, this, &NxDispConfCalcul::updateNominalV, queued);
        connect(nominal, &NxConf::NxConfNominal::newNominalU, this, &NxDispConfCalcul::updateNominalU, queued);
        connect(waveform, &NxConf::NxConfWaveform::newPltCalcMethod, this, &NxDispConfCalcul::updatePltCalcMethod,
                queued);
        connect(waveform, &NxConf::NxConfWaveform::newDcCalcMethod, this, &NxDispConfCalcul::updateDcCalcMethod,
                queued);
        connect(waveform, &NxConf::NxConfWaveform::newFkCoeffQ, this, &NxDispConfCalcul::updateFkCoeffQ, queued);
        connect(waveform, &NxConf::NxConfWaveform::newFkCoeffE, this, &NxDispConfCalcul::updateFkCoeffE, queued);
        connect(waveform, &NxConf::NxConfWaveform::newRatedLoadCurrent, this, &NxDispConfCalcul::updateRatedLoadCurrent,
                queued);
        connect(harmonic, &NxConf::NxConfHarmonic::newHarmRatiosRef, this, &NxDispConfCalcul::updateHarmRatiosRef,
                queued);
        connect(harmonic, &NxConf::NxConfHarmonic::newMSV1, this, &NxDispConfCalcul::updateMSV1, queued);
        connect(harmonic, &NxConf::NxConfHarmonic::newMSV2, this, &NxDispConfCalcul::updateMSV2, queued);
        // The lambda widens the byte to the slot's 32-bit parameter. Naming `this` as context
        // object ends the connection together with the page and runs the call in the page's
        // thread.
        connect(
            harmonic, &NxConf::NxConfHarmonic::newMsvDuration, this,
            [this](uint8_t seconds) { updateMSVDuration(seconds); }, queued);
        connect(harmonic, &NxConf::NxConfHarmonic::newMsvThreshold, this, &NxDispConfCalcul::updateMSVThreshold,
                queued);
        connect(
            harmonic, &NxConf::NxConfHarmonic::newMsvTemplate, this,
            [this](NxConf::NxMsvTemplateCurve* curve) { updateMsvTemplateCurve(curve); }, queued);
    }
    // connect needs the address of the sender, so operator-> is called by name to get the plain
    // pointer out of the locator's handle.
    connect(machines.operator->(), &NxCtx::NxContextStateMachines::newCountingOrecordingOrProfileInProgress, this,
            &NxDispConfCalcul::manageNewCountingOrRecordingInProgress);
    updateMenuButtons();
}

NxDispConfCalcul::~NxDispConfCalcul() = default;

// Asks the context each time and stores nothing, so the answer follows the history item. Without a
// manager or an item it is 0, the same number as the nominal values.
uint8_t NxDispConfCalcul::subMenu() const
{
    NxCtx::NxContextMgr* manager = contextMgr();
    NxCtx::NxContextHistoryItem* item = manager ? manager->getCurrentHistoryItem() : nullptr;
    return item ? item->getSubMenu() : 0;
}

// Keeps a value from landing in another group's row. If a new FK coefficient q (waveform, row 3)
// arrives while sub-menu 3 is current, row 3 is the MSV2 editor; the sub-menus differ, so null
// comes back and the caller skips the text. The range test covers rows that are not built.
NxWidget::NxLineEditor* NxDispConfCalcul::editorOf(uint8_t onSubMenu, int row) const
{
    if (subMenu() != onSubMenu || row < 1 || row > lineEditors.size())
        return nullptr;
    return lineEditors.at(row - 1);
}

void NxDispConfCalcul::buildUI()
{
    m_grid = NxDispConfPageKit::newRowGrid();

    // A hidden widget normally gives up its place in a layout. Retaining the size keeps the rows
    // from shifting when the reset button appears or goes away.
    QSizePolicy keep(QSizePolicy::Fixed, QSizePolicy::Fixed);
    keep.setRetainSizeWhenHidden(true);
    deleteButton()->setSizePolicy(keep);
    auto* bottom = new QHBoxLayout();
    bottom->setSpacing(0);
    bottom->setContentsMargins(0, 0, 0, 0);
    // Spacing in eighths of the page width: at a width of 640 the button starts after 480 pixels
    // and has 80 to its right, which leaves 80 for the button itself.
    bottom->addSpacing(6 * width() / 8);
    bottom->addWidget(deleteButton());
    bottom->addSpacing(width() / 8);

    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // This stretch and the equal one below the grid centre the rows in the height the reset row
    // leaves.
    column->addStretch(1);
    column->addLayout(m_grid);
    column->addStretch(1);
    column->addLayout(bottom);
}

// Appends one row. The lists `buttons` and `lineEditors` must stay parallel, as index i stands for
// the same row in both and the context's row number is i + 1. A width of 0 leaves the editor its
// own size, and the height is then ignored.
void NxDispConfCalcul::addRow(QString const& label, uint8_t type, int width, int height)
{
    auto* button = new NxWidget::NxButton(label, kCalculLabelWidth, nullptr);
    button->setFixedHeight(kCalculRowHeight);
    auto* editor = new NxWidget::NxLineEditor(NxWidget::NxLineEditorType(type), QString(), 0);
    if (width > 0)
        editor->setFixedSize(width, height);
    // The grid row is the list size before the append, so the first row goes to grid row 0.
    NxDispConfRows::addRow(m_grid, buttons.size(), button, editor);
    buttons.append(button);
    lineEditors.append(editor);
}

// Throws the present rows away and builds those of the current sub-menu, with their values and
// connections. Rows are not reused, as their number and editor types differ from one group to the
// next.
void NxDispConfCalcul::updateComponents()
{
    const uint8_t menu = subMenu();
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // qDeleteAll destroys the widgets but leaves their addresses in the lists, so both lists
        // must be cleared before code walks them again. Deleted widgets leave the grid and lose
        // their connections on their own.
        qDeleteAll(buttons);
        qDeleteAll(lineEditors);
        buttons.clear();
        lineEditors.clear();

        struct Heading {
            const char* title;
            NxIconId icon;
        };
        // Indexed by sub-menu, hence the empty entry for 1. QT_TR_NOOP just marks the texts; they
        // are translated when the title is set, so the static table does not freeze a language.
        static const Heading headings[] = {{QT_TR_NOOP("NOMINAL VALUES"), 147},
                                           {nullptr, 0},
                                           {QT_TR_NOOP("WAVEFORM MODE"), 270},
                                           {QT_TR_NOOP("HARMONIC MODE"), 98},
                                           {QT_TR_NOOP("MSV TEMPLATE"), 216}};
        // The range test must come before the table access. Sub-menu 1 passes it but has no title,
        // so it ends up with no rows, as does a number above 4.
        if (menu <= kCalculTemplate && headings[menu].title) {
            setTitle(QObject::tr(headings[menu].title), headings[menu].icon);
            NxConf::NxConfProfile* profile = conf->profile(false);
            const NxConf::NxProfileId current = profile->currentProfile();
            // Profile icons follow each other from 174, so a profile id of 1 gives 175. An id
            // beyond PROFILE_USER3 gets icon 0 instead of running into unrelated numbers.
            title()->setProfilePixmap(current <= NxConf::PROFILE_USER3 ? NxIconId(174 + current) : NxIconId(0));
            title()->setProfileText(profile->currentProfileName());

            NxConf::NxConfNominal* nominal = conf->nominal(false);
            NxConf::NxConfWaveform* waveform = conf->waveform(false);
            NxConf::NxConfHarmonic* harmonic = conf->harmonic(false);
            // The order of the addRow calls fixes the row numbers the value slots look up: the
            // voltage with neutral is added second, and updateNominalV asks for row 2. Moving a
            // row means changing its slot and the locking rules too. The first values come after
            // the rows, because editorOf finds nothing before they are in the list.
            switch (menu) {
            case kCalculNominal:
                addRow(QObject::tr("Nominal frequency"), NxWidget::LINE_EDITOR_ARROWS);
                addRow(QObject::tr("Nominal voltage (with neutral)"), NxWidget::LINE_EDITOR_ENTER);
                addRow(QObject::tr("Nominal voltage (without neutral)"), NxWidget::LINE_EDITOR_ENTER);
                updateNominalFreq(nominal->nominalFreq());
                updateNominalV(nominal->nominalV());
                updateNominalU(nominal->nominalU());
                break;
            case kCalculWaveform:
                addRow(QObject::tr("Plt window"), NxWidget::LINE_EDITOR_ARROWS, 200, 50);
                addRow(QObject::tr("RMS calculation"), NxWidget::LINE_EDITOR_ARROWS, 180, 50);
                addRow(QObject::tr("FK Coefficient : q"), NxWidget::LINE_EDITOR_ARROWS);
                addRow(QObject::tr("FK Coefficient : e"), NxWidget::LINE_EDITOR_ARROWS);
                addRow(QObject::tr("Rated Load Current"), NxWidget::LINE_EDITOR_ENTER);
                updatePltCalcMethod(waveform->pltCalcMethod());
                updateDcCalcMethod(waveform->dcCalcMethod());
                updateFkCoeffQ(waveform->fkCoeffQ());
                updateFkCoeffE(waveform->fkCoeffE());
                updateRatedLoadCurrent(waveform->ratedLoadCurrent());
                break;
            case kCalculHarmonic:
                addRow(QObject::tr("Harmonics rate reference"), NxWidget::LINE_EDITOR_ARROWS, 310, 50);
                addRow(QObject::tr("MSV1"), NxWidget::LINE_EDITOR_ENTER);
                addRow(QObject::tr("MSV2"), NxWidget::LINE_EDITOR_ENTER);
                addRow(QObject::tr("MSV duration"), NxWidget::LINE_EDITOR_ENTER);
                addRow(QObject::tr("MSV threshold"), NxWidget::LINE_EDITOR_ENTER);
                updateHarmRatiosRef(harmonic->harmRatiosRef());
                updateMSV1(harmonic->getMsv1());
                updateMSV2(harmonic->getMsv2());
                updateMSVDuration(harmonic->getMsvDuration());
                updateMSVThreshold(harmonic->getMsvThreshold());
                break;
            // Reached for the template alone, since the test above has already turned away 1 and
            // numbers over 4. The five texts stay empty until the curve is applied below.
            default:
                for (int point = 1; point <= 5; ++point)
                    addRow(QObject::tr("Point %1").arg(point), NxWidget::LINE_EDITOR_ENTER);
                break;
            }
            // Every sub-menu follows the curve: it decides the reset key.
            updateMsvTemplateCurve(&harmonic->msvTemplateCurve());
        }
    }

    // Wires the new rows. This is repeated for each rebuild, because the connections of the old
    // rows went with their widgets.
    NxCtx::NxContext* context = getContext();
    for (int i = 0; i < lineEditors.size(); ++i) {
        NxWidget::NxButton* label = buttons.at(i);
        NxWidget::NxLineEditor* editor = lineEditors.at(i);
        connect(label, &NxWidget::NxButton::pressed, this, &NxDispConfCalcul::manageObjectPressed);
        connect(editor->label(), &NxWidget::NxButton::pressed, this, &NxDispConfCalcul::manageObjectPressed);
        NxDispConfRows::forwardEditorKeys(this, editor);
        if (context) {
            // The button, not the page, is the context object of the lambda. The context outlives
            // the rows of one build, and destroying the button removes the connection before the
            // captured editor could be used again.
            connect(context, &NxCtx::NxContext::leftKeySelected, editor->leftButton(),
                    [editor](bool on) { editor->leftButton()->setHighlight(on); });
            connect(context, &NxCtx::NxContext::rightKeySelected, editor->rightButton(),
                    [editor](bool on) { editor->rightButton()->setHighlight(on); });
            connect(context, &NxCtx::NxContext::enterKeySelected, editor->enterButton(),
                    [editor](bool on, bool flag) { editor->enterButton()->setHighlight(on, flag); });
        }
    }
    // A page rebuilt while a value is being edited reopens its pop-up.
    if (context && context->editionMode())
        manageEditionMode(true, false);
    updateFocus(0, 0);
    update();
}

void NxDispConfCalcul::updateNominalFreq(NxConf::NxNominalFreq value)
{
    // Treated as a two-way choice: a value other than NOMINAL_FREQ_50HZ reads "60 Hz".
    if (NxWidget::NxLineEditor* e = editorOf(kCalculNominal, 1))
        e->setText(value == NxConf::NOMINAL_FREQ_50HZ ? QStringLiteral("50 Hz") : QStringLiteral("60 Hz"), 0);
}

void NxDispConfCalcul::updateNominalV(uint32_t value)
{
    if (NxWidget::NxLineEditor* e = editorOf(kCalculNominal, 2))
        e->setText(QString::number(value) + QStringLiteral(" V"), 0);
}

void NxDispConfCalcul::updateNominalU(uint32_t value)
{
    if (NxWidget::NxLineEditor* e = editorOf(kCalculNominal, 3))
        e->setText(QString::number(value) + QStringLiteral(" V"), 0);
}

void NxDispConfCalcul::updatePltCalcMethod(NxConf::NxPltCalcMethod value)
{
    if (NxWidget::NxLineEditor* e = editorOf(kCalculWaveform, 1))
        e->setText(value == NxConf::PLT_CALC_FIXED ? tr("Fixed") : tr("Sliding"), 0);
}

void NxDispConfCalcul::updateDcCalcMethod(NxConf::NxDcCalcMethod value)
{
    if (NxWidget::NxLineEditor* e = editorOf(kCalculWaveform, 2))
        e->setText(value == NxConf::DC_CALC_AC_DC ? tr("AC+DC") : tr("AC only"), 0);
}

void NxDispConfCalcul::updateFkCoeffQ(float value)
{
    if (NxWidget::NxLineEditor* e = editorOf(kCalculWaveform, 3))
        e->setText(calculFixedPoint(value, 2), 0);
}

void NxDispConfCalcul::updateFkCoeffE(float value)
{
    if (NxWidget::NxLineEditor* e = editorOf(kCalculWaveform, 4))
        e->setText(calculFixedPoint(value, 2), 0);
}

void NxDispConfCalcul::updateRatedLoadCurrent(float value)
{
    // One decimal and no unit, unlike the MSV threshold, which hands its percent sign to the
    // formatter.
    if (NxWidget::NxLineEditor* e = editorOf(kCalculWaveform, 5))
        e->setText(calculFixedPoint(value, 1), 0);
}

void NxDispConfCalcul::updateHarmRatiosRef(NxConf::NxHarmRatiosRef value)
{
    // Shown as they are: the percent signs are text, not placeholders.
    if (NxWidget::NxLineEditor* e = editorOf(kCalculHarmonic, 1))
        e->setText(value == NxConf::HARM_RATIOS_REF_RMS ? tr("RMS %r") : tr("Fundamental %f"), 0);
}

void NxDispConfCalcul::updateMSV1(uint32_t value)
{
    if (NxWidget::NxLineEditor* e = editorOf(kCalculHarmonic, 2))
        e->setText(QString::number(value) + QStringLiteral(" Hz"), 0);
}

void NxDispConfCalcul::updateMSV2(uint32_t value)
{
    if (NxWidget::NxLineEditor* e = editorOf(kCalculHarmonic, 3))
        e->setText(QString::number(value) + QStringLiteral(" Hz"), 0);
}

void NxDispConfCalcul::updateMSVDuration(uint32_t value)
{
    if (NxWidget::NxLineEditor* e = editorOf(kCalculHarmonic, 4))
        e->setText(QString::number(value) + QStringLiteral(" s"), 0);
}

void NxDispConfCalcul::updateMSVThreshold(float value)
{
    if (NxWidget::NxLineEditor* e = editorOf(kCalculHarmonic, 5))
        e->setText(calculFixedPoint(value, 2, QStringLiteral("%")), 0);
}

// Fills the five point rows when the template is shown and, on each sub-menu, records whether the
// curve differs from the default. A null curve changes nothing.
void NxDispConfCalcul::updateMsvTemplateCurve(const NxConf::NxMsvTemplateCurve* curve)
{
    if (!curve)
        return;
    // Row numbers run from 1 to 5 and curve entries from 0 to 4, hence the two offsets.
    for (int point = 1; point <= 5; ++point)
        if (NxWidget::NxLineEditor* e = editorOf(kCalculTemplate, point))
            e->setText(calculTemplatePoint(*curve, point - 1), 0);
    // Must be set before the menu update, which chooses icon and state of key 6 from it.
    m_templateChanged = !curve->isDefault();
    updateMenuButtons();
}

// Writes all eight keys on each call, starting from blank and disabled, so a key that no case
// claims loses its former icon. While a value is being edited no case applies and the whole bar is
// blank.
void NxDispConfCalcul::updateMenuButtons()
{
    NxMTab::NxMenu* bar = menu();
    if (!bar)
        return;
    NxCtx::NxContext* context = getContext();
    const bool editing = context && context->editionMode();
    const uint8_t current = subMenu();
    // The position is both key and sub-menu number. Entry 1 leads to a group for which this page
    // builds no rows.
    static const NxIconId groupIcons[] = {147, 191, 270, 98, 216};
    for (uchar i = 0; i < 8; ++i) {
        NxIconId icon = 0;
        bool enabled = false;
        bool highlighted = false;
        if (!editing && i <= 4) {
            icon = groupIcons[i];
            enabled = true;
            highlighted = i == current;
        } else if (!editing && i == 6 && current == kCalculTemplate) {
            // Icon 61 goes with an enabled key, 62 with a disabled one when the curve already is
            // the default.
            icon = m_templateChanged ? 61 : 62;
            enabled = m_templateChanged;
            highlighted = context && context->deleteSelected();
        }
        bar->setButtonIcon(i, icon);
        bar->setButtonDisabled(i, !enabled);
        bar->setButtonHighlighting(i, highlighted);
    }
}

void NxDispConfCalcul::handleDeleteRequest(bool on)
{
    NxDispStandardFrame::handleDeleteRequest(on);
    // The rows lose their highlight while the reset is selected; updateFocus reads that from the
    // context, not from `on`.
    updateFocus(0, 0);
}

// Locks or frees the rows from index `first` on. Nominal and waveform start at 0, so all of their
// rows are covered; harmonic starts at 1, which covers rows 2 to 5.
void NxDispConfCalcul::manageNewCountingOrRecordingInProgress(bool inProgress)
{
    const uint8_t menu = subMenu();
    int first = 0;
    if (menu == kCalculHarmonic)
        first = 1; // the ratio reference stays editable
    else if (menu == kCalculTemplate)
        first = int(buttons.size());
    for (int i = first; i < buttons.size(); ++i)
        buttons.at(i)->setDisabled(inProgress);
    for (int i = first; i < lineEditors.size(); ++i)
        lineEditors.at(i)->setDisabled(inProgress);
    NxCtx::NxContextConfiguration* context = configurationContext();
    // The selection must not stay on a row that was just disabled. Row 0 selects nothing, as rows
    // count from 1; in the harmonic group a selection of 3 moves to 1, the row that is still
    // editable. When the lock ends, the selection stays where it is.
    if (inProgress && context) {
        if (menu == kCalculNominal || menu == kCalculWaveform)
            context->setSelectedObjRow(0);
        else if (menu == kCalculHarmonic && context->selectedObjRow() != 1)
            context->setSelectedObjRow(1);
    }
    updateFocus(0, 0);
}

void NxDispConfCalcul::updateEditorWarning(bool high)
{
    // The context can send its voltage warning while no pop-up is open; there is then nothing to
    // mark.
    if (editPopup)
        editPopup->setWarningInEditionZone(!high);
}

// The arguments are ignored: the context's selection decides. Index i is lit when i + 1 equals the
// selected row, so 3 lights the third row and 0 lights none.
void NxDispConfCalcul::updateFocus(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    NxCtx::NxContext* context = getContext();
    if (!context)
        return;
    NxCtx::NxPopUpValue* value = context->popUpValue();
    // With the pop-up open, the focus is the field being edited inside it, and the rows behind
    // keep their look.
    if (context->editionMode() && editPopup) {
        if (editPopup->insidePopupWidget() && value)
            editPopup->insidePopupWidget()->setFieldHighlighted(uint8_t(value->selectedColumn()));
        return;
    }
    const int selected = context->selectedObjRow();
    // A locked configuration or a selected reset takes the highlight from all rows, whatever the
    // context has selected.
    const bool allowed = !configurationLocked && !context->deleteSelected();
    for (int i = 0; i < buttons.size(); ++i) {
        NxWidget::NxButton* b = buttons.at(i);
        if (b)
            b->setHighlight(allowed && i + 1 == selected && !b->isDisabled(), false);
    }
    for (int i = 0; i < lineEditors.size(); ++i) {
        NxWidget::NxLineEditor* e = lineEditors.at(i);
        if (!e)
            continue;
        const bool lit = allowed && i + 1 == selected && !e->isDisabled();
        e->setHighlight(lit);
        e->showButtons(lit);
    }
}

// Opens or closes the pop-up to match the context. Opening needs a value to edit and is skipped if
// a pop-up is already there, so a repeated call does not stack a second one.
void NxDispConfCalcul::manageEditionMode(bool editionMode, bool confirmed)
{
    Q_UNUSED(confirmed)
    NxCtx::NxContext* context = getContext();
    if (!editionMode) {
        if (editPopup)
            closeEditPopup();
        return;
    }
    NxCtx::NxPopUpValue* value = context ? context->popUpValue() : nullptr;
    if (!value || editPopup)
        return;
    const int selected = context->selectedObjRow();
    // The label of the selected row completes the pop-up's title. The bounds test matters because
    // a selection of 0 would otherwise read index -1.
    const QString suffix = selected >= 1 && selected <= buttons.size() && buttons.at(selected - 1)
                               ? buttons.at(selected - 1)->text()
                               : QString();
    QVector<unsigned short> widths;
    for (QString const& field : value->value()) {
        // Digits and the decimal point get narrow cells, other fields wide ones: "1", ".", "5",
        // "kHz" gives 20, 20, 20, 50. An empty field counts as wide, and testing for it first
        // protects at(0).
        const bool narrow = (!field.isEmpty() && field.at(0).isDigit()) || field == QStringLiteral(".");
        widths.append(narrow ? 20 : 50);
    }
    auto* content = new NxWidget::NxMultiFieldsLineEditor(value->value(), value->editableValue(), widths);
    openEditPopup(content, new NxWidget::NxTitle(*title(), suffix));
    // Has to follow openEditPopup, since updateEditorWarning does nothing without a pop-up. It
    // marks a value that is already out of bounds when editing starts.
    if (updateWarnings() != 0)
        updateEditorWarning(true);
}

// Returns how many warnings the context's own check lists; the page keeps no count. Without a
// configuration context the result is 0, which manageEditionMode takes as no warning.
int16_t NxDispConfCalcul::updateWarnings()
{
    NxCtx::NxContextMgr* manager = contextMgr();
    NxCtx::NxContextConfiguration* configuration = manager ? manager->contextConfiguration() : nullptr;
    return configuration ? int16_t(configuration->checkWarnings(NxKeyboard::NxKey(32), true).size()) : 0;
}

} // namespace NxDisp
} // namespace NxView
