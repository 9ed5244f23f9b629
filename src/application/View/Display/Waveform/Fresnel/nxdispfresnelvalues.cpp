/*
 * Builds and fills an eight-row table of name, flag, value and unit for the fundamental phasors.
 * The screen's filter mode drives two separate steps: updateComponents picks the rows to show, and
 * updateValues picks the channels and writes their numbers. Both switch on the same mode, so a new
 * mode has to be considered in both. Since updateComponents blanks the texts, updateValues has to
 * follow it before the table can be read again. The numbers come from the screen's container,
 * which may still be null.
 */
#include "View/Display/Waveform/Fresnel/nxdispfresnelvalues.h"

#include "Common/nxfiltermode.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "Container/Waveform/nxcontwavefresnel.h"
#include "View/Display/Waveform/Fresnel/nxdispwavefresnel.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Widget/nxfitlabel.h"
#include "View/Widget/nxmeasurelabel.h"
#include "View/nxuiicons.h"

#include <QApplication>
#include <QGridLayout>
#include <QPixmap>

namespace NxView {
namespace NxDisp {

namespace {

using NxContainer::ChannelIndex;

constexpr NxIconId tc_c_fresnelFlagIcon = 85;

// Looks the text up in the NxMeasurement translation context. Qt hands back the source text when
// it finds no translation, so a key such as Vf1 would then appear as it stands.
QString fresnelText(const char* text)
{
    return QCoreApplication::translate("NxMeasurement", text);
}

} // namespace

NxDispFresnelValues::NxDispFresnelValues(NxDispWaveFresnel* screen) : QWidget(screen), m_screen(screen)
{
    setFixedSize(200, 400);
    buildUI();
}

NxDispFresnelValues::~NxDispFresnelValues() = default;

void NxDispFresnelValues::buildUI()
{
    QFont font = QApplication::font();
    font.setWeight(75);
    font.setPointSize(15);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(10);
    grid->setContentsMargins(0, 0, 0, 0);
    const QPixmap icon(Nx::NxLocator<NxUiIcons>::get().getIcon(tc_c_fresnelFlagIcon, NxBackgroundType(0)));
    // The rows add up to 6 x 30 + 2 x 70 = 320 pixels, and seven gaps of 10 make 390, which fits
    // the fixed height of 400. Across, 50 + 16 + 70 + 30 plus three gaps give 196 of 200, so a
    // wider column or another row needs a new fixed size.
    for (int r = 0; r < ROW_COUNT; ++r) {
        // Taller rows open a gap above the angles and above the unbalance ratios.
        const int h = r == 3 || r == 6 ? 70 : 30;
        Row& row = m_rows[r];
        // Captures the row number and height by reference, so it is only valid within the current
        // pass of the loop. Bottom alignment puts the extra height of a tall row above its text.
        auto setUp = [&](QLabel* label, int width, Qt::Alignment alignment, int column) {
            label->setFont(font);
            label->setFixedSize(width, h);
            label->setAlignment(alignment | Qt::AlignBottom);
            NxWidget::keepPlaceWhenHidden(label);
            grid->addWidget(label, r, column);
        };
        row.name = new NxWidget::NxFitLabel(this);
        setUp(row.name, 50, Qt::AlignLeft, 0);
        row.flag = new QLabel(this);
        row.flag->setPixmap(icon);
        setUp(row.flag, 16, Qt::AlignLeft, 1);
        row.flag->hide();
        row.value = new NxMeasureLabel(QStringLiteral("----"), false, this);
        setUp(row.value, 70, Qt::AlignRight, 2);
        row.unit = new NxWidget::NxFitLabel(this);
        setUp(row.unit, 30, Qt::AlignLeft, 3);
    }
    // Asks the screen for its filter mode and distribution system, so the screen must have read
    // its configuration before it creates this table.
    updateComponents();
}

void NxDispFresnelValues::updateAppColors()
{
    const QPixmap icon(Nx::NxLocator<NxUiIcons>::get().getIcon(tc_c_fresnelFlagIcon, NxBackgroundType(0)));
    for (Row& row : m_rows)
        row.flag->setPixmap(icon);
}

// Hides every row first, then shows name, value and unit of those the mode needs. The flag is left
// hidden here because updateValues decides it from the container.
void NxDispFresnelValues::updateComponents()
{
    for (Row& row : m_rows) {
        for (QLabel* label : {static_cast<QLabel*>(row.name), row.flag, static_cast<QLabel*>(row.value),
                              static_cast<QLabel*>(row.unit)}) {
            label->clear();
            label->hide();
        }
    }
    int shown = ROW_COUNT;
    bool twoChannels = false;
    switch (static_cast<int>(m_screen->filterMode())) {
    case Nx::FILTER_3U:
        // Row 7 holds the zero-sequence ratio and is shown in this mode only if the distribution
        // system has a neutral: 8 rows with one, rows 0 to 6 without.
        shown = NxConf::NxConfHookUp::neutral(m_screen->distributionSystem()) ? 8 : 7;
        break;
    case Nx::FILTER_2A:
    case Nx::FILTER_2V:
    case Nx::FILTER_U:
    case Nx::FILTER_L1:
    case Nx::FILTER_L2:
    case Nx::FILTER_L3:
    case Nx::FILTER_N:
    case 1281:
        twoChannels = true;
        break;
    default:
        break;
    }
    for (int r = 0; r < shown; ++r) {
        // Two channels give two fundamentals and a single angle, so rows 0, 1 and 3 stay and the
        // angle keeps its place below the gap.
        if (twoChannels && r != 0 && r != 1 && r != 3)
            continue;
        m_rows[r].name->show();
        m_rows[r].value->show();
        m_rows[r].unit->show();
    }
}

// Starts from the defaults for V1 to V3, lets the mode replace them, then writes the rows. A mode
// without a case of its own keeps the defaults.
void NxDispFresnelValues::updateValues()
{
    using namespace NxContainer;
    NxContWaveFresnel* container = m_screen->container();
    constexpr int prefix = NxTools::NxValue::PREFIX_MILLI;
    struct Fundamental {
        ChannelIndex channel;
        const char* name;
    };
    // Rows 0 to 2, the phase-shift names of rows 3 to 5, and the unbalance of rows 6 and 7.
    Fundamental rows[3] = {{V1, "Vf1"}, {V2, "Vf2"}, {V3, "Vf3"}};
    // Number of angle rows to fill, 3 or 1; the unbalance rows are filled only when it is 3. A
    // phaseVA of 0 to 2 selects the voltage-to-current angle of that phase, while -1 selects the
    // angles read per channel.
    int shifts = 3;
    const char* shiftName = "phi_12";
    int phaseVA = -1;
    int unbalance = 2;
    NxConf::GlobalType negative = NxConf::GlobalType(22);
    NxConf::GlobalType zero = NxConf::GlobalType(24);
    switch (static_cast<int>(m_screen->filterMode())) {
    case Nx::FILTER_2V:
        // CHANNEL_COUNT marks row 2 as unused. The loop below must test for it before it asks the
        // container for a flag or a fundamental.
        rows[2].channel = CHANNEL_COUNT, shifts = 1;
        break;
    case Nx::FILTER_2A:
        rows[0] = {A1, "Af1"}, rows[1] = {A2, "Af2"}, rows[2].channel = CHANNEL_COUNT, shifts = 1;
        break;
    case Nx::FILTER_L1:
        rows[0] = {V1, "Vf1"}, rows[1] = {A1, "Af1"}, rows[2].channel = CHANNEL_COUNT, phaseVA = 0,
        shiftName = "phi_VA";
        break;
    case Nx::FILTER_L2:
        // For FILTER_L2, rows 0 and 1 take V2 and A2, and dephasingVA(1) fills row 3 under the
        // name phi_VA.
        rows[0] = {V2, "Vf2"}, rows[1] = {A2, "Af2"}, rows[2].channel = CHANNEL_COUNT, phaseVA = 1,
        shiftName = "phi_VA";
        break;
    case Nx::FILTER_L3:
        rows[0] = {V3, "Vf3"}, rows[1] = {A3, "Af3"}, rows[2].channel = CHANNEL_COUNT, phaseVA = 2,
        shiftName = "phi_VA";
        break;
    case Nx::FILTER_U:
    case 1281:
        rows[0] = {U1, "Uf1"}, rows[1] = {A1, "Af1"}, rows[2].channel = CHANNEL_COUNT, phaseVA = 0,
        shiftName = "phi_UA";
        break;
    case Nx::FILTER_3U:
        rows[0] = {U1, "Uf1"}, rows[1] = {U2, "Uf2"}, rows[2] = {U3, "Uf3"};
        break;
    case Nx::FILTER_3A:
        rows[0] = {A1, "Af1"}, rows[1] = {A2, "Af2"}, rows[2] = {A3, "Af3"};
        // The ratio index and the two names belong together; changing one alone would show a ratio
        // under the wrong name.
        unbalance = 1, negative = NxConf::GlobalType(21), zero = NxConf::GlobalType(23);
        break;
    default:
        break;
    }
    if (container != nullptr) {
        for (int r = 0; r < 3; ++r) {
            Row& row = m_rows[r];
            const ChannelIndex channel = rows[r].channel;
            if (channel == CHANNEL_COUNT) {
                row.flag->hide();
                continue;
            }
            row.name->setText(fresnelText(rows[r].name));
            row.flag->setVisible(container->flag(channel) != 0);
            const bool current = channel == A1 || channel == A2 || channel == A3 || channel == AN;
            row.value->value.setValue(container->fundamental(channel), false, true,
                                      current ? QStringLiteral("A") : QStringLiteral("V"), prefix);
            row.value->show4digits(nullptr, nullptr);
        }
        const char* const shiftNames[3] = {"phi_12", "phi_23", "phi_31"};
        for (int s = 0; s < shifts; ++s) {
            Row& row = m_rows[3 + s];
            float shift = 0.0f;
            if (phaseVA >= 0) {
                shift = container->dephasingVA(phaseVA);
                row.name->setText(fresnelText(shiftName));
            } else {
                // Angle s is read from the channel of row s: with FILTER_3U, s = 1 reads U2 and is
                // named phi_23.
                shift = container->dephasing(ChannelIndex(static_cast<int>(rows[s].channel)));
                row.name->setText(fresnelText(shifts == 1 ? shiftName : shiftNames[s]));
            }
            row.value->value.setValue(shift, true, false, QStringLiteral("°"), prefix);
            row.value->showFixedPoint(1, nullptr);
        }
        if (shifts == 3) {
            m_rows[6].name->setText(NxConf::NxGlobalType(negative).toEnhancedText(QString()));
            m_rows[7].name->setText(NxConf::NxGlobalType(zero).toEnhancedText(QString()));
            m_rows[6].value->value.setValue(container->negativeSeqUnbRatio(unbalance), false, false,
                                            QStringLiteral("%"), prefix);
            m_rows[7].value->value.setValue(container->zeroSeqUnbRatio(unbalance), false, false, QStringLiteral("%"),
                                            prefix);
            m_rows[6].value->showFixedPoint(0.0f, 999.9f, 2, nullptr);
            m_rows[7].value->showFixedPoint(0.0f, 999.9f, 2, nullptr);
        }
    }
    // Runs last because the prefixed unit depends on the value set above. An invalid value gets an
    // empty unit.
    for (Row& row : m_rows)
        row.unit->setText(row.value->value.isValid() ? row.value->prefixedUnit() : QString());
}

} // namespace NxDisp
} // namespace NxView
