#pragma once

#include <QDateTime>
#include <QLabel>
#include <QStackedWidget>

#include <functional>

class NxZoomBar;

namespace NxCtx {
class NxContextMgr;
}

namespace NxView {
namespace NxHead {

class NxProgressBar;

// Middle slot of the header: the frequency on the live screens, a schedule or SD-card gauge,
// the zoom bar of the recorded curves, or nothing.
class NxHeaderFreqPb : public QStackedWidget {
    Q_OBJECT
public:
    // The current UTC date-time.
    using Clock = std::function<QDateTime()>;

    explicit NxHeaderFreqPb(NxCtx::NxContextMgr* manager, Clock clock = Clock());
    ~NxHeaderFreqPb() override;

    void updateAppColors();
    void updateFrequency(float hz);
    // The bar follows the current time (ignored outside its range).
    void updateProgressBar();

public slots:
    void updateValue();
    void setProgressBarWithSdcardCapacitySlot();

private:
    // The schedule range of a programmed recording; false when the SD gauge is to be shown.
    bool loadSchedule(int display);

    NxCtx::NxContextMgr* m_manager;
    QLabel* m_blank;
    QLabel* m_frequency;
    NxProgressBar* m_bar;
    NxZoomBar* m_zoomBar;
    Clock m_clock;
};

} // namespace NxHead
} // namespace NxView
