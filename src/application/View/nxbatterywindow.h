#pragma once

#include "Common/nxkey.h"
#include "Configuration/Sections/nxconfalimentation.h"

#include <QMetaObject>
#include <QPixmap>
#include <QWidget>

class QTimer;
class QVBoxLayout;

namespace NxCtx {
class NxContextMgr;
}

namespace NxView {

namespace NxWidget {
class NxButton;
}

// Full-screen battery picture shown instead of the main window while the instrument charges;
// animated while charging. A touch on the picture is the battery key (29), which leaves the
// charging state.
class NxBatteryWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int ANIMATION_MS = 500;

    // The window is always top-level: the second argument is not used.
    NxBatteryWindow(NxCtx::NxContextMgr* contextMgr, QWidget* parent = nullptr);
    ~NxBatteryWindow() override;

    void setVisible(bool visible) override;

signals:
    void tsKeyPressed(NxKeyboard::NxKey key);
    void tsKeyReleased(NxKeyboard::NxKey key);

public slots:
    void setBatteryCharging(bool charging);
    void setBatteryLevel(NxConf::NxBatteryLevel const& level);

private slots:
    void displayImage();
    void batteryButtonPressedSlot();
    void batteryButtonReleasedSlot();

private:
    void buildUI();
    void loadPixmaps();

    bool m_charging = false;
    int32_t m_level = NxConf::BATTERY_LEVEL_5;
    bool m_phase = true;
    NxCtx::NxContextMgr* m_contextMgr;
    QVBoxLayout* m_layout = nullptr;
    NxWidget::NxButton* m_button = nullptr;
    QPixmap* m_first = nullptr;
    QPixmap* m_second = nullptr;
    QTimer* m_timer = nullptr;
    QVector<QMetaObject::Connection> m_shownConnections;
};

} // namespace NxView
