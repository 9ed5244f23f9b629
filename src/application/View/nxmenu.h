#pragma once

#include <QVector>
#include <QWidget>
#include <cstdint>

namespace NxView {
namespace NxMTab {

// The soft-key menu: eight buttons along the screen edge.
class NxMenu : public QWidget {
    Q_OBJECT
public:
    static constexpr int BUTTON_COUNT = 8;

    explicit NxMenu(QWidget* parent = nullptr);
    ~NxMenu() override = default;

    bool isButtonHighlighted(uint8_t button) const;

public slots:
    // Buttons outside the menu are ignored.
    void setButtonHighlighting(uint8_t button, bool on);

private:
    QVector<bool> m_highlighted;
};

} // namespace NxMTab
} // namespace NxView
