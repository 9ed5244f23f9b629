#pragma once

#include <QWidget>

namespace NxView {

// The instrument's 800 x 480 screen.
class NxMainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int SCREEN_WIDTH = 800;
    static constexpr int SCREEN_HEIGHT = 480;

    explicit NxMainWindow(QWidget* parent = nullptr);
    ~NxMainWindow() override = default;
};

} // namespace NxView
