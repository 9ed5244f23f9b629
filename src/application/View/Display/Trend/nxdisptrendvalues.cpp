/*
 * Fills the band over the trend plot with the cursor times and the measure's name. The labels are
 * built first, since both cursor setters and updateComponents write into them. A cursor time
 * passes through cursorToString, which needs the campaign selected in the screen's context for its
 * start and time zone. Nothing here watches that context, so updateComponents has to run again
 * after the measure or the graphic mode changes.
 */
#include "View/Display/Trend/nxdisptrendvalues.h"

#include "Campaign/nxcampaign.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfrtvalues.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Recording/nxcontexttrend.h"
#include "View/Display/Recording/Trend/nxdisptrendrecordcurve.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Widget/nxtimelabel.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>

namespace NxView {
namespace NxDisp {

// The screen must already have its context, because building the labels and both cursor calls read
// it.
NxDispTrendValues::NxDispTrendValues(NxDispTrendRecordCurve* screen) : QWidget(nullptr), m_screen(screen)
{
    setFixedSize(800, 60);
    buildUI();
    setLeftCursor(m_screen->context()->leftTimeValue());
    setRightCursor(m_screen->context()->rightTimeValue());
}

void NxDispTrendValues::buildUI()
{
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_left = new NxWidget::NxTimeLabel();
    m_right = new NxWidget::NxTimeLabel();
    m_measure = new QLabel(QString(), this);
    QFont font = QApplication::font();
    font.setWeight(75);
    font.setPointSize(17);
    m_measure->setFont(font);
    for (QWidget* w : {static_cast<QWidget*>(m_left), static_cast<QWidget*>(m_right), static_cast<QWidget*>(m_measure)})
        NxWidget::keepPlaceWhenHidden(w);
    layout->addSpacing(20);
    layout->addWidget(m_left);
    // The stretches on both sides of the name share the spare width; addWidget also makes this
    // widget the parent of the labels created without one.
    layout->addStretch();
    layout->addWidget(m_measure);
    layout->addStretch();
    layout->addWidget(m_right);
    layout->addSpacing(20);
    m_right->hide();
    updateComponents();
}

void NxDispTrendValues::setLeftCursor(unsigned long long t)
{
    m_left->setTime(cursorToString(t));
}

void NxDispTrendValues::setRightCursor(unsigned long long t)
{
    m_right->setTime(cursorToString(t));
}

QString NxDispTrendValues::cursorToString(unsigned long long t) const
{
    QString result = QStringLiteral("––/––/–– ––:––:––.–");
    if (t == NxCtx::NxContextTrend::NO_TIME)
        return result;
    NxCtx::NxContextTrend* context = m_screen->context();
    QList<int>& list = context->recordList();
    const int position = context->selectedRecord();
    // A selected position past the end of the list asks for campaign -1; a null result keeps the
    // dashes.
    NxCamp::NxCampaign* campaign = context->getCampaign(position < list.size() ? list.at(position) : -1);
    if (campaign == nullptr)
        return result;
    // Nanoseconds become milliseconds by cutting, not rounding: 1999999 ns gives 1 ms.
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(t / 1000000ULL), Qt::UTC);
    QString startText;
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->dateTime(false)->getStartStopDateTimeString(
            campaign->start(), time, campaign->timeZone(), campaign->daylightSavingTime(), true, startText, result);
    }
    // Tenths of a second: two millisecond digits go, an am/pm marker after them stays.
    const int blank = result.lastIndexOf(QLatin1Char(' '));
    const int point = result.lastIndexOf(QLatin1Char('.'));
    // A text ending in 12.345 is chopped to 12.3. In 12.345 PM the blank lies after the point, so
    // the two characters before the blank go and 12.3 PM remains.
    if (blank > point && point >= 0)
        result.remove(blank - 2, 2);
    else
        result.chop(2);
    return result;
}

void NxDispTrendValues::updateComponents()
{
    NxCtx::NxContextTrend* context = m_screen->context();
    const NxCamp::NxMeasureStruct measure = context->measure();
    QString name = measure.name;
    // The suffix must be added before the translation lookup, so that a name W is looked up as Wh.
    if (context->graphicMode() == 3)
        name += QStringLiteral("h");
    const int q = measure.type.value();
    QString text = tr(name.toUtf8().constData());
    if (q == 44) {
        int symbol = 0;
        {
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            symbol = configuration->rtValues(false)->powerFactorSymbol().value();
        }
        // Other symbol values keep the translated measure name.
        if (symbol == 1)
            text = tr("cos phi");
        else if (symbol == 2)
            text = tr("DPF");
    } else if (q == 45) {
        text = measure.type.toEnhancedText();
    }
    m_measure->setText(text);
    m_right->setVisible(context->graphicMode() == 3);
}

void NxDispTrendValues::updateAppColors()
{
    NxUiColors const& c = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(
        QStringLiteral("background-color: %1; color: %2;").arg(c.getDispBackground().name(), c.getDispText().name()));
    m_left->updateAppColors();
    m_right->updateAppColors();
}

} // namespace NxDisp
} // namespace NxView
