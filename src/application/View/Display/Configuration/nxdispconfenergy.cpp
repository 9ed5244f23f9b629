#include "View/Display/Configuration/nxdispconfenergy.h"

#include "Configuration/Sections/nxconfenergy.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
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
#include "View/Widget/nxrightbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace {

enum EnergyTariffRow : int { TARIFF_ROW_UNIT = 1, TARIFF_ROW_CURRENCY = 2, TARIFF_ROW_TARIFF = 3 };
constexpr NxIconId kEnergyTariffIcon = 141;
constexpr NxIconId kEnergyWindowsIcon = 36;
constexpr unsigned short kEnergyPopupFieldWidth = 60;

QString energyUnitText(int unit)
{
    switch (unit) {
    case 1:
        return QStringLiteral("Wh");
    case 2:
        return QStringLiteral("Joule");
    case 3:
        return QStringLiteral("toe (nuclear)");
    case 4:
        return QStringLiteral("toe (non-nuclear)");
    case 5:
        return QStringLiteral("BTU");
    default:
        return QStringLiteral("---");
    }
}

} // namespace

NxDispConfEnergy::NxDispConfEnergy(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConf(manager, menu, id, QObject::tr("ENERGY BASIC TARIFF"), kEnergyTariffIcon, nullptr)
{
    setObjectName(QStringLiteral("DispConfEnergy"));
    qRegisterMetaType<NxConf::NxEnergyUnit>("NxConf::NxEnergyUnit");

    buildUI();
    NxDispConf::updateFocus(0, 0);
    updateAppColors();

    NxCtx::NxContext* context = getContext();
    for (int i = 0; i < lineEditors.size(); ++i) {
        NxWidget::NxLineEditor* editor = lineEditors.at(i);
        if (context) {
            connect(context, &NxCtx::NxContext::leftKeySelected, editor->leftButton(),
                    [editor](bool on) { editor->leftButton()->setHighlight(on); });
            connect(context, &NxCtx::NxContext::rightKeySelected, editor->rightButton(),
                    [editor](bool on) { editor->rightButton()->setHighlight(on); });
            connect(context, &NxCtx::NxContext::enterKeySelected, editor->enterButton(),
                    [editor](bool on, bool flag) { editor->enterButton()->setHighlight(on, flag); });
        }
        connect(buttons.at(i), &NxWidget::NxButton::pressed, this, &NxDispConfEnergy::manageObjectPressed);
        connect(editor->label(), &NxWidget::NxButton::pressed, this, &NxDispConfEnergy::manageObjectPressed);
        NxDispConfRows::forwardEditorKeys(this, editor);
    }
    {
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        manageEnergyInProgress(machines->countingInProgress());
    }
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfEnergy* energy = conf->energy(false);
        const auto queued = Qt::QueuedConnection;
        connect(energy, &NxConf::NxConfEnergy::newEnergyUnit, this, &NxDispConfEnergy::updateEnergyUnit, queued);
        connect(energy, &NxConf::NxConfEnergy::newCurrencySymbol, this, &NxDispConfEnergy::updateCurrency, queued);
        connect(energy, &NxConf::NxConfEnergy::newBaseTariff, this, &NxDispConfEnergy::updateBaseTariff, queued);
    }
    {
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        connect(machines.operator->(), &NxCtx::NxContextStateMachines::newCountingInProgress, this,
                &NxDispConfEnergy::manageEnergyInProgress);
    }
    updateMenuButtons();
}

NxDispConfEnergy::~NxDispConfEnergy() = default;

void NxDispConfEnergy::buildUI()
{
    QFont font = NxDispConfPageKit::rowFont();
    m_grid = NxDispConfPageKit::newRowGrid();

    struct Row {
        const char* label;
        NxWidget::NxLineEditorType type;
    };
    static const Row rows[] = {{QT_TR_NOOP("Displayed energy unit"), NxWidget::LINE_EDITOR_ARROWS},
                               {QT_TR_NOOP("Currency"), NxWidget::LINE_EDITOR_ENTER},
                               {QT_TR_NOOP("Base tariff (kWh-1)"), NxWidget::LINE_EDITOR_ENTER}};
    for (Row const& r : rows) {
        auto* label = new NxWidget::NxButton(tr(r.label), 360, nullptr);
        label->setFont(font);
        label->setFixedHeight(50);
        auto* editor = new NxWidget::NxLineEditor(r.type, QString(), 0);
        if (buttons.isEmpty())
            editor->setFixedSize(270, 50);
        NxDispConfRows::addRow(m_grid, buttons.size(), label, editor);
        buttons.append(label);
        lineEditors.append(editor);
    }
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(m_grid);

    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfEnergy* energy = conf->energy(false);
        updateEnergyUnit(energy->energyUnit());
        updateCurrency(energy->currency());
        updateBaseTariff(energy->baseTariff());
    }
    NxCtx::NxContext* context = getContext();
    if (context && context->editionMode())
        manageEditionMode(true, false);
}

void NxDispConfEnergy::updateEnergyUnit(NxConf::NxEnergyUnit unit)
{
    lineEditors.at(TARIFF_ROW_UNIT - 1)->setText(energyUnitText(int(unit.value())), -1);
}

void NxDispConfEnergy::updateCurrency(QString symbol)
{
    lineEditors.at(TARIFF_ROW_CURRENCY - 1)->setText(symbol.remove(QLatin1Char(' ')), -1);
}

void NxDispConfEnergy::updateBaseTariff(double tariff)
{
    lineEditors.at(TARIFF_ROW_TARIFF - 1)->setText(QString("%1").arg(tariff, 0, 'f', 4, QLatin1Char(' ')), -1);
}

void NxDispConfEnergy::manageEnergyInProgress(bool counting)
{
    // The selection stays where it is: a locked selected row shows unlit.
    for (int row : {int(TARIFF_ROW_CURRENCY), int(TARIFF_ROW_TARIFF)}) {
        buttons.at(row - 1)->setDisabled(counting);
        lineEditors.at(row - 1)->setDisabled(counting);
    }
    NxDispConf::updateFocus(0, 0);
}

void NxDispConfEnergy::manageEditionMode(bool editionMode, bool confirmed)
{
    Q_UNUSED(confirmed)
    if (!editionMode) {
        if (editPopup)
            closeEditPopup();
        return;
    }
    NxCtx::NxContext* context = getContext();
    NxCtx::NxPopUpValue* value = context ? context->popUpValue() : nullptr;
    if (!value || editPopup)
        return;
    const int selected = context->selectedObjRow();
    const QString suffix = NxDispConfPageKit::rowLabelText(buttons, selected);
    const QVector<QString> fields = value->value();
    QVector<unsigned short> widths;
    if (selected == TARIFF_ROW_CURRENCY) {
        widths.fill(35, fields.size());
    } else if (selected == TARIFF_ROW_TARIFF && !fields.isEmpty()) {
        // Digits narrow; the last field (the unit) keeps the ordinary width. The editor shows
        // only the fields that have a width, so the last one must get one too.
        widths.fill(20, fields.size() - 1);
        widths.append(kEnergyPopupFieldWidth);
    }
    auto* content = new NxWidget::NxMultiFieldsLineEditor(fields, value->editableValue(), widths);
    openEditPopup(content, new NxWidget::NxTitle(*title(), suffix));
}

void NxDispConfEnergy::updateMenuButtons()
{
    NxMTab::NxMenu* bar = menu();
    if (!bar)
        return;
    NxCtx::NxContext* context = getContext();
    const bool editing = context && context->editionMode();
    NxCtx::NxPopUpValue* value = context ? context->popUpValue() : nullptr;
    const bool currency = editing && context->selectedObjRow() == TARIFF_ROW_CURRENCY;
    const int charset = value ? value->selectedMenu() : -1;
    for (uchar i = 0; i < 8; ++i) {
        NxIconId icon = 0;
        bool highlighted = false;
        if (!editing) {
            if (i == 0) {
                icon = kEnergyTariffIcon;
                highlighted = true;
            } else if (i == 1) {
                icon = kEnergyWindowsIcon;
            }
        } else if (currency) {
            static const NxIconId sets[] = {123, 82, 59};
            if (i <= 2) {
                icon = sets[i];
                highlighted = charset == i;
            } else if (i == 6) {
                icon = 63;
            } else if (i == 7) {
                icon = 19;
            }
        }
        bar->setButtonIcon(i, icon);
        bar->setButtonDisabled(i, icon == 0);
        bar->setButtonHighlighting(i, highlighted);
    }
}

int16_t NxDispConfEnergy::updateWarnings()
{
    NxCtx::NxContextMgr* manager = contextMgr();
    NxCtx::NxContextConfiguration* configuration = manager ? manager->contextConfiguration() : nullptr;
    return configuration ? int16_t(configuration->checkWarnings(NxKeyboard::NxKey(32), true).size()) : 0;
}

void NxDispConfEnergy::updateAppColors()
{
    auto& colors = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("QFrame{color: %1; background-color: %3;}QLabel{color: %1; background-color: %3;}"
                                 "QLabel:disabled{color: %2; background-color: %3;}")
                      .arg(colors.getDispText().name(), colors.getDisabled().name(),
                           colors.getDispBackground().name()));
    updateTitleAppColors();
    NxDispConfPageKit::updateRowColors(buttons, lineEditors);
    NxDispConfPageKit::updatePopupColors(getContext(), editPopup);
    update();
}

} // namespace NxDisp
} // namespace NxView
