#pragma once

#include <QLabel>
#include <QPixmap>

namespace NxView {
namespace NxHead {

// Recording and counting state of the instrument, with the "RECORDING" and "WPS" LEDs.
class NxHeaderRecordStatus : public QLabel {
    Q_OBJECT
public:
    NxHeaderRecordStatus();

    // One blink tick of the header.
    void updateBlinkingImage();
    void updateAppColors();
    void displayImage();

private:
    QPixmap m_inProgress;
    QPixmap m_paused;
    QPixmap m_standby;
    QPixmap m_empty;
    bool m_blinkPhase = true;
};

} // namespace NxHead
} // namespace NxView
