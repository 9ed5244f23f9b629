#pragma once

#include "ConfigurationEnums/nxchannelindex.h"

#include <QString>

#include <array>
#include <vector>

class NxMeasureLabel;
class QColor;
class QLabel;
class QWidget;

namespace NxContainer {
class NxContSig;
}

namespace NxView {
namespace NxWidget {
class NxChannelIndicator;
}

namespace NxDisp {

// The table of the min/max and summary screens: a header of four channel tags with their
// flag marks, then rows of a title and four value/unit pairs, the filter selector at the
// right. Every widget is a child of the screen.
class NxDispWaveTable {
public:
    static constexpr int COLUMN_COUNT = 4;

    NxDispWaveTable(QWidget* screen, QWidget* filterSelector, int rows);
    ~NxDispWaveTable();

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    NxMeasureLabel* title(int row) const { return m_rows[row].title; }
    NxMeasureLabel* value(int row, int column) const { return m_rows[row].values[column]; }
    NxMeasureLabel* unit(int row, int column) const { return m_rows[row].units[column]; }
    NxWidget::NxChannelIndicator* tag(int column) const { return m_tags[column]; }
    QLabel* flagMark(int column) const { return m_flags[column]; }

    void setTag(int column, QString const& text, unsigned char paletteIndex);
    // Tag, values and units of the column.
    void setColumnVisible(int column, bool visible);
    bool columnVisible(int column) const;
    // Title and the eight cells of the row.
    void setRowVisible(int row, bool visible);
    void hideFlagMarks();
    void reloadFlagIcons();
    // The value label shows its value with 4 digits; its unit label the prefixed unit, or
    // nothing when the value is invalid.
    void show4digits(int row, int column);
    void clearCell(int row, int column);
    void setSaturated(int column, NxContainer::NxContSig const& signal, NxContainer::ChannelIndex channel);

private:
    struct Row {
        NxMeasureLabel* title = nullptr;
        std::array<NxMeasureLabel*, COLUMN_COUNT> values{};
        std::array<NxMeasureLabel*, COLUMN_COUNT> units{};
    };
    std::vector<Row> m_rows;
    std::array<NxWidget::NxChannelIndicator*, COLUMN_COUNT> m_tags{};
    std::array<QLabel*, COLUMN_COUNT> m_flags{};
    std::array<bool, COLUMN_COUNT> m_columnShown{};
};

// Filters of the one-phase three-wire and split four-wire systems that read like the
// two- and three-channel ones: 12 as 2, 26 as 18, 8 as 3, 25 as 19.
int waveTableFilterMode(int mode);
// Channel whose saturation each of the four tags shows, CHANNEL_COUNT for a tag left as
// it was. On "U" the current's tag follows A1 unless neutralHidesCurrent and the system
// has a neutral.
std::array<NxContainer::ChannelIndex, NxDispWaveTable::COLUMN_COUNT> waveTableSignage(int mode, int system,
                                                                                      bool neutralHidesCurrent);
// The hook-up's neutral test on a plain system number.
bool waveSystemHasNeutral(int system);

} // namespace NxDisp
} // namespace NxView
