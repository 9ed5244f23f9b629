#include "View/Display/Trend/nxdisptrendcursorvalues.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfenergy.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Recording/Trend/nxdisptrendrecordcurve.h"
#include "View/Display/Trend/nxdisptrendcurveviewer.h"
#include "View/Display/Trend/nxtrendquantity.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxmeasurelabel.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QStackedWidget>

#include <algorithm>
#include <limits>

namespace NxView {
namespace NxDisp {

namespace {

QFont trendCursorFont(int weight)
{
    QFont font = QApplication::font();
    font.setWeight(weight);
    font.setPointSize(17);
    return font;
}

// The recorded point whose x is exactly the cursor; -1 for none.
int trendPointAt(NxCtx::NxTrendPlotData const& data, double x)
{
    for (int p = 0; p < data.size(); ++p) {
        if (!data[p].isEmpty() && !data[p][0].isEmpty() && data[p][0][0].x() == x)
            return p;
    }
    return -1;
}

void trendShowValue(NxDispTrendRecordCurve* screen, NxMeasureLabel* label, float v)
{
    NxCtx::NxContextTrend* context = screen->context();
    label->value.setValue(v, context->yAxisSign(), context->yAxisPrefix(), context->yAxisUnit(),
                          NxTools::NxValue::PREFIX_MILLI);
    screen->formatMeasure(context->measure().type, label);
}

QString trendTwoColours()
{
    NxUiColors const& c = Nx::NxLocator<NxUiColors>::get();
    return QStringLiteral("background-color: %1; color: %2;").arg(c.getDispBackground().name(), c.getDispText().name());
}

} // namespace

NxDispTrendCursorValuesChannel::NxDispTrendCursorValuesChannel(NxDispTrendRecordCurve* screen)
    : QWidget(nullptr), m_screen(screen)
{
    setFixedHeight(45);
    buildUI();
    setCursor(m_screen->context()->cursor()->position());
}

void NxDispTrendCursorValuesChannel::buildUI()
{
    const QFont font = trendCursorFont(75);
    m_layout = new QHBoxLayout(this);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    const QColor background = Nx::NxLocator<NxUiColors>::get().getDispBackground();
    m_layout->addStretch();
    for (int i = 0; i < 4; ++i) {
        m_indicators[i] =
            new NxWidget::NxChannelIndicator(NxWidget::CHANNEL_INDICATOR_NORMAL, QStringLiteral(" "), background, this);
        m_labels[i] = new NxMeasureLabel(QStringLiteral("----"), true, this);
        m_labels[i]->setFont(font);
        m_labels[i]->setFixedWidth(130);
        NxWidget::keepPlaceWhenHidden(m_indicators[i]);
        NxWidget::keepPlaceWhenHidden(m_labels[i]);
        m_labels[i]->hide();
        auto* group = new QHBoxLayout();
        group->setSpacing(2);
        group->setContentsMargins(0, 0, 0, 0);
        group->addWidget(m_indicators[i]);
        group->addSpacing(10);
        group->addWidget(m_labels[i]);
        m_layout->addLayout(group);
        m_layout->addStretch();
        if (i < 3)
            m_layout->addStretch();
    }
    updateComponents();
}

void NxDispTrendCursorValuesChannel::setCursor(double x)
{
    m_cursorPosition = x;
    updateValues();
}

void NxDispTrendCursorValuesChannel::updateComponents()
{
    updateChannelColors();
    updateLabels();
    updateVisibility();
}

void NxDispTrendCursorValuesChannel::updateLabels()
{
    static const char* const texts[4] = {"1", "2", "3", "N"};
    for (int i = 0; i < 4; ++i)
        m_indicators[i]->setText(QString::fromLatin1(texts[i]));
}

void NxDispTrendCursorValuesChannel::updateChannelColors()
{
    const int q = m_screen->context()->measure().type.value();
    if (trendIsPower(q) || q < 2 || q > 51)
        return;
    const int first = trendIsCurrentFamily(q) ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        m_indicators[i]->setColor(NxConf::paletteColor(m_screen->color(first + 2 * i)));
}

void NxDispTrendCursorValuesChannel::updateVisibility()
{
    int shown = -1;
    switch (static_cast<int>(m_screen->filterMode())) {
    case Nx::FILTER_2L:
        shown = 2;
        break;
    case Nx::FILTER_3L:
        shown = 3;
        break;
    case Nx::FILTER_4L:
        shown = 4;
        break;
    default:
        return;
    }
    for (int i = 0; i < 4; ++i) {
        m_indicators[i]->setVisible(i < shown);
        m_labels[i]->setVisible(i < shown);
    }
}

void NxDispTrendCursorValuesChannel::updateAppColors()
{
    const QString sheet = trendTwoColours();
    setStyleSheet(sheet);
    for (NxMeasureLabel* l : m_labels)
        l->setStyleSheet(sheet);
}

void NxDispTrendCursorValuesChannel::updateValues()
{
    const NxCtx::NxTrendPlotData data = *m_screen->context()->plotData();
    const int p = trendPointAt(data, m_cursorPosition);
    if (p < 0)
        return;
    for (int k = 0; k < std::min(4, int(data[p].size())); ++k) {
        if (data[p][k].isEmpty())
            continue;
        // The phases' sum held in the neutral's place is no value of the neutral.
        const bool sum = k == 3 && !m_screen->context()->hasNeutralValue();
        trendShowValue(m_screen, m_labels[k], sum ? std::numeric_limits<float>::quiet_NaN() : float(data[p][k][PLOT_MEAN].y()));
    }
}

NxDispTrendCursorValuesRmsMinMax::NxDispTrendCursorValuesRmsMinMax(NxDispTrendRecordCurve* screen)
    : QWidget(nullptr), m_screen(screen)
{
    setFixedHeight(45);
    buildUI();
    setCursor(m_screen->context()->cursor()->position());
}

void NxDispTrendCursorValuesRmsMinMax::buildUI()
{
    m_layout = new QHBoxLayout(this);
    m_layout->setSpacing(30);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addStretch();
    for (int i = 0; i < 3; ++i) {
        m_labels[i] = new NxMeasureLabel(QStringLiteral("----"), true, this);
        m_labels[i]->setFont(trendCursorFont(i == 1 ? 75 : 50));
        m_labels[i]->setFixedWidth(130);
        NxWidget::keepPlaceWhenHidden(m_labels[i]);
        m_layout->addWidget(m_labels[i]);
        if (i < 2) {
            auto* sign = new QLabel(QStringLiteral("≤"), this);
            sign->setFont(trendCursorFont(50));
            m_layout->addWidget(sign);
        }
    }
    m_layout->addStretch();
    updateComponents();
}

void NxDispTrendCursorValuesRmsMinMax::setCursor(double x)
{
    m_cursorPosition = x;
    updateValues();
}

void NxDispTrendCursorValuesRmsMinMax::updateAppColors()
{
    NxUiColors const& c = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("QFrame {background-color: %1; color: %2;}QLabel[Error=false] {background-color: %1; "
                                 "color: %2;}QLabel[Error=true] {background-color: %1; color: %3;}")
                      .arg(c.getDispBackground().name(), c.getDispText().name(), c.getError().name()));
}

void NxDispTrendCursorValuesRmsMinMax::updateValues()
{
    const NxCtx::NxTrendPlotData data = *m_screen->context()->plotData();
    const int p = trendPointAt(data, m_cursorPosition);
    // Without a recorded point at the cursor there is nothing to show, not a zero.
    const float none = p < 0 ? std::numeric_limits<float>::quiet_NaN() : 0.0f;
    float values[3] = {none, none, none};
    const int f = m_screen->filterMode();
    if (p >= 0 && f >= Nx::FILTER_L1 && f <= Nx::FILTER_N &&
        (f != Nx::FILTER_N || m_screen->context()->hasNeutralValue())) {
        const int line = f - Nx::FILTER_L1;
        if (line < data[p].size() && data[p][line].size() > PLOT_MAX) {
            values[0] = float(data[p][line][PLOT_MIN].y());
            values[1] = float(data[p][line][PLOT_MEAN].y());
            values[2] = float(data[p][line][PLOT_MAX].y());
        }
    }
    for (int i = 0; i < 3; ++i)
        trendShowValue(m_screen, m_labels[i], values[i]);
}

NxDispTrendCursorValuesSingle::NxDispTrendCursorValuesSingle(NxDispTrendRecordCurve* screen)
    : QWidget(nullptr), m_screen(screen)
{
    setFixedHeight(45);
    buildUI();
    setCursor(m_screen->context()->cursor()->position());
}

void NxDispTrendCursorValuesSingle::buildUI()
{
    m_layout = new QHBoxLayout(this);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addStretch();
    m_label = new NxMeasureLabel(QStringLiteral("----"), true, this);
    m_label->setFont(trendCursorFont(75));
    m_label->setMinimumWidth(130);
    NxWidget::keepPlaceWhenHidden(m_label);
    m_layout->addWidget(m_label);
    m_layout->addStretch();
    updateComponents();
}

void NxDispTrendCursorValuesSingle::setCursor(double x)
{
    m_cursorPosition = x;
    updateValues();
}

void NxDispTrendCursorValuesSingle::updateAppColors()
{
    const QString sheet = trendTwoColours();
    setStyleSheet(sheet);
    m_label->setStyleSheet(sheet);
}

void NxDispTrendCursorValuesSingle::updateValues()
{
    NxCtx::NxContextTrend* context = m_screen->context();
    if (context->graphicMode() == 3) {
        m_label->value.setValue(float(context->energyValue()), false, context->yAxisPrefix(),
                                NxConf::NxConfEnergy::unitToString(context->energyUnit()),
                                NxTools::NxValue::PREFIX_MILLI);
        m_screen->formatMeasure(context->measure().type, m_label);
        return;
    }
    const NxCtx::NxTrendPlotData data = *context->plotData();
    const int p = trendPointAt(data, m_cursorPosition);
    float v = p < 0 ? std::numeric_limits<float>::quiet_NaN() : 0.0f;
    if (p >= 0) {
        int line = 0;
        switch (static_cast<int>(m_screen->filterMode())) {
        case Nx::FILTER_L2:
            line = 1;
            break;
        case Nx::FILTER_L3:
            line = 2;
            break;
        case Nx::FILTER_N:
            // The phases' sum held in the neutral's place is no value of the neutral.
            line = context->hasNeutralValue() ? 3 : -1;
            break;
        case Nx::FILTER_SUM:
            line = 3;
            break;
        default:
            break;
        }
        if (line < 0)
            v = std::numeric_limits<float>::quiet_NaN();
        else if (line < data[p].size() && !data[p][line].isEmpty())
            v = float(data[p][line][PLOT_MEAN].y());
    }
    trendShowValue(m_screen, m_label, v);
}

NxDispTrendCursorValues::NxDispTrendCursorValues(NxDispTrendRecordCurve* screen)
    : NxDispCursorValues(false), m_screen(screen)
{
    buildUI();
    handTouchesTo(m_screen->context()->contextMgr()->keyboard());
    setCursorPosition(m_screen->context()->cursor()->position());
}

void NxDispTrendCursorValues::buildUI()
{
    m_channel = new NxDispTrendCursorValuesChannel(m_screen);
    m_rmsMinMax = new NxDispTrendCursorValuesRmsMinMax(m_screen);
    m_single = new NxDispTrendCursorValuesSingle(m_screen);
    m_stack = new QStackedWidget(m_valuesArea);
    m_stack->addWidget(m_channel);
    m_stack->addWidget(m_rmsMinMax);
    m_stack->addWidget(m_single);
    auto* layout = new QHBoxLayout(m_valuesArea);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(m_stack);
    layout->addStretch();
    updateComponents();
}

int NxDispTrendCursorValues::currentPage() const
{
    return m_stack->currentIndex();
}

void NxDispTrendCursorValues::updateComponents()
{
    const int q = m_screen->context()->measure().type.value();
    const int f = m_screen->filterMode();
    const bool lines = f == Nx::FILTER_2L || f == Nx::FILTER_3L || f == Nx::FILTER_4L;
    if (lines)
        m_stack->setCurrentIndex(0);
    else
        m_stack->setCurrentIndex(trendIsRmsWithEnvelope(q) ? 1 : 2);
    updateChannelColors();
    updateLabels();
    updateVisibility();
}

void NxDispTrendCursorValues::updateChannelColors()
{
    m_channel->updateChannelColors();
    m_rmsMinMax->updateChannelColors();
    m_single->updateChannelColors();
}

void NxDispTrendCursorValues::updateLabels()
{
    m_channel->updateLabels();
    m_rmsMinMax->updateLabels();
    m_single->updateLabels();
}

void NxDispTrendCursorValues::updateVisibility()
{
    m_channel->updateVisibility();
    m_rmsMinMax->updateVisibility();
    m_single->updateVisibility();
}

void NxDispTrendCursorValues::updateAppColors()
{
    m_channel->updateAppColors();
    m_rmsMinMax->updateAppColors();
    m_single->updateAppColors();
}

void NxDispTrendCursorValues::updateValues()
{
    switch (m_stack->currentIndex()) {
    case 0:
        m_channel->updateValues();
        break;
    case 1:
        m_rmsMinMax->updateValues();
        break;
    default:
        m_single->updateValues();
        break;
    }
}

void NxDispTrendCursorValues::setCursorPosition(double x)
{
    m_cursorPosition = x;
    m_channel->setCursor(x);
    m_rmsMinMax->setCursor(x);
    m_single->setCursor(x);
}

} // namespace NxDisp
} // namespace NxView
