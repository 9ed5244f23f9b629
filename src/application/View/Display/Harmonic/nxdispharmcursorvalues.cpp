#include "View/Display/Harmonic/nxdispharmcursorvalues.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Harmonic/nxcontharmonic.h"
#include "Context/Configuration/nxcursorset.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "View/Display/Harmonic/nxdispharmcursmeasgroup.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Widget/nxtextfit.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace NxView {
namespace NxDisp {

namespace {

using NxContainer::ChannelIndex;

// Layout order of the groups.
const ChannelIndex tc_c_harmCursorGroupOrder[] = {NxContainer::V1, NxContainer::A1, NxContainer::U1, NxContainer::V2,
                                                  NxContainer::A2, NxContainer::U2, NxContainer::V3, NxContainer::A3,
                                                  NxContainer::U3, NxContainer::VN, NxContainer::AN};

} // namespace

NxDispHarmCursorValues::NxDispHarmCursorValues(NxCtx::NxContextHarmonic* context)
    : NxDispCursorValues(true), m_context(context)
{
    buildUI();
    if (NxKeyboard::NxKeyboardMgr* keyboard = context->contextMgr()->keyboard()) {
        connect(this, &NxDispCursorValues::tsKeyPressed, keyboard, &NxKeyboard::NxKeyboardMgr::managePressedKeyEvent);
        connect(this, &NxDispCursorValues::tsKeyReleased, keyboard, &NxKeyboard::NxKeyboardMgr::manageReleasedKeyEvent);
    }
    connect(context, &NxCtx::NxContextHarmonic::signalHarmonicButtonPushed, this,
            &NxDispCursorValues::slotButtonPushed);
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfColors* colors = configuration->colors(false);
        for (unsigned char slot = 0; slot < m_colors.size(); ++slot)
            m_colors[slot] = colors->color(NxConf::NxColorIndex(slot));
        NxWidget::followChannelColors(colors, this, [this](unsigned char* values) { slotChannelColors(values); });
    }
    setCursorPosition(context->cursorHarmonic()->position());
    updateAppColors();
}

NxDispHarmCursorValues::~NxDispHarmCursorValues() = default;

void NxDispHarmCursorValues::buildUI()
{
    QFont font = QApplication::font();
    font.setWeight(75);
    font.setPointSize(17);
    m_rankLabel = new QLabel(QStringLiteral("V-h001"));
    m_rankLabel->setFont(font);
    // As wide as the widest rank it can show ("A-ih050"), so that the groups beside it never
    // squeeze it into cutting its last digit.
    int widest = 90;
    for (const char* prefix : {"A-ih", "U-ih", "V-ih", "A-h", "U-h", "V-h"})
        widest = std::max(widest, NxWidget::widestAdvance(font, {QCoreApplication::translate("NxMeasurement", prefix) +
                                                                 QStringLiteral("000")}));
    m_rankLabel->setMinimumWidth(widest);
    NxWidget::keepPlaceWhenHidden(m_rankLabel);

    auto* layout = new QHBoxLayout(m_valuesArea);
    layout->setSpacing(5);
    layout->setContentsMargins(5, 0, 5, 0);
    layout->addWidget(m_rankLabel);
    for (ChannelIndex channel : tc_c_harmCursorGroupOrder) {
        m_groups[channel] = new NxWidget::NxDispHarmCursMeasGroup(channel);
        layout->addWidget(m_groups[channel]);
    }
    layout->addStretch();
    setMeasDisplayed(NxWidget::HARM_MEAS_V123);
}

NxWidget::NxDispHarmCursMeasGroup* NxDispHarmCursorValues::group(ChannelIndex channel) const
{
    return channel < NxContainer::CHANNEL_COUNT ? m_groups[channel] : nullptr;
}

uint16_t NxDispHarmCursorValues::currentPage() const
{
    return m_context->recordListPage()->current();
}

void NxDispHarmCursorValues::setMeasDisplayed(NxWidget::NxHarmMeasDisplayed shown)
{
    for (NxWidget::NxDispHarmCursMeasGroup* g : m_groups)
        g->hide();
    for (ChannelIndex channel : NxWidget::harmMeasDisplayedChannels(shown))
        m_groups[channel]->show();
}

void NxDispHarmCursorValues::updateComponents(NxCtx::NxHarmonicSubMode subMode, Nx::FilterMode mode,
                                              unsigned char* colors)
{
    m_subMode = subMode;
    setMeasDisplayed(NxWidget::harmMeasDisplayedFor(subMode, mode));
    updateLabels();
    for (NxWidget::NxDispHarmCursMeasGroup* g : m_groups)
        g->updateComponents(mode, colors);
}

void NxDispHarmCursorValues::setCursorPosition(double position)
{
    m_cursorPosition = position;
    const double rank = (currentPage() - 1) * double(NxCtx::NxContextHarmonic::RANKS_PER_PAGE) + position;
    m_rank = static_cast<int16_t>(std::trunc(rank));
    m_inter = (position - std::trunc(position)) > 0.4;
    updateLabels();
}

void NxDispHarmCursorValues::updateLabels()
{
    const char* prefix = nullptr;
    switch (m_subMode) {
    case NxCtx::HARMONIC_SUBMODE_A:
        prefix = m_inter ? "A-ih" : "A-h";
        break;
    case NxCtx::HARMONIC_SUBMODE_U:
        prefix = m_inter ? "U-ih" : "U-h";
        break;
    default:
        prefix = m_inter ? "V-ih" : "V-h";
        break;
    }
    m_rankLabel->setText(QCoreApplication::translate("NxMeasurement", prefix) +
                         QStringLiteral("%1").arg(int(m_rank), 3, 10, QLatin1Char('0')));
    for (NxWidget::NxDispHarmCursMeasGroup* g : m_groups) {
        g->setInterHarmonic(m_inter);
        g->updateChannelColors(m_colors.data());
    }
}

void NxDispHarmCursorValues::updateValues(NxContainer::NxContHarmonic* container, NxConf::NxHarmRatiosRef reference)
{
    const auto rank = static_cast<short>(
        std::trunc(m_cursorPosition + (currentPage() - 1) * double(NxCtx::NxContextHarmonic::RANKS_PER_PAGE)));
    for (NxWidget::NxDispHarmCursMeasGroup* g : m_groups)
        g->updateValues(container, reference, rank);
}

void NxDispHarmCursorValues::updateSignage(NxContainer::NxContSig* signal)
{
    for (NxWidget::NxDispHarmCursMeasGroup* g : m_groups)
        g->updateSignage(signal);
}

void NxDispHarmCursorValues::slotChannelColors(unsigned char* colors)
{
    std::copy(colors, colors + m_colors.size(), m_colors.begin());
    updateChannelColors(m_colors.data());
}

void NxDispHarmCursorValues::updateChannelColors(unsigned char* colors)
{
    for (NxWidget::NxDispHarmCursMeasGroup* g : m_groups)
        g->updateChannelColors(colors);
}

void NxDispHarmCursorValues::updateAppColors()
{
    NxDispCursorValues::updateAppColors();
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                      .arg(colors.getDispBackground().name(), colors.getDispText().name()));
}

} // namespace NxDisp
} // namespace NxView
