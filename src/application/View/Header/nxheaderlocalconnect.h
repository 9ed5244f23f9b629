#pragma once

#include <QLabel>

namespace NxView {
namespace NxHead {

// A host on the USB-serial remote-control link.
class NxHeaderLocalConnect : public QLabel {
    Q_OBJECT
public:
    NxHeaderLocalConnect();
    void updateAppColors();
    void displayImage();

public slots:
    void usbConnectedSlot(bool connected);

private:
    bool m_connected = false;
};

} // namespace NxHead
} // namespace NxView
