#pragma once

#include "View/Display/nxdispstandardframe.h"

#include <QString>

#include <cstdint>

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace NxCtx {
class NxContextInrush;
}

namespace NxView {
namespace NxDisp {

// Display 56: one inrush capture opened from the capture list: start threshold, triggering
// channel, hysteresis, start and duration, with the keys of its RMS and waveform curves.
// The capture may still be read when the screen opens: the channel and the start are
// written once known, the duration on every update.
class NxDispInrushData : public NxDispStandardFrame {
    Q_OBJECT
public:
    static constexpr int ROW_THRESHOLD = 0;
    static constexpr int ROW_CHANNEL = 1;
    static constexpr int ROW_HYSTERESIS = 2;
    static constexpr int ROW_START = 3;
    static constexpr int ROW_DURATION = 4;

    NxDispInrushData(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

    void updateAppColors() override;
    void updateContainer(NxContainer::NxContainer* container) override { Q_UNUSED(container) }
    // Value cell of a row; null outside.
    QLabel* value(int row) const;
    // Why the reader could not place the capture; empty otherwise.
    QLabel* reason() const { return m_reason; }
    // "< 00:00.001", "00:00.zzz", "00:ss.zzz" or "mm:ss.zzz".
    static QString durationText(unsigned long long ns);

public slots:
    void updateMenuButtons() override;
    void updateComponents(bool ready);

private:
    void buildUI();
    NxCtx::NxContextInrush* inrush() const;

    QGridLayout* m_grid = nullptr;
    QVBoxLayout* m_body = nullptr;
    QLabel* m_reason = nullptr;
    uint8_t m_fillStep = 2;
};

} // namespace NxDisp
} // namespace NxView
