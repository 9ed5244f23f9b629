#pragma once

#include <QColor>
#include <QWidget>

namespace NxView {
namespace NxWidget {

// 0: the arrows point left; any other value: right.
enum NxIndicatorSide : int { INDICATOR_SIDE_LEFT = 0, INDICATOR_SIDE_RIGHT = 1 };

// 26 x 16 frame beside the harmonic bars with up to three chevrons in the channel colours.
class NxHarmonicIndicator : public QWidget {
    Q_OBJECT
public:
    NxHarmonicIndicator(NxIndicatorSide side, QWidget* parent);
    ~NxHarmonicIndicator() override;

    void setSymbolState(bool first, bool second, bool third);
    void setSymbolCount(int count);
    void setSymbolColor(const QColor& first, const QColor& second, const QColor& third);
    void updateAppColors();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NxIndicatorSide m_side;
    int m_count = 0;
    bool m_states[3] = {false, false, false};
    QColor m_colours[3];
};

} // namespace NxWidget
} // namespace NxView
