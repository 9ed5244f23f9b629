/*
 * Lists the characteristics of one inrush capture in a grid of labels and values that fills up as
 * the capture is read. Threshold and hysteresis belong to the campaign and are written once while
 * the grid is built. Channel, start and duration come from the capture and are filled by
 * updateComponents, which runs at construction and again on signals. The member m_fillStep records
 * the progress: it goes from 2 to 4 once the channel is written and to 5 once the start is.
 */
#include "View/Display/Recording/Inrush/nxdispinrushdata.h"

#include "Campaign/Inrush/nxcampaigninrush.h"
#include "Common/nxlocator.h"
#include "Common/nxtimestamp.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxcurrentfilter.h"
#include "ConfigurationEnums/nxcurrenthysteresis.h"
#include "ConfigurationEnums/nxmeasurementunit.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/nxcontextmgr.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace NxInrushDataScreen {

using Configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>;

constexpr NxIconId ICON_FOLDER = 86;
constexpr NxIconId ICON_RMS = 190;
constexpr NxIconId ICON_WAVE = 269;

bool isErrorStart(Nx::NxTimeSpec const& t)
{
    // Both fields must match, so a time that shares only its seconds with the error mark still
    // counts as a real start.
    return t.seconds == Nx::ERROR_TIME.seconds && t.nanoseconds == Nx::ERROR_TIME.nanoseconds;
}

} // namespace NxInrushDataScreen

NxDispInrushData::NxDispInrushData(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispStandardFrame(manager, manager ? manager->contextInrush() : nullptr, menu, id,
                          tr("CAPTURE CHARACTERISTICS"), NxInrushDataScreen::ICON_FOLDER, nullptr)
{
    setObjectName(QStringLiteral("DisplayInrushData"));
    // The grid has to exist first: the colour update walks through its cells and updateComponents
    // writes into them.
    buildUI();
    updateAppColors();
    updateComponents(true);
    if (NxCtx::NxContextInrush* context = inrush())
        connect(context, &NxCtx::NxContextInrush::newCaptureList, this, &NxDispInrushData::updateComponents);
    updateMenuButtons();
    {
        auto configuration = NxInrushDataScreen::Configuration::get();
        NxConf::NxConfDateTime* dateTime = configuration->dateTime(false);
        // The settings signal under the configuration lock that the update takes.
        auto redraw = [this] {
            // The direct slot only posts this call, so the update takes the lock later, from the
            // event loop, and not inside the emitter's locked section.
            QMetaObject::invokeMethod(
                this, [this] { updateComponents(true); }, Qt::QueuedConnection);
        };
        connect(dateTime, &NxConf::NxConfDateTime::newDateFormat, this, redraw, Qt::DirectConnection);
        connect(dateTime, &NxConf::NxConfDateTime::newTimeFormat, this, redraw, Qt::DirectConnection);
    }
}

NxCtx::NxContextInrush* NxDispInrushData::inrush() const
{
    return qobject_cast<NxCtx::NxContextInrush*>(getContext());
}

// Values sit in column 1. A row outside the grid gives null, but callers write to the result
// directly, so each row they name must have been created by buildUI.
QLabel* NxDispInrushData::value(int row) const
{
    QLayoutItem* item = m_grid ? m_grid->itemAtPosition(row, 1) : nullptr;
    return item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
}

QString NxDispInrushData::durationText(unsigned long long ns)
{
    // Anything below one millisecond, zero included, is shown as less than the smallest step
    // instead of as 00:00.000.
    if (ns <= 999999ULL)
        return QStringLiteral("< 00:00.001");
    // The division cuts off and does not round: 1999999 ns gives 1 ms and the text 00:00.001.
    const unsigned long long ms = ns / 1000000ULL;
    const QLatin1Char zero('0');
    if (ns <= 999999999ULL)
        return QStringLiteral("00:00.%1").arg(ms % 1000ULL, 3, 10, zero);
    if (ns < 60000000000ULL)
        return QStringLiteral("00:%1.%2").arg(ms / 1000ULL, 2, 10, zero).arg(ms % 1000ULL, 3, 10, zero);
    // For 61500000000 ns the minutes are 1 and ms is 61500, which leaves 1 second and 500 ms:
    // 01:01.500. Minutes do not wrap into hours, and the width of 2 is only a minimum, so 100
    // minutes read 100:00.000.
    return QStringLiteral("%1:%2.%3")
        .arg(ns / 60000000000ULL, 2, 10, zero)
        .arg((ms / 1000ULL) % 60ULL, 2, 10, zero)
        .arg(ms % 1000ULL, 3, 10, zero);
}

void NxDispInrushData::buildUI()
{
    QFont font = QApplication::font();
    font.setWeight(50);
    font.setPointSize(15);
    m_grid = new QGridLayout();
    m_grid->setHorizontalSpacing(40);
    // The order must agree with the ROW_ constants, through which the value column is written
    // later.
    const QString labels[] = {tr("Start threshold"), tr("Triggering channel"), tr("Hysteresis"), tr("Start"),
                              tr("Duration")};
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 2; ++column) {
            auto* cell = new QLabel(column == 0 ? labels[row] : QString());
            cell->setFixedHeight(50);
            cell->setFont(font);
            // Plain text keeps Qt from interpreting characters in the values as markup.
            cell->setTextFormat(Qt::PlainText);
            cell->setAlignment((column == 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            m_grid->addWidget(cell, row, column);
        }
    }
    m_body = new QVBoxLayout(body());
    m_body->setSpacing(0);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_reason = new QLabel();
    m_reason->setFont(font);
    m_reason->setTextFormat(Qt::PlainText);
    m_reason->setAlignment(Qt::AlignCenter);
    // The stretches at both ends keep the grid and the reason line vertically centred in the body.
    m_body->addStretch();
    // The labels were created without a parent; adding the grid to the body's layout makes the
    // body their parent and owner.
    m_body->addLayout(m_grid);
    m_body->addWidget(m_reason);
    m_body->addStretch();

    NxCtx::NxContextInrush* context = inrush();
    // With no context, or a campaign of another type, the cast gives null and both cells stay
    // empty.
    auto* campaign = context ? qobject_cast<NxCamp::NxCampaignInrush*>(context->getCampaign(-1)) : nullptr;
    if (campaign) {
        unsigned short threshold = 0;
        NxConf::NxMeasurementUnit unit;
        campaign->threshold(threshold, unit);
        value(ROW_THRESHOLD)->setText(QStringLiteral("%1 ").arg(uint(threshold)) + unit.toText() +
                                      QStringLiteral(" (RMS)"));
        value(ROW_HYSTERESIS)->setText(campaign->hysteresis().toText());
    }
}

void NxDispInrushData::updateComponents(bool ready)
{
    if (!ready)
        return;
    NxCtx::NxContextInrush* context = inrush();
    auto* campaign = context ? qobject_cast<NxCamp::NxCampaignInrush*>(context->getCampaign(-1)) : nullptr;
    if (!campaign)
        return;
    const short index = context->captureId();
    const Nx::NxTimeSpec start = campaign->captureStartTime(index, NxCamp::INRUSH_DATA_RMS);
    // The wait ends once the reader is done with the capture, or stopped before reaching it.
    const NxCamp::NxCaptureReading reading = campaign->captureReading(index, NxCamp::INRUSH_DATA_RMS);
    const bool ended = reading.ended() || context->captureReadingStopped();
    // A start other than the error mark is not enough: a failed reading makes the capture unknown
    // as well.
    const bool known = !NxInrushDataScreen::isErrorStart(start) && !reading.failed();
    const QString none = QStringLiteral("----");
    // The start is shown in the campaign's own time zone and daylight saving setting, not in those
    // now configured.
    const NxTools::NxDateTimeZone zone(campaign->timeZone(), campaign->daylightSavingTime());
    {
        auto configuration = NxInrushDataScreen::Configuration::get();
        NxConf::NxConfDateTime* dateTime = configuration->dateTime(false);
        // The channel of a capture not read yet is only its default: wait for the reader.
        if (m_fillStep == 2 && (known || ended)) {
            // If the reading ended without a usable start, the channel is still shown when it was
            // read; otherwise dashes replace it.
            value(ROW_CHANNEL)->setText(known || campaign->captureChannelRead(index)
                                            ? campaign->captureChannel(index).toText()
                                            : none);
            m_fillStep = 4;
        }
        if (!known) {
            // Dashes appear only when the capture could not be placed and the wait is over. The
            // step stays at 4, so a start that becomes known later can still replace them.
            if (ended && !reading.placed() && m_fillStep == 4)
                value(ROW_START)->setText(none);
            value(ROW_DURATION)->setText(none);
        } else {
            if (m_fillStep == 4) {
                // The widening comes before the multiplication, so the product is computed in 64
                // bits. With 10 s and 250900000 ns the result is 10250 ms; the rest below a
                // millisecond is dropped.
                const long long ms = static_cast<long long>(start.seconds) * 1000LL + start.nanoseconds / 1000000LL;
                const QDateTime local = zone.utcToLocal(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
                value(ROW_START)->setText(dateTime->getDateString(local.date()) + QStringLiteral("  ") +
                                          dateTime->getFullTimeString(local.time()));
                m_fillStep = 5;
            }
            // The duration has no step of its own and is written again on each call.
            value(ROW_DURATION)->setText(
                durationText(campaign->captureDuration(index, NxCamp::INRUSH_DATA_RMS).duration.getValue()));
        }
        const NxCamp::NxCaptureDamage damage = campaign->captureDamage(index, NxCamp::INRUSH_DATA_RMS);
        // Damage comes before a failed reading, and the empty string clears a reason left by an
        // earlier call.
        m_reason->setText(damage.damaged() ? damage.text() : reading.failed() ? reading.text() : QString());
        repaint();
    }
}

void NxDispInrushData::updateMenuButtons()
{
    // The base class sets its keys first, so that keys 4 and 5 set below are not overwritten.
    NxDispStandardFrame::updateMenuButtons();
    NxMTab::NxMenu* keys = menu();
    NxCtx::NxContextInrush* context = inrush();
    if (!keys || !context)
        return;
    // Curves cannot be opened while a recording runs.
    const bool busy = context->getRecordingStatus() >= NxCtx::RECORDING_STANDBY;
    keys->setButtonIcon(4, NxInrushDataScreen::ICON_RMS);
    keys->setButtonDisabled(4, busy);
    // Without a waveform, key 5 stays as the base class left it.
    if (context->waveform()) {
        keys->setButtonIcon(5, NxInrushDataScreen::ICON_WAVE);
        keys->setButtonDisabled(5, busy);
    }
}

void NxDispInrushData::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    const QString sheet = QStringLiteral("background-color: %1; color: %2;")
                              .arg(colors.getDispBackground().name(), colors.getDispText().name());
    setStyleSheet(sheet);
    // The grid's cells each receive the sheet directly, while the reason label takes it from the
    // screen's own sheet through Qt's cascade.
    for (int i = 0; i < m_grid->count(); ++i)
        if (QWidget* cell = m_grid->itemAt(i)->widget())
            cell->setStyleSheet(sheet);
    updateTitleAppColors();
    repaint();
}

} // namespace NxDisp
} // namespace NxView
