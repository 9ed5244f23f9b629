#include "View/Display/Transient/Widget/nxdisptransientvalues.h"

#include "Campaign/Transient/nxcampaigntransient.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Recording/nxcontexttransient.h"
#include "View/Display/Recording/Transient/nxdisptransientrecordcurvebase.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxtimelabel.h"
#include "View/nxuicolors.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace NxView {
namespace NxDisp {

namespace {

bool transientValuesEarth(int f)
{
    return f == Nx::FILTER_V1E || f == Nx::FILTER_V2E || f == Nx::FILTER_V3E || f == Nx::FILTER_VNE;
}

bool transientValuesLine(int f)
{
    return f == Nx::FILTER_L1 || f == Nx::FILTER_L2 || f == Nx::FILTER_L3 || f == Nx::FILTER_N;
}

} // namespace

NxDispTransientValues::NxDispTransientValues() : QWidget(nullptr) {}

NxDispTransientValues::NxDispTransientValues(NxDispTransientRecordCurveBase* screen)
    : QWidget(nullptr), m_screen(screen)
{
    setFixedSize(800, 45);
    m_trigger = 3;
    createCommonWidgets();
    buildUI();
}

void NxDispTransientValues::createCommonWidgets()
{
    m_time = new NxWidget::NxTimeLabel();
    QFont font = QApplication::font();
    font.setWeight(QFont::Bold);
    font.setPointSize(14);
    m_time->time()->setFont(font);
    const QColor background = Nx::NxLocator<NxUiColors>::get().getDispBackground();
    for (NxWidget::NxChannelIndicator*& tag : m_tags) {
        tag =
            new NxWidget::NxChannelIndicator(NxWidget::CHANNEL_INDICATOR_NORMAL, QStringLiteral(" "), background, this);
        NxWidget::keepPlaceWhenHidden(tag);
    }
}

void NxDispTransientValues::buildUI()
{
    auto* layout = new QHBoxLayout();
    layout->setContentsMargins(10, 0, 10, 0);
    layout->addWidget(m_time);
    layout->addStretch(1);
    for (NxWidget::NxChannelIndicator* tag : m_tags) {
        layout->addWidget(tag);
        layout->addSpacing(10);
    }
    setLayout(layout);
    updateComponents();
}

void NxDispTransientValues::updateChannelColors()
{
    enum { V1 = 0, A1 = 1, V2 = 2, A2 = 3, V3 = 4, A3 = 5, VN = 6, AN = 7 };
    auto colour = [this](int i, int slot) { m_tags[i]->setColor(NxConf::paletteColor(m_screen->color(uchar(slot)))); };
    const int f = m_screen->filterMode();
    switch (f) {
    case Nx::FILTER_2A:
    case Nx::FILTER_3A:
    case Nx::FILTER_4A:
        colour(0, A1), colour(1, A2), colour(2, A3), colour(3, AN);
        break;
    case Nx::FILTER_L1:
        colour(0, V1), colour(1, A1);
        break;
    case Nx::FILTER_L2:
        colour(0, V2), colour(1, A2);
        break;
    case Nx::FILTER_L3:
        colour(0, V3), colour(1, A3);
        break;
    case Nx::FILTER_N:
        colour(0, VN), colour(1, AN);
        break;
    case Nx::FILTER_V1E:
    case Nx::FILTER_V2E:
    case Nx::FILTER_V3E:
    case Nx::FILTER_VNE:
        colour(0, 2 * (f - Nx::FILTER_V1E));
        break;
    default:
        colour(0, V1), colour(1, V2), colour(2, V3), colour(3, VN);
        break;
    }
}

void NxDispTransientValues::updateComponents()
{
    using namespace NxContainer;
    NxCtx::NxContextTransient* context = m_screen->getContext();
    NxCamp::NxTransientCaptureParamsStruct* capture = context->getCampaignCaptureParam(-1);
    if (capture != nullptr)
        m_trigger = capture->triggerChannel;
    const int c = m_trigger;
    for (NxWidget::NxChannelIndicator* tag : m_tags)
        tag->setSaturated(false);
    updateChannelColors();
    const int f = m_screen->filterMode();
    const int d = m_screen->distributionSystem().value();
    const bool tube = context->tubeSelected();
    static const char* const texts[4] = {"1", "2", "3", "N"};
    bool shown[4] = {m_tags[0]->isVisibleTo(this), m_tags[1]->isVisibleTo(this), m_tags[2]->isVisibleTo(this),
                     m_tags[3]->isVisibleTo(this)};
    if (transientValuesLine(f)) {
        m_tags[0]->setText(f == Nx::FILTER_L1 && d == NxConf::DISTRIBUTION_SPLIT_2W ? QStringLiteral("U")
                                                                                    : QStringLiteral("V"));
        m_tags[1]->setText(QStringLiteral("A"));
        shown[2] = shown[3] = false;
        if (!tube) {
            shown[0] = shown[1] = true;
        } else if (c == V1 || c == V2 || c == V3 || c == VN) {
            shown[0] = true, shown[1] = false;
        } else if (c == A1 || c == A2 || c == A3 || c == AN) {
            shown[0] = false, shown[1] = true;
        }
    } else if (transientValuesEarth(f)) {
        m_tags[0]->setText(QStringLiteral("V"));
        shown[0] = true;
        shown[1] = shown[2] = shown[3] = false;
    } else {
        for (int i = 0; i < 4; ++i)
            m_tags[i]->setText(QString::fromLatin1(texts[i]));
        if (tube) {
            shown[0] = c == V1 || c == A1 || c == U1;
            shown[1] = c == V2 || c == A2 || c == U2;
            shown[2] = c == V3 || c == A3 || c == U3;
            shown[3] = c == VN || c == AN;
        } else if (f == Nx::FILTER_U || f == Nx::FILTER_3U) {
            shown[0] = true;
            shown[1] = shown[2] = d != NxConf::DISTRIBUTION_SPLIT_3W && d != NxConf::DISTRIBUTION_SPLIT_4W;
            shown[3] = false;
        } else {
            shown[0] = true;
            shown[1] = d != NxConf::DISTRIBUTION_1P_3W;
            shown[2] =
                d == NxConf::DISTRIBUTION_3P_3W || d == NxConf::DISTRIBUTION_3P_4W || d == NxConf::DISTRIBUTION_3P_5W;
            shown[3] = d == NxConf::DISTRIBUTION_1P_3W || d == NxConf::DISTRIBUTION_SPLIT_4W ||
                       d == NxConf::DISTRIBUTION_3P_5W;
        }
    }
    for (int i = 0; i < 4; ++i)
        m_tags[i]->setVisible(shown[i]);

    int saturated = -1;
    switch (f) {
    case Nx::FILTER_2V:
    case Nx::FILTER_3V:
    case Nx::FILTER_4V:
        saturated = c == V1 ? 0 : c == V2 ? 1 : c == V3 ? 2 : c == VN ? 3 : -1;
        break;
    case Nx::FILTER_2A:
    case Nx::FILTER_3A:
    case Nx::FILTER_4A:
        saturated = c == A1 ? 0 : c == A2 ? 1 : c == A3 ? 2 : c == AN ? 3 : -1;
        break;
    case Nx::FILTER_U:
    case Nx::FILTER_2U:
    case Nx::FILTER_3U:
        saturated = c == U1 ? 0 : c == U2 ? 1 : c == U3 ? 2 : -1;
        break;
    case Nx::FILTER_L1:
    case Nx::FILTER_V1E:
        saturated = c == A1 ? 1 : (c == V1 || c == U1) ? 0 : -1;
        break;
    case Nx::FILTER_L2:
    case Nx::FILTER_V2E:
        saturated = c == A2 ? 1 : (c == V2 || c == U2) ? 0 : -1;
        break;
    case Nx::FILTER_L3:
    case Nx::FILTER_V3E:
        saturated = c == A3 ? 1 : (c == V3 || c == U3) ? 0 : -1;
        break;
    case Nx::FILTER_N:
    case Nx::FILTER_VNE:
        saturated = c == AN ? 1 : c == VN ? 0 : -1;
        break;
    default:
        break;
    }
    if (saturated >= 0)
        m_tags[saturated]->setSaturated(true);
}

void NxDispTransientValues::setSurgeInfos(float peak, Nx::NxTimeSpec t, Nx::NxTimeSpec tw)
{
    Q_UNUSED(peak)
    Q_UNUSED(t)
    Q_UNUSED(tw)
}

void NxDispTransientValues::updateAppColors()
{
    NxUiColors const& c = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(
        QStringLiteral("background-color: %1; color: %2;").arg(c.getDispBackground().name(), c.getDispText().name()));
    m_time->updateAppColors();
}

void NxDispTransientValues::setTriggerInfos(NxCamp::NxCampaignTransient* campaign,
                                            NxCamp::NxTransientCaptureParamsStruct* capture)
{
    QDateTime dateTime;
    int nanoseconds = 0;
    // Without a trigger time of the capture's own, the dashes.
    if (capture != nullptr && capture->characteristics.triggerKnown()) {
        const Nx::NxAdvancedTimeSpec stamp(capture->characteristics.triggerTime, 0);
        nanoseconds = stamp.getQDateTime(dateTime, QStringLiteral("(GMT) Coordinated Universal Time"), false);
        if (campaign != nullptr && dateTime.isValid())
            dateTime =
                NxTools::NxDateTimeZone(campaign->timeZone(), campaign->daylightSavingTime()).utcToLocal(dateTime);
    }
    QString text;
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        text = configuration->dateTime(false)->getDateTimeString_us(dateTime, nanoseconds);
    }
    m_time->setTime(text);
}

} // namespace NxDisp
} // namespace NxView
