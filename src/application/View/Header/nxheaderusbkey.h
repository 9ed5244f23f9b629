#pragma once

#include <QLabel>
#include <QPixmap>

namespace NxView {
namespace NxHead {

// USB key present or absent.
class NxHeaderUsbKey : public QLabel {
    Q_OBJECT
public:
    NxHeaderUsbKey();
    void updateAppColors();
    void displayImage();

public slots:
    void usbKeyMountSlot(bool mounted);

private:
    bool m_mounted;
    QPixmap m_absent;
    QPixmap m_present;
};

} // namespace NxHead
} // namespace NxView
