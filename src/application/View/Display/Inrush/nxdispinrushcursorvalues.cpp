/*
 * Builds and refreshes a strip with one time label and four columns, each made of a tag and three
 * stacked measure labels. updateComponents() chooses the visible labels, tag texts and colours
 * from the screen's filter and graphic mode, and updateValues() writes the numbers at the cursor.
 * Both switch on the same filter mode, so a filter added to one must be added to the other or
 * values and visible columns drift apart. The curves screen supplies all the data; the strip keeps
 * no copy of the samples.
 */
#include "View/Display/Inrush/nxdispinrushcursorvalues.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Inrush/nxinrushtags.h"
#include "View/Display/Recording/Inrush/nxdispinrushcurves.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxmeasurelabel.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace {

// The Error property of a label selects its text colour: normal text when false, the error colour
// when true. The four names are passed to one arg() call, which fills %1 to %4 in order.
QString inrushPaneStyle()
{
    NxUiColors const& c = Nx::NxLocator<NxUiColors>::get();
    return QStringLiteral("QFrame {background-color: %1; color: %2;}QLabel[Error=false] {background-color: %1; color: "
                          "%2;}QLabel[Error=true] {background-color: %1; color: %3;}QLabel:disabled "
                          "{background-color: %1; color: %4;}")
        .arg(c.getDispBackground().name(), c.getDispText().name(), c.getError().name(), c.getDisabled().name());
}

} // namespace

// The screen is dereferenced at once, so it must already have its context, and that context its
// manager. The strip stores the pointer without owning it.
NxDispInrushCursorValues::NxDispInrushCursorValues(NxDispInrushCurves* screen)
    : NxDispCursorValues(false), m_screen(screen)
{
    buildUI();
    handTouchesTo(m_screen->context()->contextMgr()->keyboard());
}

void NxDispInrushCursorValues::buildUI()
{
    auto* layout = new QHBoxLayout(m_valuesArea);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    QFont bold = QApplication::font();
    bold.setPointSize(9);
    bold.setWeight(QFont::Bold);
    QFont normal = QApplication::font();
    normal.setPointSize(9);
    normal.setWeight(QFont::Normal);
    m_time = new NxWidget::NxFitLabel(QStringLiteral("----"), m_valuesArea);
    m_time->setFont(bold);
    m_time->setFixedSize(64, 32);
    m_time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_time->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_time);
    layout->addStretch(5);
    const QColor background = Nx::NxLocator<NxUiColors>::get().getDispBackground();
    for (int k = 0; k < 4; ++k) {
        m_tags[k] = new NxWidget::NxChannelIndicator(NxWidget::CHANNEL_INDICATOR_SMALL, QStringLiteral(" "), background,
                                                     m_valuesArea);
        NxWidget::keepPlaceWhenHidden(m_tags[k]);
        layout->addWidget(m_tags[k]);
        auto* column = new QVBoxLayout();
        column->setSpacing(0);
        column->setContentsMargins(0, 0, 0, 0);
        // Walks over the addresses of the member pointers, so each new label lands in its array.
        // The list order is the order on screen: highest on top, value in the middle, lowest
        // below.
        for (NxMeasureLabel** label : {&m_highest[k], &m_values[k], &m_lowest[k]}) {
            *label = new NxMeasureLabel(QStringLiteral("----"), true, m_valuesArea);
            (*label)->setFont(normal);
            (*label)->setFixedWidth(64);
            (*label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            NxWidget::keepPlaceWhenHidden(*label);
            column->addWidget(*label);
        }
        layout->addLayout(column);
        layout->addStretch(5);
    }
}

void NxDispInrushCursorValues::updateComponents()
{
    // Slots passed to the screen's color(): voltages are even and currents odd, so phase 2 uses 2
    // and 3 and the neutral 6 and 7.
    enum { V1 = 0, A1 = 1, V2 = 2, A2 = 3, V3 = 4, A3 = 5, VN = 6, AN = 7 };
    const bool rms = m_screen->graphicMode() == NxCtx::NxContextInrush::RMS_MODE;
    const int f = m_screen->filterMode();
    // Bit k stands for column k: 0x7 shows columns 0 to 2, 0xF all four.
    int valueMask = 0x3;
    int envelopeMask = 0;
    switch (f) {
    case Nx::FILTER_2A:
    case Nx::FILTER_2V:
        valueMask = 0x3;
        break;
    case Nx::FILTER_3A:
    case Nx::FILTER_3V:
    case Nx::FILTER_3U:
        valueMask = 0x7;
        break;
    case Nx::FILTER_4A:
    case Nx::FILTER_4V:
        valueMask = 0xF;
        break;
    case Nx::FILTER_U:
    case Nx::FILTER_HZ:
        valueMask = 0x1;
        break;
    // Filters not listed above show a voltage and a current column. They alone get the highest and
    // lowest labels, and just outside RMS mode.
    default:
        valueMask = 0x3;
        envelopeMask = rms ? 0 : 0x3;
        break;
    }
    for (int k = 0; k < 4; ++k) {
        m_tags[k]->setVisible(valueMask & (1 << k));
        m_values[k]->setVisible(valueMask & (1 << k));
        m_highest[k]->setVisible(envelopeMask & (1 << k));
        m_lowest[k]->setVisible(envelopeMask & (1 << k));
    }
    static const char* const texts[4] = {"1", "2", "3", "N"};
    // Restores the plain texts first, because an earlier call may have left "V", "A" or "Hz" in
    // the first two tags.
    for (int k = 0; k < 4; ++k)
        m_tags[k]->setText(QString::fromLatin1(texts[k]));
    auto colour = [this](int k, int slot) {
        m_tags[k]->setColor(NxConf::paletteColor(m_screen->color(static_cast<unsigned char>(slot))));
    };
    auto pair = [&](int voltage, int current) {
        colour(0, voltage);
        colour(1, current);
        m_tags[0]->setText(QStringLiteral("V"));
        m_tags[1]->setText(QStringLiteral("A"));
    };
    // A true result ends the method here, so the switch below serves the filters that the helper
    // did not take.
    if (colourInrushGroupTags(m_screen, m_tags))
        return;
    switch (f) {
    // FILTER_U shares this branch although its mask is 0x1: the second tag is set as well but
    // stays hidden.
    case Nx::FILTER_U:
    case Nx::FILTER_L1:
    case Nx::FILTER_ANY:
        pair(V1, A1);
        break;
    case Nx::FILTER_L2:
        pair(V2, A2);
        break;
    case Nx::FILTER_L3:
        pair(V3, A3);
        break;
    case Nx::FILTER_N:
        pair(VN, AN);
        break;
    case Nx::FILTER_HZ:
        colour(0, AN);
        m_tags[0]->setText(QStringLiteral("Hz"));
        break;
    default:
        colour(0, V1), colour(1, V2), colour(2, V3), colour(3, VN);
        break;
    }
}

void NxDispInrushCursorValues::updateValues()
{
    // The order of this list depends on the filter and must agree with the units chosen below.
    const QVector<double> values = m_screen->valuesAt(static_cast<unsigned short>(getCursorPosition()));
    QStringList units;
    const QString V = QStringLiteral("V");
    const QString A = QStringLiteral("A");
    switch (static_cast<int>(m_screen->filterMode())) {
    case Nx::FILTER_2A:
        units = QStringList{A, A};
        break;
    case Nx::FILTER_3A:
        units = QStringList{A, A, A};
        break;
    case Nx::FILTER_4A:
        units = QStringList{A, A, A, A};
        break;
    case Nx::FILTER_2V:
        units = QStringList{V, V};
        break;
    case Nx::FILTER_3V:
    case Nx::FILTER_3U:
        units = QStringList{V, V, V};
        break;
    case Nx::FILTER_4V:
        units = QStringList{V, V, V, V};
        break;
    case Nx::FILTER_U:
        units = QStringList{V};
        break;
    case Nx::FILTER_HZ:
        units = QStringList{QStringLiteral("Hz")};
        break;
    default:
        // Six units cover voltage and current for the value, the lowest and the highest in turn.
        // If fewer values arrive, the surplus units are not used.
        units = QStringList{V, A, V, A, V, A};
        break;
    }
    for (int i = 0; i < values.size() && i < units.size(); ++i) {
        NxMeasureLabel* label = nullptr;
        // Six values are read as pairs: 0 and 1 are the values, 2 and 3 the lowest, 4 and 5 the
        // highest. Index 3 thus goes to m_lowest[1] and index 5 to m_highest[1], both in amperes.
        // Other sizes fill the value labels from the left.
        if (values.size() == 6)
            label = i < 2 ? m_values[i] : i < 4 ? m_lowest[i - 2] : m_highest[i - 4];
        else if (i < 4)
            label = m_values[i];
        // Reached when the list does not hold six values and the index is past the fourth column.
        if (label == nullptr)
            continue;
        label->value.setValue(float(values[i]), true, true, units[i], NxTools::NxValue::PREFIX_MILLI);
        label->show4digits(nullptr, nullptr);
    }
    // The difference is divided by 1e9 to give seconds, so 1250000000 appears as 1.250 s, padded
    // to seven characters. NO_DIFFERENCE is a marker, not a time, and has to be tested before the
    // division.
    const long long diff = m_screen->context()->diffTimeFromTrigger();
    if (diff == NxCtx::NxContextInrush::NO_DIFFERENCE)
        m_time->setText(QStringLiteral("----"));
    else
        m_time->setText(QStringLiteral("%1 s").arg(double(diff) / 1e9, 7, 'f', 3, QLatin1Char(' ')));
}

void NxDispInrushCursorValues::updateAppColors()
{
    setStyleSheet(inrushPaneStyle());
    // With no measures there is nothing to read at the cursor, so just the style changes.
    // Otherwise the tags need updateComponents() as well, since their colours are set directly and
    // not through the style sheet.
    if (m_screen->context()->measuresSize() != 0) {
        updateComponents();
        updateValues();
    }
}

} // namespace NxDisp
} // namespace NxView
