/*
 * Builds the labels of a four-column measurement table once, in the constructor, and afterwards
 * only changes their text, colour, icon and visibility. The screen passed in becomes the parent of
 * the widgets, so the table keeps plain pointers to them for indexed access by row and column; the
 * indexes are not range-checked. The free functions at the end are independent of a table: they
 * turn a filter mode and a distribution system into the channel behind each column, and
 * setSaturated can then take those channels one column at a time.
 */
#include "View/Display/Waveform/Tables/nxdispwavetable.h"

#include "Common/nxfiltermode.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "Container/Signage/nxcontsig.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxmeasurelabel.h"
#include "View/nxuiicons.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace {

constexpr NxIconId tc_c_waveTableFlagIcon = 85;

// Gives the cells one height and a fixed width, so a longer reading cannot push the neighbouring
// columns aside.
NxMeasureLabel* newWaveTableLabel(QWidget* screen, QFont const& font, QString const& text, bool keepUnit, int width,
                                  Qt::Alignment alignment)
{
    auto* label = new NxMeasureLabel(text, keepUnit, screen);
    label->setFont(font);
    label->setFocusPolicy(Qt::NoFocus);
    label->setFixedSize(width, 32);
    label->setAlignment(alignment | Qt::AlignVCenter);
    NxWidget::keepPlaceWhenHidden(label);
    return label;
}

} // namespace

// m_rows starts as rows entries of null pointers, which the grid loop fills before anything reads
// them. The screen must not have a layout yet, because the last step installs one on it.
NxDispWaveTable::NxDispWaveTable(QWidget* screen, QWidget* filterSelector, int rows) : m_rows(rows)
{
    QFont font = QApplication::font();
    font.setWeight(75);
    font.setPointSize(15);

    auto* header = new QHBoxLayout();
    header->setSpacing(0);
    header->setContentsMargins(90, 10, 110, 5);
    for (int column = 0; column < COLUMN_COUNT; ++column) {
        auto* cell = new QHBoxLayout();
        m_tags[column] =
            new NxWidget::NxChannelIndicator(NxWidget::CHANNEL_INDICATOR_NORMAL, QString(), Qt::black, screen);
        m_tags[column]->setFixedSize(24, 24);
        NxWidget::keepPlaceWhenHidden(m_tags[column]);
        m_flags[column] = new QLabel(screen);
        m_flags[column]->setFixedHeight(32);
        m_flags[column]->setFocusPolicy(Qt::NoFocus);
        NxWidget::keepPlaceWhenHidden(m_flags[column]);
        // A stretch on both sides keeps the tag and its flag centred as a pair within the column's
        // share of the header.
        cell->addStretch();
        cell->addWidget(m_tags[column]);
        cell->addWidget(m_flags[column]);
        cell->addStretch();
        header->addLayout(cell);
        m_columnShown[column] = true;
    }
    // Has to follow the loop: it writes to all four flag labels, which are null until then.
    reloadFlagIcons();

    auto* grid = new QGridLayout();
    grid->setSpacing(10);
    for (int row = 0; row < rows; ++row) {
        Row& cells = m_rows[row];
        cells.title = newWaveTableLabel(screen, font, QString(), true, 80, Qt::AlignLeft);
        cells.title->setContentsMargins(20, 0, 0, 0);
        grid->addWidget(cells.title, row, 0);
        for (int column = 0; column < COLUMN_COUNT; ++column) {
            cells.values[column] = newWaveTableLabel(screen, font, QStringLiteral("----"), false, 80, Qt::AlignRight);
            cells.units[column] = newWaveTableLabel(screen, font, QString(), true, 50, Qt::AlignLeft);
            // Grid column 0 holds the title, so table column c takes grid columns 2c + 1 and 2c +
            // 2: column 0 uses 1 and 2, column 3 uses 7 and 8.
            grid->addWidget(cells.values[column], row, 2 * column + 1);
            grid->addWidget(cells.units[column], row, 2 * column + 2);
        }
    }

    auto* filter = new QVBoxLayout();
    filter->setSpacing(0);
    filter->setContentsMargins(0, 0, 0, 67);
    filter->addWidget(filterSelector, 0, Qt::AlignBottom);
    auto* body = new QHBoxLayout();
    body->setSpacing(0);
    body->setContentsMargins(0, 0, 0, 0);
    body->addLayout(grid);
    body->addStretch(1);
    body->addLayout(filter);
    // Constructing this layout with the screen installs it there. Adding the nested layouts then
    // makes the screen the parent of the filter selector too, which came from the caller.
    auto* layout = new QVBoxLayout(screen);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(header);
    layout->addLayout(body);
}

// Deletes none of the labels; they go with the screen. The table must therefore not be used once
// the screen has been destroyed.
NxDispWaveTable::~NxDispWaveTable() = default;

void NxDispWaveTable::setTag(int column, QString const& text, unsigned char paletteIndex)
{
    m_tags[column]->setText(text);
    // An index outside the palette leaves the tag in its previous colour, while the text above has
    // already changed.
    if (paletteIndex < NxConf::PALETTE_SIZE)
        m_tags[column]->setColor(NxConf::COLOR_MAP[paletteIndex]);
}

// Leaves the flag mark alone. A cell has one visibility shared with setRowVisible, so the later
// call wins: showing a column also shows its cells in a row hidden before, and the row has to be
// hidden again afterwards.
void NxDispWaveTable::setColumnVisible(int column, bool visible)
{
    m_columnShown[column] = visible;
    m_tags[column]->setVisible(visible);
    for (Row& cells : m_rows) {
        cells.values[column]->setVisible(visible);
        cells.units[column]->setVisible(visible);
    }
}

// Returns what setColumnVisible last asked for, true at the start. Asking the widget instead would
// give false whenever the screen itself is hidden.
bool NxDispWaveTable::columnVisible(int column) const
{
    return m_columnShown[column];
}

// Does not touch m_columnShown, so columnVisible still tells which columns were switched off when
// a row is shown again.
void NxDispWaveTable::setRowVisible(int row, bool visible)
{
    Row& cells = m_rows[row];
    cells.title->setVisible(visible);
    for (int column = 0; column < COLUMN_COUNT; ++column) {
        cells.values[column]->setVisible(visible);
        cells.units[column]->setVisible(visible);
    }
}

void NxDispWaveTable::hideFlagMarks()
{
    for (QLabel* flag : m_flags)
        flag->hide();
}

void NxDispWaveTable::reloadFlagIcons()
{
    const QPixmap icon(Nx::NxLocator<NxUiIcons>::get().getIcon(tc_c_waveTableFlagIcon, NxBackgroundType(0)));
    for (QLabel* flag : m_flags)
        flag->setPixmap(icon);
}

// Formats the value already stored in the value label, so the caller has to set that first.
void NxDispWaveTable::show4digits(int row, int column)
{
    NxMeasureLabel* value = m_rows[row].values[column];
    value->show4digits(nullptr, nullptr);
    m_rows[row].units[column]->setText(value->value.isValid() ? value->prefixedUnit() : QString());
}

void NxDispWaveTable::clearCell(int row, int column)
{
    m_rows[row].values[column]->clear();
    m_rows[row].units[column]->clear();
}

// The channel is passed on unchecked. CHANNEL_COUNT entries from waveTableSignage mean no channel
// and are for the caller to skip.
void NxDispWaveTable::setSaturated(int column, NxContainer::NxContSig const& signal, NxContainer::ChannelIndex channel)
{
    m_tags[column]->setSaturated(signal.saturated(channel));
}

// Folds the alternative modes into their plain counterparts, so waveTableSignage needs one case
// per pair; other modes come back unchanged.
int waveTableFilterMode(int mode)
{
    switch (mode) {
    case Nx::FILTER_A1AN:
        return Nx::FILTER_2A;
    case Nx::FILTER_V1VN:
        return Nx::FILTER_2V;
    case Nx::FILTER_3A_ALT:
        return Nx::FILTER_3A;
    case Nx::FILTER_3V_ALT:
        return Nx::FILTER_3V;
    default:
        return mode;
    }
}

// The neutral keeps the fourth column even when columns before it are empty. For example,
// FILTER_A1AN on DISTRIBUTION_1P_3W becomes FILTER_2A and gives A1, none, none, AN, while
// FILTER_3V_ALT on DISTRIBUTION_SPLIT_4W gives V1, V2, none, VN.
std::array<NxContainer::ChannelIndex, NxDispWaveTable::COLUMN_COUNT> waveTableSignage(int mode, int system,
                                                                                      bool neutralHidesCurrent)
{
    using namespace NxContainer;
    // One past the last real channel, so it cannot be mistaken for one.
    const ChannelIndex none = CHANNEL_COUNT;
    const bool system2 = system == NxConf::DISTRIBUTION_1P_3W;
    const bool system5 = system == NxConf::DISTRIBUTION_SPLIT_4W;
    switch (waveTableFilterMode(mode)) {
    case Nx::FILTER_2A:
        return {A1, system2 ? none : A2, none, system2 ? AN : none};
    case Nx::FILTER_3A:
        return {A1, A2, system5 ? none : A3, system5 ? AN : none};
    case Nx::FILTER_4A:
        return {A1, A2, A3, AN};
    case Nx::FILTER_2V:
        return {V1, system2 ? none : V2, none, system2 ? VN : none};
    case Nx::FILTER_3V:
        return {V1, V2, system5 ? none : V3, system5 ? VN : none};
    case Nx::FILTER_4V:
        return {V1, V2, V3, VN};
    case Nx::FILTER_U:
        return {U1, none, neutralHidesCurrent && waveSystemHasNeutral(system) ? none : A1, none};
    // Unlike FILTER_U, this mode keeps A1 in the third column whatever the system and the flag
    // say.
    case 1281:
        return {U1, none, A1, none};
    case Nx::FILTER_3U:
        return {U1, U2, U3, none};
    case Nx::FILTER_L1:
        return {V1, none, A1, none};
    case Nx::FILTER_L2:
        return {V2, none, A2, none};
    case Nx::FILTER_L3:
        return {V3, none, A3, none};
    case Nx::FILTER_N:
        return {VN, none, AN, none};
    default:
        return {none, none, none, none};
    }
}

// The number is cast without a range check, so it must be a DistributionSystem value.
bool waveSystemHasNeutral(int system)
{
    return NxConf::NxConfHookUp::neutral(NxConf::NxDistributionSystem(NxConf::DistributionSystem(system)));
}

} // namespace NxDisp
} // namespace NxView
