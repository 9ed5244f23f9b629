/*
 * Builds a five-row grid of motor figures and refreshes it from a private copy of the latest power
 * container. The constructor creates all labels, then applies colours and menu keys. After that,
 * updateContainer stores the data and updateValues writes it to the labels. A row index ties the
 * title, value and unit lists together, so the row numbers in updateValues must follow the order
 * in which buildUI adds the titles. Error colouring comes from an "Error" property on the labels,
 * matched by the style sheet set in updateAppColors.
 */
#include "View/Display/Power/nxdisppowermotor.h"

#include "Common/nxlocator.h"
#include "Context/Screen/nxcontextpower.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Power/nxunitlabel.h"
#include "View/Widget/nxmeasurelabel.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"
#include "tools/Value/nxvalue.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace NxView {
namespace NxDisp {

NxDispPowerMotor::NxDispPowerMotor(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDisplay(manager, manager != nullptr ? manager->contextPower() : nullptr, menu, id, nullptr)
{
    setFixedSize(800, 405);
    setObjectName(QStringLiteral("DisplayPowerMotor"));
    // The labels have to exist before anything fills or styles them, so this comes first. A null
    // manager is accepted: the screen is then built with a null context.
    buildUI();
    updateAppColors();
    updateMenuButtons();
}

NxDispPowerMotor::~NxDispPowerMotor() = default;

void NxDispPowerMotor::buildUI()
{
    QFont font = QApplication::font();
    font.setWeight(75);
    font.setPointSize(15);
    QSizePolicy policy = sizePolicy();
    // A label that gets hidden keeps its space, so the rest of the row does not shift.
    policy.setRetainSizeWhenHidden(true);

    m_grid = new QGridLayout(this);
    m_grid->setSpacing(0);
    m_grid->setHorizontalSpacing(10);
    m_grid->setContentsMargins(10, 10, 10, 10);

    addLabelTitle(QObject::tr("Electric power (W)"));
    addLabelTitle(QObject::tr("Mechanical power (W)"));
    addLabelTitle(QObject::tr("Efficiency (%)"));
    addLabelTitle(QObject::tr("Actual rotation speed (RPM)"));
    addLabelTitle(QObject::tr("Torque (Nm)"));
    // The five titles must all be added before this loop, since their number sets the number of
    // rows. Each pass appends one value and one unit, which is why last() below is the pair
    // belonging to row i.
    for (int i = 0; i < m_titles.size(); ++i) {
        auto* title = new QHBoxLayout();
        title->setContentsMargins(0, 0, 0, 0);
        title->setSpacing(0);
        title->addStretch();
        m_titles[i]->setFont(font);
        m_titles[i]->setSizePolicy(policy);
        title->addWidget(m_titles[i]);
        m_grid->addLayout(title, i, 0);
        addLabelValues(policy, font);
        auto* value = new QHBoxLayout();
        value->setContentsMargins(0, 0, 0, 0);
        value->setSpacing(0);
        value->addWidget(m_values.last());
        value->addSpacing(10);
        value->addWidget(m_units.last());
        value->addStretch();
        m_grid->addLayout(value, i, 1);
    }
}

void NxDispPowerMotor::addLabelTitle(QString const& text)
{
    auto* title = new QLabel(text, this);
    // The size is read before the append, so the names run from MotorTitle0 to MotorTitle4 and
    // match the row index.
    title->setObjectName(QStringLiteral("MotorTitle%1").arg(m_titles.size()));
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_titles.append(title);
}

// Appends exactly one value and one unit per call, which keeps both lists the same length and
// indexed by row.
void NxDispPowerMotor::addLabelValues(QSizePolicy const& policy, QFont const& font)
{
    auto* value = new NxMeasureLabel(QStringLiteral("----"), false, this);
    value->setObjectName(QStringLiteral("MotorValue%1").arg(m_values.size()));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setFont(font);
    value->setSizePolicy(policy);
    value->setFocusPolicy(Qt::NoFocus);
    value->setFixedSize(120, 50);
    m_values.append(value);
    // Created without a parent; the screen becomes its parent when buildUI adds the row's layout
    // to the grid.
    auto* unit = new NxUnitLabel(nullptr);
    unit->setObjectName(QStringLiteral("MotorUnit%1").arg(m_units.size()));
    unit->setFont(font);
    unit->setSizePolicy(policy);
    m_units.append(unit);
}

void NxDispPowerMotor::updateContainer(NxContainer::NxContainer* container)
{
    // The static_cast below does no check of its own, so the type must be tested first. A null or
    // different container leaves the previous copy in place, and its values are simply shown
    // again.
    if (container != nullptr && container->type() == DISPLAY_POWER) {
        const auto* power = static_cast<NxContainer::NxContPower*>(container);
        if (m_container)
            *m_container = *power;
        else
            m_container = std::make_unique<NxContainer::NxContPower>(*power);
    }
    updateValues();
}

void NxDispPowerMotor::updateValues()
{
    // Until a first power container has arrived, the labels keep their "----" placeholder.
    if (!m_container)
        return;
    const NxContainer::NxContPower& c = *m_container;
    const int none = NxTools::NxValue::PREFIX_MILLI;
    // Call this after the value label has been formatted: it copies that label's Error property to
    // the unit, so both take the same colour.
    auto finish = [this](int row, QString const& unit) {
        m_units[row]->setText(unit);
        m_units[row]->setError(m_values[row]->property("Error").toBool());
    };

    m_values[0]->value.setValue(c.p(NxContainer::ChannelIndex(3)), true, true, QString(), none);
    m_values[0]->show4digits(nullptr, nullptr);
    finish(0, m_values[0]->prefixedUnit() + QStringLiteral("W"));

    m_values[1]->value.setValue(c.getPm(), true, true, QString(), none);
    m_values[1]->show4digits(nullptr, nullptr);
    finish(1, m_values[1]->prefixedUnit() + QStringLiteral("W"));

    // Efficiency is held as a ratio, so 0.87 is shown as 87 percent. It uses a fixed-point format
    // and a plain "%" without prefix, unlike the other rows.
    m_values[2]->value.setValue(c.getEfficiency() * 100.0f, false, false, QString(), none);
    m_values[2]->showFixedPoint(1, nullptr);
    finish(2, QStringLiteral("%"));

    NxConf::NxUnitPrefix prefix;
    m_values[3]->value.setValue(c.getRpm(), true, false, QString(), none);
    // The prefix chosen for the number is handed back here and put before "RPM", so number and
    // unit stay in step.
    m_values[3]->show4digits(nullptr, &prefix);
    finish(3, NxTools::NxValue::prefixText(int(prefix.value())) + QStringLiteral("RPM"));

    m_values[4]->value.setValue(c.getTorque(), true, false, QString(), none);
    m_values[4]->show4digits(nullptr, nullptr);
    finish(4, m_values[4]->prefixedUnit() + QStringLiteral("Nm"));
}

void NxDispPowerMotor::updateMenuButtons()
{
    NxMTab::NxMenu* bar = menu();
    if (bar == nullptr)
        return;
    // Starts at key 2 because both branches below set the icon and enabled state of keys 0 and 1
    // themselves.
    for (uchar i = 2; i < NxMTab::NxMenu::BUTTON_COUNT; ++i) {
        bar->setButtonIcon(i, 0);
        bar->setButtonDisabled(i, false);
        bar->setButtonHighlighting(i, false);
    }
    NxCtx::NxContextMgr* manager = contextMgr();
    NxCtx::NxContextHistoryItem* item = manager != nullptr ? manager->getCurrentHistoryItem() : nullptr;
    NxCtx::NxPowerSubMode mode = NxCtx::POWER_SUBMODE_DEFAULT;
    // A missing manager, a missing history item or an unreadable sub-mode all count as not being
    // in motor mode, which leaves keys 0 and 1 disabled.
    const bool motor = item != nullptr && NxCtx::NxContextPower::readSubMode(item->getSubMode(), &mode) &&
                       mode == NxCtx::POWER_SUBMODE_MOTOR;
    if (motor) {
        bar->setButtonIcon(0, 171);
        bar->setButtonDisabled(0, false);
        bar->setButtonHighlighting(0, false);
        bar->setButtonIcon(1, 164);
        bar->setButtonDisabled(1, false);
        bar->setButtonHighlighting(1, false);
        bar->setButtonIcon(4, 199);
        bar->setButtonIcon(5, 142);
        bar->setButtonHighlighting(5, true);
    } else {
        bar->setButtonIcon(0, 172);
        bar->setButtonDisabled(0, true);
        bar->setButtonIcon(1, 165);
        bar->setButtonDisabled(1, true);
        bar->setButtonIcon(5, 142);
    }
}

void NxDispPowerMotor::updateAppColors()
{
    const NxUiColors& colours = Nx::NxLocator<NxUiColors>::get();
    // %1 is the background, %2 the normal text and %3 the error text; only labels whose Error
    // property is true use the third.
    setStyleSheet(
        QStringLiteral("QFrame { background-color: %1;  color: %2; }QLabel[Error=false] { background-color: "
                       "%1;  color: %2; }QLabel[Error=true] { background-color: %1;  color: %3; }")
            .arg(colours.getDispBackground().name(), colours.getDispText().name(), colours.getError().name()));
    update();
}

} // namespace NxDisp
} // namespace NxView
