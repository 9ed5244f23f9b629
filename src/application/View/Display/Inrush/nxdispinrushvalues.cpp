/*
 * Fills the band above the inrush plot from the capture held by the screen's context. The widgets
 * are built once, and updateComponents rewrites them for the current filter in a fixed order:
 * reset the tags, colour them, choose titles and units, show the needed columns, then write the
 * values. The trigger time follows a separate path through setTriggerDateTime. A colour change
 * reruns updateComponents, because the tags get their colours there and not from the style sheet.
 */
#include "View/Display/Inrush/nxdispinrushvalues.h"

#include "Campaign/nxcampaign.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Recording/nxcontextinrush.h"
#include "View/Display/Inrush/nxinrushtags.h"
#include "View/Display/Recording/Inrush/nxdispinrushcurves.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxmeasurelabel.h"
#include "View/Widget/nxtimelabel.h"
#include "View/nxuicolors.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace {

// The texts are looked up under the "NxMeasurement" translation context, not under this class. A
// text without an entry there comes back untranslated.
QString inrushValuesTr(const char* text)
{
    return QCoreApplication::translate("NxMeasurement", text);
}

} // namespace

NxDispInrushValues::NxDispInrushValues(NxDispInrushCurves* screen) : QWidget(nullptr), m_screen(screen)
{
    setFixedSize(800, 52);
    buildUI();
    // Needs the label created by buildUI. The value columns stay blank until updateComponents
    // runs.
    setTriggerDateTime(m_screen->context()->triggerTime());
}

void NxDispInrushValues::buildUI()
{
    QFont font = QApplication::font();
    font.setWeight(QFont::Bold);
    font.setPointSize(17);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addSpacing(5);
    m_trigger = new NxWidget::NxTimeLabel();
    m_trigger->setFixedWidth(140);
    layout->addWidget(m_trigger);
    layout->addStretch(1);
    auto* titles = new QVBoxLayout();
    m_upper = new NxWidget::NxFitLabel(this);
    m_lower = new NxWidget::NxFitLabel(this);
    m_upper->setFont(font);
    m_lower->setFont(font);
    titles->addWidget(m_upper);
    titles->addWidget(m_lower);
    layout->addLayout(titles);
    const QColor background = Nx::NxLocator<NxUiColors>::get().getDispBackground();
    // Four columns exist whatever the filter is; updateComponents shows the first ones and hides
    // the rest.
    for (int k = 0; k < 4; ++k) {
        layout->addStretch(1);
        m_tags[k] = new NxWidget::NxChannelIndicator(NxWidget::CHANNEL_INDICATOR_NORMAL, QString(), background, this);
        NxWidget::keepPlaceWhenHidden(m_tags[k]);
        layout->addWidget(m_tags[k]);
        layout->addStretch(1);
        m_values[k] = new NxMeasureLabel(QStringLiteral("----"), true, this);
        m_values[k]->setText(QString());
        m_values[k]->setFont(font);
        m_values[k]->setFixedWidth(120);
        m_values[k]->setFocusPolicy(Qt::NoFocus);
        NxWidget::keepPlaceWhenHidden(m_values[k]);
        layout->addWidget(m_values[k]);
    }
    layout->addStretch(1);
}

void NxDispInrushValues::updateComponents()
{
    enum { V1 = 0, A1 = 1, V2 = 2, A2 = 3, V3 = 4, A3 = 5, VN = 6, AN = 7 };
    NxCtx::NxContextInrush* context = m_screen->context();
    QVector<double> values;
    context->significantValues(values);
    const int trigger = context->triggerChannel();
    const bool rms = m_screen->graphicMode() == NxCtx::NxContextInrush::RMS_MODE;
    const int f = m_screen->filterMode();
    const int d = m_screen->distribution();

    static const char* const texts[4] = {"1", "2", "3", "N"};
    // The tags are shared by all filters, so the last one may have left "V", "A" or "N" and a
    // saturated tag behind. The reset has to come before the colouring, which changes a text only
    // where it differs from the default.
    for (int k = 0; k < 4; ++k) {
        m_tags[k]->setSaturated(false);
        m_tags[k]->setText(QString::fromLatin1(texts[k]));
    }
    QString upper;
    QString lower;
    QStringList units;
    auto colour = [this](int k, int slot) {
        m_tags[k]->setColor(NxConf::paletteColor(m_screen->color(static_cast<unsigned char>(slot))));
    };
    auto markTrigger = [this, trigger]() {
        // Channels 1 to 4 map to tags 0 to 3, so trigger 3 saturates the third tag. A channel
        // outside that range marks nothing.
        if (trigger >= 1 && trigger <= 4)
            m_tags[trigger - 1]->setSaturated(true);
    };
    // Sets up a voltage and current pair in the first two columns. Only the voltage tag can be
    // saturated, when the trigger channel equals triggerOfTag; passing 0 turns the marking off, as
    // the neutral view does.
    auto line = [&](int voltage, int current, QString voltageText, int triggerOfTag) {
        colour(0, voltage);
        colour(1, current);
        m_tags[0]->setText(voltageText);
        m_tags[1]->setText(QStringLiteral("A"));
        if (triggerOfTag != 0 && trigger == triggerOfTag)
            m_tags[0]->setSaturated(true);
    };
    if (colourInrushGroupTags(m_screen, m_tags)) {
        // colourInrushGroupTags has already coloured the tags at this point. Only the current
        // groups show the trigger; 2V and 3V leave every tag unsaturated.
        if (f == Nx::FILTER_2A || f == Nx::FILTER_3A || f == Nx::FILTER_4A)
            markTrigger();
    } else {
        switch (f) {
        case Nx::FILTER_4V:
        case Nx::FILTER_3U:
            colour(0, V1), colour(1, V2), colour(2, V3), colour(3, VN);
            break;
        case Nx::FILTER_L2:
            line(V2, A2, QStringLiteral("V"), 2);
            break;
        case Nx::FILTER_L3:
            line(V3, A3, QStringLiteral("V"), 3);
            break;
        case Nx::FILTER_N:
            line(VN, AN, QStringLiteral("V"), 0);
            break;
        case Nx::FILTER_HZ:
            colour(0, AN);
            break;
        default:
            // Also serves the single-voltage filter and L1. On a distribution without a neutral
            // the voltage tag reads "U" instead of "V".
            line(V1, A1,
                 NxConf::NxConfHookUp::neutral(NxConf::NxDistributionSystem(NxConf::DistributionSystem(d)))
                     ? QStringLiteral("V")
                     : QStringLiteral("U"),
                 1);
            break;
        }
    }

    int shown = 2;
    const QString V = QStringLiteral("V");
    const QString A = QStringLiteral("A");
    switch (f) {
    case Nx::FILTER_L1:
    case Nx::FILTER_L2:
    case Nx::FILTER_L3:
    case Nx::FILTER_N:
    case Nx::FILTER_ANY:
    case Nx::FILTER_U:
        // The single-voltage filter shares these titles and units but shows only the first column.
        shown = f == Nx::FILTER_U ? 1 : 2;
        units = QStringList{V, A};
        // The pair of titles depends on the mode: RMS over MAX for the half-cycle values, MAX over
        // PEAK for the waveform.
        upper = rms ? inrushValuesTr("RMS") : inrushValuesTr("MAX");
        lower = rms ? inrushValuesTr("MAX") : inrushValuesTr("PEAK");
        break;
    case Nx::FILTER_2A:
        units = QStringList{A, A};
        upper = rms ? inrushValuesTr("ARMS") : inrushValuesTr("AMAX");
        lower = rms ? inrushValuesTr("MAX") : inrushValuesTr("PEAK");
        break;
    case Nx::FILTER_2V:
        units = QStringList{V, V};
        upper = rms ? inrushValuesTr("VRMS") : inrushValuesTr("VMAX");
        lower = rms ? inrushValuesTr("MAX") : inrushValuesTr("PEAK");
        break;
    case Nx::FILTER_3A:
        shown = 3;
        units = QStringList{A, A, A};
        if (rms)
            upper = inrushValuesTr("ARMS"), lower = inrushValuesTr("MAX");
        break;
    case Nx::FILTER_3V:
        shown = 3;
        units = QStringList{V, V, V};
        upper = rms ? inrushValuesTr("VRMS") : inrushValuesTr("PEAK");
        lower = rms ? inrushValuesTr("MAX") : inrushValuesTr("PEAK");
        break;
    case Nx::FILTER_3U:
        shown = 3;
        units = QStringList{V, V, V};
        upper = rms ? inrushValuesTr("URMS") : inrushValuesTr("UMAX");
        lower = rms ? inrushValuesTr("MAX") : inrushValuesTr("PEAK");
        break;
    case Nx::FILTER_4A:
        shown = 4;
        units = QStringList{A, A, A, A};
        upper = inrushValuesTr("AMAX"), lower = inrushValuesTr("PEAK");
        break;
    case Nx::FILTER_4V:
        shown = 4;
        units = QStringList{V, V, V, V};
        upper = inrushValuesTr("VMAX"), lower = inrushValuesTr("PEAK");
        break;
    case Nx::FILTER_HZ:
        // The frequency view uses no columns; its three numbers are written into the upper title
        // further down.
        shown = 0;
        break;
    default:
        units = QStringList{V, A};
        upper = inrushValuesTr("MAX"), lower = inrushValuesTr("PEAK");
        break;
    }
    for (int k = 0; k < 4; ++k) {
        m_tags[k]->setVisible(k < shown);
        m_values[k]->setVisible(k < shown);
    }

    if (f == Nx::FILTER_HZ) {
        const QString hz = inrushValuesTr("Hz");
        // The values are consumed in the order minimum, average, maximum, and fewer than three
        // give dashes for all of them. Four significant digits are kept, so 49.987 reads 49.99 and
        // 50.0 reads 50.
        if (values.size() >= 3) {
            auto number = [](double v) { return QString::number(v, 'g', 4); };
            upper = QStringLiteral("     MIN  %1 ").arg(number(values.takeFirst())) + hz;
            upper += QStringLiteral("     AVG  %1 ").arg(number(values.takeFirst())) + hz;
            upper += QStringLiteral("     MAX  %1 ").arg(number(values.takeFirst())) + hz;
        } else {
            upper = QStringLiteral("     MIN  ----          AVG  ----          MAX  ----");
        }
        lower.clear();
    }
    // The long frequency title needs 580 pixels and the lower line's place. Both branches set
    // width and visibility, because the labels are reused and would otherwise keep the previous
    // filter's layout.
    if (f == Nx::FILTER_HZ && rms) {
        m_upper->setFixedWidth(580);
        m_lower->hide();
    } else {
        m_upper->setFixedWidth(80);
        m_lower->show();
    }
    m_upper->setText(upper);
    m_lower->setText(lower);
    // The loop stops at the shortest of values, units and the four columns. The frequency view has
    // no units, so nothing is written for it. With the single-voltage filter a second value, if
    // the context gives one, goes to a column that has been hidden.
    for (int i = 0; i < values.size() && i < units.size() && i < 4; ++i) {
        m_values[i]->value.setValue(float(values[i]), false, true, units[i], NxTools::NxValue::PREFIX_MILLI);
        m_values[i]->show4digits(nullptr, nullptr);
    }
}

// Takes nanoseconds since the epoch in UTC, or NO_TIME, which shows dashes.
void NxDispInrushValues::setTriggerDateTime(unsigned long long nanoseconds)
{
    if (nanoseconds == NxCtx::NxContextInrush::NO_TIME) {
        m_trigger->setTime(QStringLiteral("      ----      "));
        return;
    }
    // The integer division drops what is below a millisecond: 1500999999 ns becomes 1500 ms. The
    // quotient of any 64-bit input fits the signed type.
    QDateTime time = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(nanoseconds / 1000000ULL), Qt::UTC);
    NxCamp::NxCampaign* campaign = m_screen->context()->getCampaign(-1);
    // The campaign's time zone and daylight saving setting give the local time. Without a campaign
    // the time stays in UTC.
    if (campaign != nullptr)
        time = NxTools::NxDateTimeZone(campaign->timeZone(), campaign->daylightSavingTime()).utcToLocal(time);
    QString text;
    {
        // The block ends the life of the configuration handle before the label is touched. Only
        // the time of day is formatted; the date is dropped.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        text = configuration->dateTime(false)->getFullTimeString(time.time());
    }
    m_trigger->setTime(text);
}

void NxDispInrushValues::updateAppColors()
{
    NxUiColors const& c = Nx::NxLocator<NxUiColors>::get();
    // The placeholders are, in order, background, text, error and disabled colour. The Error
    // selectors match a dynamic property on the labels.
    setStyleSheet(
        QStringLiteral("QFrame {background-color: %1; color: %2;}QLabel[Error=false] {background-color: %1; "
                       "color: %2;}QLabel[Error=true] {background-color: %1; color: %3;}QLabel:disabled "
                       "{background-color: %1; color: %4;}")
            .arg(c.getDispBackground().name(), c.getDispText().name(), c.getError().name(), c.getDisabled().name()));
    // Any size but 0 refreshes the contents, including the -1 of an invalid capture.
    if (m_screen->context()->measuresSize() != 0) {
        updateComponents();
        m_trigger->updateAppColors();
    }
}

} // namespace NxDisp
} // namespace NxView
