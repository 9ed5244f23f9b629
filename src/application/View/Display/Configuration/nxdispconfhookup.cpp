#include "View/Display/Configuration/nxdispconfhookup.h"

#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Configuration/nxdispconfrows.h"
#include "View/Widget/nxdispconfhookupfilter.h"
#include "View/Widget/nxhookup.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxrightbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace {

constexpr NxIconId kHookupTitleIcon = 110;

// Three-phase schemes offer the missing channel; three-wire by its current sensors, the
// others by their voltage leads.
Nx::NxFilterMap_t hookupFilterMapFor(NxConf::DistributionSystem system)
{
    Nx::NxFilterMap_t map;
    if (system == NxConf::DISTRIBUTION_3P_3W) {
        map = {{0, Nx::FILTER_3A}, {1, Nx::FILTER_A1A2}, {2, Nx::FILTER_A2A3}, {3, Nx::FILTER_A3A1}};
    } else if (system == NxConf::DISTRIBUTION_3P_4W || system == NxConf::DISTRIBUTION_3P_5W) {
        map = {{0, Nx::FILTER_3V}, {1, Nx::FILTER_V1V2}, {2, Nx::FILTER_V2V3}, {3, Nx::FILTER_V3V1}};
    }
    return map;
}

} // namespace

NxDispConfHookUp::NxDispConfHookUp(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConf(manager, menu, id, QObject::tr("ELECTRICAL CONNECTION"), kHookupTitleIcon, nullptr)
{
    setObjectName(QStringLiteral("DisplayHookup"));
    qRegisterMetaType<NxConf::NxDistributionSystem>("NxConf::NxDistributionSystem");
    qRegisterMetaType<NxConf::NxMissingChannel>("NxConf::NxMissingChannel");

    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        m_system = conf->hookUp(false)->distributionSystem();
        m_missing = conf->hookUp(false)->missingChannel();
    }
    buildUI();
    updateAppColors();
    // Warnings are checked under the configuration lock: no wrapper may be held here.
    updateWarnings();
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfHookUp* hookUp = conf->hookUp(false);
        NxConf::NxConfColors* colors = conf->colors(false);
        connect(hookUp, &NxConf::NxConfHookUp::newDistributionSystem, this, &NxDispConfHookUp::updateDistributionSystem,
                Qt::QueuedConnection);
        connect(hookUp, &NxConf::NxConfHookUp::newMissingChannel, this, &NxDispConfHookUp::updateMissingChannel,
                Qt::QueuedConnection);
        connect(colors, &NxConf::NxConfColors::newChannelColors, this, &NxDispConfHookUp::updateHookupWidget,
                Qt::QueuedConnection);
    }
    bool inProgress = false;
    {
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        inProgress = machines->countingOrRecordingOrProfileInProgress();
        connect(machines.operator->(), &NxCtx::NxContextStateMachines::newCountingOrecordingOrProfileInProgress, this,
                &NxDispConfHookUp::manageNewCountingOrRecordingInProgress);
    }
    connect(this, &NxDispConfHookUp::newFilterMap, m_filter, &NxWidget::NxDispConfHookupFilter::updateFilterMap);
    if (NxCtx::NxContext* context = getContext()) {
        connect(context, &NxCtx::NxContext::upKeySelected, m_filter,
                [this](bool on) { m_filter->showUpButtonHighlighted(on); });
        connect(context, &NxCtx::NxContext::downKeySelected, m_filter,
                [this](bool on) { m_filter->showDownButtonHighlighted(on); });
        connect(context, &NxCtx::NxContext::leftKeySelected, m_left, [this](bool on) { m_left->setHighlight(on); });
        connect(context, &NxCtx::NxContext::rightKeySelected, m_right, [this](bool on) { m_right->setHighlight(on); });
    }
    NxDispConfRows::forwardKey(this, m_left, NxKeyboard::KEY_LEFT);
    NxDispConfRows::forwardKey(this, m_right, NxKeyboard::KEY_RIGHT);
    updateFilterMap();
    updateComponents();

    manageNewCountingOrRecordingInProgress(inProgress);
    update();
    updateMenuButtons();
}

NxDispConfHookUp::~NxDispConfHookUp() = default;

void NxDispConfHookUp::buildUI()
{
    QFont schemeFont = QApplication::font();
    schemeFont.setPointSize(15);
    schemeFont.setWeight(75);
    QFont descriptionFont = QApplication::font();
    descriptionFont.setPointSize(15);

    m_scheme = new QLabel(QStringLiteral("Hookup"), body());
    m_scheme->setObjectName(QStringLiteral("HookupScheme"));
    m_scheme->setFont(schemeFont);

    m_description = new QLabel(body());
    m_description->setObjectName(QStringLiteral("HookupDescription"));
    m_description->setFont(descriptionFont);
    m_description->setAlignment(Qt::AlignHCenter);
    QSizePolicy keepPlace = sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_description->setSizePolicy(keepPlace);

    m_left = new NxWidget::NxLeftButton(body());
    m_right = new NxWidget::NxRightButton(body());
    m_hookup = new NxWidget::NxHookup();
    m_hookup->setParent(body());
    m_hookup->setObjectName(QStringLiteral("HookupDrawing"));
    m_hookup->setFixedSize(252, 175);
    NxKeyboard::NxKeyboardMgr* keyboard = contextMgr() ? contextMgr()->keyboard() : nullptr;
    m_filter = new NxWidget::NxDispConfHookupFilter(keyboard, m_filterMap, uint8_t(m_missing.value() - 1),
                                                    configurationLocked, body());
    m_filter->setSizePolicy(keepPlace);
    m_filter->setFixedHeight(250);

    auto* balance = new QWidget(body());
    balance->setFixedWidth(100);
    auto* row = new QHBoxLayout();
    row->setSpacing(25);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(balance);
    row->addStretch(1);
    row->addWidget(m_left);
    row->addWidget(m_hookup);
    row->addWidget(m_right);
    row->addStretch(1);
    row->addWidget(m_filter);

    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_scheme, 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    column->addWidget(m_description, 0, Qt::AlignHCenter);
}

void NxDispConfHookUp::updateComponents()
{
    const NxConf::DistributionSystem system = m_system.value();
    const NxConf::MissingChannel missing = m_missing.value();
    const bool known = system >= NxConf::DISTRIBUTION_1P_2W && system <= NxConf::DISTRIBUTION_3P_5W;
    if (known) {
        static const char* const schemeNames[] = {QT_TR_NOOP("Single-phase 2-wire"), QT_TR_NOOP("Single-phase 3-wire"),
                                                  QT_TR_NOOP("Split-phase 2-wire"),  QT_TR_NOOP("Split-phase 3-wire"),
                                                  QT_TR_NOOP("Split-phase 4-wire"),  QT_TR_NOOP("3-phase 3-wire"),
                                                  QT_TR_NOOP("3-phase 4-wire"),      QT_TR_NOOP("3-phase 5-wire")};
        NxWidget::NxHookup& d = *m_hookup;
        d.resetDrawFlags();
        m_scheme->setText(QObject::tr(schemeNames[system - 1]));
        const QString blank = QStringLiteral(" \n");
        switch (system) {
        case NxConf::DISTRIBUTION_1P_2W:
            d.setL1LineEnabled(true), d.setNLineEnabled(true);
            d.setL1VoltageEnabled(true), d.setNVoltageEnabled(true);
            d.setL1CurrentEnabled(true);
            break;
        case NxConf::DISTRIBUTION_1P_3W:
            d.setL1LineEnabled(true), d.setNLineEnabled(true), d.setGndLineEnabled(true);
            d.setL1VoltageEnabled(true), d.setNVoltageEnabled(true), d.setGndVoltageEnabled(true);
            d.setL1CurrentEnabled(true), d.setNCurrentEnabled(true);
            break;
        case NxConf::DISTRIBUTION_SPLIT_2W:
            d.setL1LineEnabled(true), d.setL2LineEnabled(true);
            d.setL1VoltageEnabled(true), d.setL2VoltageEnabled(true);
            d.setL1CurrentEnabled(true);
            break;
        case NxConf::DISTRIBUTION_SPLIT_3W:
            d.setL1LineEnabled(true), d.setL2LineEnabled(true), d.setNLineEnabled(true);
            d.setL1VoltageEnabled(true), d.setL2VoltageEnabled(true), d.setNVoltageEnabled(true);
            d.setL1CurrentEnabled(true), d.setL2CurrentEnabled(true);
            break;
        case NxConf::DISTRIBUTION_SPLIT_4W:
            d.setL1LineEnabled(true), d.setL2LineEnabled(true), d.setNLineEnabled(true), d.setGndLineEnabled(true);
            d.setL1VoltageEnabled(true), d.setL2VoltageEnabled(true), d.setNVoltageEnabled(true);
            d.setGndVoltageEnabled(true);
            d.setL1CurrentEnabled(true), d.setL2CurrentEnabled(true), d.setNCurrentEnabled(true);
            break;
        case NxConf::DISTRIBUTION_3P_3W:
            d.setL1LineEnabled(true), d.setL2LineEnabled(true), d.setL3LineEnabled(true);
            d.setL1VoltageEnabled(true), d.setL2VoltageEnabled(true), d.setL3VoltageEnabled(true);
            d.setL1CurrentEnabled(true), d.setL2CurrentEnabled(true), d.setL3CurrentEnabled(true);
            break;
        default: { // three-phase with neutral, and earth on five wires
            const bool earth = system == NxConf::DISTRIBUTION_3P_5W;
            d.setL1LineEnabled(true), d.setL2LineEnabled(true), d.setL3LineEnabled(true), d.setNLineEnabled(true);
            d.setGndLineEnabled(earth);
            d.setNVoltageEnabled(true), d.setGndVoltageEnabled(earth);
            d.setL1CurrentEnabled(true), d.setL2CurrentEnabled(true), d.setL3CurrentEnabled(true);
            d.setNCurrentEnabled(earth);
            break;
        }
        }
        if (system <= NxConf::DISTRIBUTION_SPLIT_4W) {
            m_description->setText(blank);
            m_filter->hide();
        } else if (system == NxConf::DISTRIBUTION_3P_3W) {
            QString text = tr("3 elements (3 wattmeters - virtual neutral)");
            if (missing == NxConf::MISSING_CHANNEL_V3) {
                d.setL3CurrentDashedLine(true);
                text = tr("2 elements (2 wattmeters - Aron's method)(L3 current sensor optional)");
            } else if (missing == NxConf::MISSING_CHANNEL_V1) {
                d.setL1CurrentDashedLine(true);
                text = tr("2 elements (2 wattmeters - Aron's method)(L1 current sensor optional)");
            } else if (missing == NxConf::MISSING_CHANNEL_V2) {
                d.setL2CurrentDashedLine(true);
                text = tr("2 elements (2 wattmeters - Aron's method)(L2 current sensor optional)");
            }
            m_description->setText(text);
            m_filter->show();
        } else {
            const bool l1 = missing != NxConf::MISSING_CHANNEL_V1;
            const bool l2 = missing != NxConf::MISSING_CHANNEL_V2;
            const bool l3 = missing != NxConf::MISSING_CHANNEL_V3;
            const bool balanced = missing == NxConf::MISSING_CHANNEL_V3 || missing == NxConf::MISSING_CHANNEL_V1 ||
                                  missing == NxConf::MISSING_CHANNEL_V2;
            // A value outside the table draws all three leads, as with no channel missing.
            d.setL1VoltageEnabled(!balanced || l1);
            d.setL2VoltageEnabled(!balanced || l2);
            d.setL3VoltageEnabled(!balanced || l3);
            m_description->setText(balanced ? tr("2 \u00bd elements (balanced Wye source)") : blank);
            m_filter->show();
        }
    }
    m_hookup->update();
    updateFilterMap();
    update();
}

void NxDispConfHookUp::updateFilterMap()
{
    const NxConf::DistributionSystem system = m_system.value();
    m_filterMap = hookupFilterMapFor(system);
    emit newFilterMap(m_filterMap);
}

void NxDispConfHookUp::updateDistributionSystem(NxConf::NxDistributionSystem system)
{
    m_system = system;
    updateComponents();
}

void NxDispConfHookUp::updateMissingChannel(NxConf::NxMissingChannel channel)
{
    m_missing = channel;
    m_filter->updateFilterSelected(uint8_t(channel.value() - 1));
    updateComponents();
}

void NxDispConfHookUp::updateHookupWidget(uint8_t* colors)
{
    Q_UNUSED(colors)
    // The drawing reads the channel colours when it paints.
    m_hookup->update();
}

void NxDispConfHookUp::manageNewCountingOrRecordingInProgress(bool inProgress)
{
    m_left->setVisible(!inProgress);
    m_right->setVisible(!inProgress);
    m_filter->showButtons(!inProgress);
}

void NxDispConfHookUp::updateMenuButtons()
{
    NxMTab::NxMenu* bar = menu();
    if (!bar)
        return;
    for (uchar i = 0; i < 8; ++i) {
        bar->setButtonIcon(i, 0);
        bar->setButtonDisabled(i, true);
        bar->setButtonHighlighting(i, false);
    }
}

int16_t NxDispConfHookUp::updateWarnings()
{
    NxCtx::NxContextMgr* manager = contextMgr();
    NxCtx::NxContextConfiguration* configuration = manager ? manager->contextConfiguration() : nullptr;
    return configuration ? int16_t(configuration->checkWarnings(NxKeyboard::NxKey(32), true).size()) : 0;
}

void NxDispConfHookUp::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("color: %1; background-color: %2;")
                      .arg(colors.getDispText().name(), colors.getDispBackground().name()));
    updateTitleAppColors();
    if (m_hookup)
        m_hookup->updateAppColors();
    if (m_filter)
        m_filter->updateAppColors();
    update();
}

} // namespace NxDisp
} // namespace NxView
