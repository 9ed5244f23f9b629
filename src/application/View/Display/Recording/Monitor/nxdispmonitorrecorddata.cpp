/*
 * Shows the parameters of one monitoring session: its name, start, programmed stop and how its
 * alarm, transient and trend parts ended. The constructor fills the fields from the campaign, and
 * slotMonitoringResultUpdated fills them again once the results are loaded. updateComponents keeps
 * each part's stop type and whether its end is known, and updateAppColors uses both to mark an end
 * as valid or not. Everywhere the three parts keep the same order, so one index serves for rows,
 * stop types and marks. Soft keys and warnings are worked out from the context separately.
 */
#include "View/Display/Recording/Monitor/nxdispmonitorrecorddata.h"

#include "Campaign/Monitor/nxcampaignmonitor.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/nxcontextmgr.h"
#include "Monitor/nxmonitor.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxtexticonbutton.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace nx_dispmonitorrecorddata {

using Configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Model = Nx::NxLocatorMt<NxMonit::NxMonitor>;

constexpr NxIconId ICON_FOLDER = 86;
// First of three consecutive end rows: part i, in the order alarm, transient, trend, is shown in
// row 3 + i.
constexpr int ROW_ALARM_END = 3;

// Soft keys 0 to 3 (alarm, transient, trend, verdict): icon when the session can be opened,
// icon while it cannot (none, or still recording).
struct NxMonitorRecordDataKey {
    NxIconId icon;
    NxIconId disabled;
};
// The position in the table is the soft key number, so reordering the entries moves the icons to
// other keys.
const NxMonitorRecordDataKey tc_c_monitorRecordDataKeys[4] = {{4, 5}, {227, 228}, {231, 236}, {80, 81}};

// The field labels, top to bottom, with their icons.
struct NxMonitorRecordDataLabel {
    const char* text;
    NxIconId icon;
};
// The texts are only marked for translation here; buildUI translates them when the screen is
// created. Each end row carries the icon its soft key shows for a session that can be opened: 4,
// 227 and 231.
const NxMonitorRecordDataLabel tc_c_monitorRecordDataLabels[NxDispMonitorRecordData::ROWS] = {
    {QT_TRANSLATE_NOOP("NxView::NxDisp::NxDispMonitorRecordData", "Name"), 0},
    {QT_TRANSLATE_NOOP("NxView::NxDisp::NxDispMonitorRecordData", "Start"), 0},
    {QT_TRANSLATE_NOOP("NxView::NxDisp::NxDispMonitorRecordData", "Stop Programmed"), 0},
    {QT_TRANSLATE_NOOP("NxView::NxDisp::NxDispMonitorRecordData", "Alarm End"), 4},
    {QT_TRANSLATE_NOOP("NxView::NxDisp::NxDispMonitorRecordData", "Transient End"), 227},
    {QT_TRANSLATE_NOOP("NxView::NxDisp::NxDispMonitorRecordData", "Trend End"), 231}};

// The warning slot a code of the context is shown in, under the key it concerns; -1 when
// this screen does not show it.
int monitorRecordDataSlot(short code)
{
    // Several codes share a slot: 903 and 911 both belong to slot 1, under the transient key.
    switch (code) {
    case 900:
    case 902:
        return 0;
    case 903:
    case 911:
        return 1;
    case 904:
    case 912:
        return 2;
    case 939:
    case 940:
    case 941:
        return 3;
    default:
        return -1;
    }
}

// An end that is neither the programmed date nor the user's stop carries its stop type.
bool monitorEndRegular(NxConf::NxStopType type)
{
    return type.value() == NxConf::STOP_TYPE_DATE_REACHED || type.value() == NxConf::STOP_TYPE_MANUAL;
}

} // namespace nx_dispmonitorrecorddata

NxDispMonitorRecordData::NxDispMonitorRecordData(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispRecordData(manager, manager ? manager->contextMonitor() : nullptr, menu, id, tr("RECORDING PARAMETERS"),
                       nx_dispmonitorrecorddata::ICON_FOLDER, nullptr)
{
    using namespace nx_dispmonitorrecorddata;
    setObjectName(QStringLiteral("DisplayMonitorRecordData"));
    setFixedSize(800, 405);
    buildUI();
    updateAppColors();
    if (NxCtx::NxContextMonitor* context = monitor())
        connect(context, &NxCtx::NxContextMonitor::signalMonitoringResultUpdated, this,
                &NxDispMonitorRecordData::slotMonitoringResultUpdated);
    // Without a model there is no status to follow, and the screen works from the context alone.
    if (Model::isProvided()) {
        // The status changes while the model is loaded: the verdict is redrawn afterwards.
        auto model = Model::get();
        connect(model->globalMonitor(), &NxMonit::NxMonitor::globalStatusChanged, this,
                &NxDispMonitorRecordData::updateWarnings, Qt::QueuedConnection);
    }
    // The flag is ignored, so this already shows what the campaign holds before its results are
    // loaded.
    updateComponents(false);
    updateMenuButtons();
    updateWarnings();
}

NxCtx::NxContextMonitor* NxDispMonitorRecordData::monitor() const
{
    return qobject_cast<NxCtx::NxContextMonitor*>(getContext());
}

void NxDispMonitorRecordData::buildUI()
{
    using namespace nx_dispmonitorrecorddata;
    QFont font = QApplication::font();
    font.setWeight(QFont::Normal);
    font.setPointSize(15);

    m_field = new QFrame();
    m_field->setObjectName(QStringLiteral("CampaignField"));
    m_grid = new QGridLayout(m_field);
    for (int row = 0; row < ROWS; ++row) {
        NxMonitorRecordDataLabel const& l = tc_c_monitorRecordDataLabels[row];
        auto* label = new NxWidget::NxTextIconButton(QBoxLayout::RightToLeft, tr(l.text), l.icon, 10);
        label->setFixedHeight(50);
        m_grid->addWidget(label, row, 0, Qt::AlignRight);
        m_labels.append(label);
    }
    for (int row = 0; row < ROWS; ++row) {
        // The editor serves as a plain display: its arrow buttons are switched off and it is not
        // highlighted.
        auto* value = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ARROWS, QString(), 0);
        value->setFont(font);
        value->setFixedHeight(50);
        value->showButtons(false);
        value->setHighlight(false);
        // The name and the dates are shown as they are; only the ends carry the stop-type mark.
        if (value->label())
            value->label()->setTextFormat(row >= ROW_ALARM_END ? Qt::RichText : Qt::PlainText);
        m_grid->addWidget(value, row, 1, Qt::AlignLeft);
        m_values.append(value);
    }
    m_grid->setSpacing(0);
    m_grid->setHorizontalSpacing(20);
    m_grid->setContentsMargins(0, 0, 0, 0);

    // The message shown by slotMonitoringResultUpdated as long as the results are not ready.
    messageLabel()->setText(tr("In progress..."));
    buildStack(m_field);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_bodyLayout = new QVBoxLayout(body());
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->addWidget(m_stack);
    // The stretch takes the spare height below, which keeps the fields at the top.
    m_bodyLayout->addStretch(1);
}

// Returns null outside 0 to 5 instead of failing in at(); fieldValue follows the same rule.
NxWidget::NxTextIconButton* NxDispMonitorRecordData::fieldLabel(int n) const
{
    return n >= 0 && n < m_labels.size() ? m_labels.at(n) : nullptr;
}

NxWidget::NxLineEditor* NxDispMonitorRecordData::fieldValue(int n) const
{
    return n >= 0 && n < m_values.size() ? m_values.at(n) : nullptr;
}

void NxDispMonitorRecordData::updateAppColors()
{
    // Calls NxDisplay directly, passing over what the classes in between may do, so the title has
    // to be recoloured by a call of its own.
    NxDisplay::updateAppColors();
    updateTitleAppColors();
    for (NxWidget::NxTextIconButton* label : qAsConst(m_labels))
        label->updateAppColors();
    // Listed in row order, so that i picks the matching stop type, known mark and editor.
    const NxConf::NxStopType ends[3] = {m_alarmStopType, m_transientStopType, m_trendStopType};
    for (int i = 0; i < 3 && nx_dispmonitorrecorddata::ROW_ALARM_END + i < m_values.size(); ++i) {
        NxWidget::NxLineEditor* value = m_values.at(nx_dispmonitorrecorddata::ROW_ALARM_END + i);
        value->updateAppColors();
        // While the session is recording, each end counts as valid. Afterwards it must be known
        // and come from the programmed date or a manual stop: a known end with any other stop type
        // is shown as invalid.
        value->setValid(recording() || (m_endsKnown[i] && nx_dispmonitorrecorddata::monitorEndRegular(ends[i])));
    }
    repaint();
}

void NxDispMonitorRecordData::updateComponents(bool flag)
{
    Q_UNUSED(flag)
    using namespace nx_dispmonitorrecorddata;
    NxCtx::NxContextMonitor* context = monitor();
    auto* campaign = context ? qobject_cast<NxCamp::NxCampaignMonitor*>(context->getCampaign(-1)) : nullptr;
    // Without a campaign the texts, stop types and known marks stay as they were, and only the
    // colours are refreshed.
    if (!campaign) {
        updateAppColors();
        return;
    }
    QString texts[ROWS];
    texts[0] = campaign->name();
    {
        auto configuration = Configuration::get();
        NxConf::NxConfDateTime* dateTime = configuration->dateTime(false);
        m_campaignState = uint8_t(campaign->state());
        dateTime->getStartStopDateTimeString(campaign->start(), campaign->stopProgramed(), campaign->timeZone(),
                                             campaign->daylightSavingTime(), false, texts[1], texts[2]);
        // Gathers what the loop needs for one part. kept points to the member that holds the stop
        // type for updateAppColors after this method has returned.
        struct Part {
            NxConf::NxStopType type;
            QDateTime stop;
            QString path;
            NxConf::NxStopType* kept;
        };
        const Part parts[3] = {
            {campaign->alarmAbort(), campaign->alarmStop(), campaign->campaignAlarmPath(), &m_alarmStopType},
            {campaign->transientAbort(), campaign->transientStop(), campaign->campaignTransientPath(),
             &m_transientStopType},
            {campaign->trendAbort(), campaign->trendStop(), campaign->campaignTrendPath(), &m_trendStopType}};
        for (int i = 0; i < 3; ++i) {
            Part const& p = parts[i];
            *p.kept = p.type;
            // An empty path means the part did not run. That counts as known, so its blank field
            // is not treated as a lost end.
            m_endsKnown[i] = p.path.isEmpty() || p.stop.isValid();
            QString& end = texts[ROW_ALARM_END + i];
            // A part the session did not run has no end, recorded or not.
            if (p.path.isEmpty())
                continue;
            if (recording()) {
                end = tr("In progress...");
                continue;
            }
            if (m_endsKnown[i]) {
                // The call writes a start and a stop text. The start is already in texts[1], so
                // this second one is thrown away.
                QString unused;
                dateTime->getStartStopDateTimeString(campaign->start(), p.stop, campaign->timeZone(),
                                                     campaign->daylightSavingTime(), false, unused, end);
            } else {
                // Cut short before it stopped, and nothing of it tells when: the error, no date.
                end = tr("Error");
            }
            // Follows either a date or the error text. A stop type of value 7 after an error would
            // read "Error" with a raised 7, which needs the rich text format buildUI gives the end
            // rows.
            if (!monitorEndRegular(p.type))
                end += QStringLiteral("<sup>%1").arg(int(p.type.value()));
        }
    }
    // Written once the configuration lock is released. All six rows are set, so a part that did
    // not run also clears any earlier text.
    for (int row = 0; row < ROWS; ++row)
        m_values.at(row)->setText(texts[row], -1);
    // Comes last because the validity of the ends depends on the stop types and known marks stored
    // above.
    updateAppColors();
}

void NxDispMonitorRecordData::slotMonitoringResultUpdated(bool ready)
{
    // The load may have found an end in the records that the session's state did not hold.
    if (ready) {
        // The fields are filled before the content page is brought up, so it does not appear with
        // the earlier values.
        updateComponents(true);
        showContent();
    }
    else if (m_stack)
        m_stack->setCurrentWidget(messageLabel());
    // Refreshed whether or not the results are ready.
    updateWarnings();
}

void NxDispMonitorRecordData::updateMenuButtons()
{
    using namespace nx_dispmonitorrecorddata;
    NxDispStandardFrame::updateMenuButtons();
    NxMTab::NxMenu* keys = menu();
    if (!keys)
        return;
    NxCtx::NxContextMonitor* context = monitor();
    NxCamp::NxCampaign* campaign = context ? context->getCampaign(-1) : nullptr;
    // The context answers a press on a session still recording with its warning.
    const bool openable = campaign && campaign->state() == NxCamp::CampaignStopped;
    for (int i = 0; i < 4; ++i) {
        NxMonitorRecordDataKey const& k = tc_c_monitorRecordDataKeys[i];
        keys->setButtonIcon(uchar(i), openable ? k.icon : k.disabled);
        keys->setButtonDisabled(uchar(i), false);
        keys->setButtonHighlighting(uchar(i), false);
    }
}

int16_t NxDispMonitorRecordData::updateWarnings()
{
    NxWidget::NxWarningBar* bar = warningBar();
    NxCtx::NxContextMonitor* context = monitor();
    if (!bar)
        return 0;
    // The bar is cleared before the context is tested, so without a context it ends up empty.
    bar->resetAllWarnings();
    if (!context)
        return 0;
    int16_t shown = 0;
    const QVector<short> codes = context->checkWarnings(NxKeyboard::NxKey(32), true);
    for (short code : codes) {
        const int slot = nx_dispmonitorrecorddata::monitorRecordDataSlot(code);
        NxIconId icon = 0;
        // A code without a slot is dropped before its message is looked up. For the others
        // warningMessage also supplies the icon, and a false result skips the code.
        if (slot < 0 || !warningMessage(code, nullptr, &icon, nullptr))
            continue;
        bar->setWarning(ushort(slot), true, icon);
        // Counts codes, not slots: 903 and 911 together add 2 although both go to slot 1.
        ++shown;
    }
    return shown;
}

} // namespace NxDisp
} // namespace NxView
