#include "View/Display/Transient/Widget/nxdisptransientcursorvalues.h"

#include "Campaign/Transient/nxcampaigntransient.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Recording/Transient/nxdisptransientrecordcurvebase.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxmeasurelabel.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace NxView {
namespace NxDisp {

namespace {

bool transientCursorGroup(int f)
{
    return f == Nx::FILTER_2A || f == Nx::FILTER_3A || f == Nx::FILTER_4A || f == Nx::FILTER_2V || f == Nx::FILTER_3V ||
           f == Nx::FILTER_4V;
}

bool transientCursorEarth(int f)
{
    return f == Nx::FILTER_V1E || f == Nx::FILTER_V2E || f == Nx::FILTER_V3E || f == Nx::FILTER_VNE;
}

bool transientCursorCurrent(int c)
{
    return c == NxContainer::A1 || c == NxContainer::A2 || c == NxContainer::A3 || c == NxContainer::AN;
}

} // namespace

NxDispTransientCursorValues::NxDispTransientCursorValues(NxDispTransientRecordCurveBase* screen)
    : NxDispCursorValues(false), m_screen(screen), m_logger(NX_LOGGER("NxDispTransientCursorValues"))
{
    handTouchesTo(m_screen->getContext()->contextMgr()->keyboard());
    buildUI();
}

void NxDispTransientCursorValues::buildUI()
{
    auto* layout = new QHBoxLayout(m_valuesArea);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    QFont bold = QApplication::font();
    bold.setWeight(QFont::Bold);
    bold.setPointSize(9);
    QFont normal = QApplication::font();
    normal.setWeight(QFont::Normal);
    normal.setPointSize(9);
    m_time = new NxMeasureLabel(QStringLiteral("----"), true, m_valuesArea);
    m_time->setFocusPolicy(Qt::NoFocus);
    m_time->setFont(bold);
    m_time->setFixedHeight(32);
    // Wide enough for the sign field, five digits and the unit: a time cut at its left would
    // lose its sign, or show a plus as a minus.
    const QFontMetrics metrics(bold);
    int widest = 64;
    for (const char* text : {"+ 88888 \u00b5s", "- 88888 \u00b5s", "+ 888.8 ms", "- 888.8 ms"})
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromUtf8(text)) + 4);
    m_time->setFixedWidth(widest);
    m_time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_time);
    layout->addStretch(5);
    const QColor background = Nx::NxLocator<NxUiColors>::get().getDispBackground();
    for (int k = 0; k < 4; ++k) {
        m_tags[k] = new NxWidget::NxChannelIndicator(NxWidget::CHANNEL_INDICATOR_SMALL, QStringLiteral(" "), background,
                                                     m_valuesArea);
        NxWidget::keepPlaceWhenHidden(m_tags[k]);
        layout->addWidget(m_tags[k]);
        m_boxes[k] = new QVBoxLayout();
        m_boxes[k]->setSpacing(0);
        m_boxes[k]->setContentsMargins(0, 0, 0, 0);
        for (NxMeasureLabel** label : {&m_top[k], &m_middle[k], &m_bottom[k]}) {
            *label = new NxMeasureLabel(QStringLiteral("----"), true, m_valuesArea);
            (*label)->setFont(normal);
            (*label)->setFixedWidth(64);
            (*label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            NxWidget::keepPlaceWhenHidden(*label);
            m_boxes[k]->addWidget(*label);
        }
        layout->addLayout(m_boxes[k]);
        layout->addStretch(5);
    }
    updateComponents();
}

void NxDispTransientCursorValues::updateComponents()
{
    NxCtx::NxContextTransient* context = m_screen->getContext();
    const int f = m_screen->filterMode();
    const int d = m_screen->distributionSystem().value();
    const bool tube = context->tubeSelected();
    NxCamp::NxTransientCaptureParamsStruct* capture = context->getCampaignCaptureParam(-1);
    const int c = capture != nullptr ? capture->triggerChannel : 255;
    bool column[4] = {};
    bool envelope = false;
    if (transientCursorGroup(f)) {
        if (!tube) {
            column[0] = true;
            column[1] = d != NxConf::DISTRIBUTION_1P_3W;
            column[2] =
                d == NxConf::DISTRIBUTION_3P_3W || d == NxConf::DISTRIBUTION_3P_4W || d == NxConf::DISTRIBUTION_3P_5W;
            column[3] = d == NxConf::DISTRIBUTION_1P_3W || d == NxConf::DISTRIBUTION_SPLIT_4W ||
                        d == NxConf::DISTRIBUTION_3P_5W;
        } else if (c == NxContainer::V1 || c == NxContainer::A1) {
            column[0] = true;
        } else if (c == NxContainer::V2 || c == NxContainer::A2) {
            column[1] = true;
        } else if (c == NxContainer::V3 || c == NxContainer::A3) {
            column[2] = true;
        } else if (c == NxContainer::VN || c == NxContainer::AN) {
            column[3] = true;
        }
    } else if (f == Nx::FILTER_U || f == Nx::FILTER_3U) {
        if (!tube) {
            column[0] = true;
            column[1] = column[2] = d != NxConf::DISTRIBUTION_SPLIT_3W && d != NxConf::DISTRIBUTION_SPLIT_4W;
        } else {
            column[0] = c == NxContainer::U1;
            column[1] = c == NxContainer::U2;
            column[2] = c == NxContainer::U3;
        }
    } else if (transientCursorEarth(f)) {
        column[0] = true;
    } else if (!tube) {
        column[0] = column[1] = true;
        envelope = true;
    } else if (transientCursorCurrent(c)) {
        column[1] = true;
    } else {
        column[0] = true;
    }
    for (int k = 0; k < 4; ++k) {
        m_tags[k]->setVisible(column[k]);
        m_middle[k]->setVisible(column[k]);
        m_top[k]->setVisible(envelope && k < 2);
        m_bottom[k]->setVisible(envelope && k < 2);
    }

    enum { V1 = 0, A1 = 1, V2 = 2, A2 = 3, V3 = 4, A3 = 5, VN = 6, AN = 7 };
    auto colour = [this](int k, int slot) { m_tags[k]->setColor(NxConf::paletteColor(m_screen->color(uchar(slot)))); };
    const bool amps = f == Nx::FILTER_2A || f == Nx::FILTER_3A || f == Nx::FILTER_4A;
    if (amps) {
        colour(0, A1), colour(1, A2), colour(2, A3), colour(3, AN);
    } else if (transientCursorGroup(f) || f == Nx::FILTER_U || f == Nx::FILTER_3U) {
        colour(0, V1), colour(1, V2), colour(2, V3), colour(3, VN);
    } else if (f == Nx::FILTER_L1) {
        colour(0, V1), colour(1, A1);
    } else if (f == Nx::FILTER_L2) {
        colour(0, V2), colour(1, A2);
    } else if (f == Nx::FILTER_L3) {
        colour(0, V3), colour(1, A3);
    } else if (transientCursorEarth(f)) {
        colour(0, 2 * (f - Nx::FILTER_V1E));
    } else {
        colour(0, VN), colour(1, AN);
    }
    if (transientCursorGroup(f) || f == Nx::FILTER_U || f == Nx::FILTER_3U) {
        static const char* const texts[4] = {"1", "2", "3", "N"};
        for (int k = 0; k < 4; ++k)
            m_tags[k]->setText(QString::fromLatin1(texts[k]));
    } else {
        m_tags[0]->setText(QStringLiteral("V"));
        m_tags[1]->setText(QStringLiteral("A"));
    }
}

void NxDispTransientCursorValues::updateValues()
{
    NxCtx::NxContextTransient* context = m_screen->getContext();
    const unsigned int column = static_cast<unsigned int>(getCursorPosition());
    const QVector<double> values = m_screen->getCursorValue(column);
    const double t = context->getTimeReferenceTrigger();
    if (context->subMode() == NxCtx::TRANSIENT_RECORD_CURVE_SURGE)
        m_time->value.setValue(float(t * 1e6), true, false, QStringLiteral("µs"), NxTools::NxValue::PREFIX_NONE);
    else
        m_time->value.setValue(float(t * 1000.0), true, false, QStringLiteral("ms"), NxTools::NxValue::PREFIX_NONE);

    const int f = m_screen->filterMode();
    auto set = [](NxMeasureLabel* label, double v, QString const& unit) {
        label->value.setValue(float(v), true, true, unit, NxTools::NxValue::PREFIX_NONE);
    };
    const QString V = QStringLiteral("V");
    const QString A = QStringLiteral("A");
    if (f == Nx::FILTER_U || f == Nx::FILTER_3U) {
        if (!values.isEmpty())
            set(m_middle[0], values[0], V);
        if (values.size() == 3) {
            set(m_middle[1], values[1], V);
            set(m_middle[2], values[2], V);
        }
    } else if (transientCursorGroup(f)) {
        const QString unit = f == Nx::FILTER_2A || f == Nx::FILTER_3A || f == Nx::FILTER_4A ? A : V;
        int i = 0;
        for (int k = 0; k < 4 && i < values.size(); ++k) {
            if (m_middle[k]->isHidden())
                continue;
            set(m_middle[k], values[i++], unit);
        }
    } else if (transientCursorEarth(f)) {
        if (!values.isEmpty())
            set(m_middle[0], values[0], V);
    } else if (f == Nx::FILTER_L1 || f == Nx::FILTER_L2 || f == Nx::FILTER_L3 || f == Nx::FILTER_N) {
        if (!context->tubeSelected()) {
            NxMeasureLabel* order[6] = {m_middle[0], m_bottom[0], m_top[0], m_middle[1], m_bottom[1], m_top[1]};
            for (int i = 0; i < values.size() && i < 6; ++i)
                set(order[i], values[i], i < 3 ? V : A);
        } else if (!values.isEmpty()) {
            NxCamp::NxTransientCaptureParamsStruct* capture = context->getCampaignCaptureParam(-1);
            const bool current = capture != nullptr && transientCursorCurrent(capture->triggerChannel);
            set(current ? m_middle[1] : m_middle[0], values[0], current ? A : V);
        }
    }
    for (int k = 0; k < 4; ++k) {
        m_top[k]->show4digits(nullptr, nullptr);
        m_middle[k]->show4digits(nullptr, nullptr);
        m_bottom[k]->show4digits(nullptr, nullptr);
    }
    m_time->show4digits(nullptr, nullptr);
}

} // namespace NxDisp
} // namespace NxView
