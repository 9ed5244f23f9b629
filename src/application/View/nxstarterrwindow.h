#pragma once

#include <QWidget>

class QLabel;

namespace NxView {

// Full-screen notice of a start-up error (FPGA, EEPROM or HPS), closed by a touch.
class NxStartErrWindow : public QWidget {
    Q_OBJECT
public:
    // The start-up error of the core controller: -1 identity (EEPROM), -2 FPGA, -3 HPS.
    explicit NxStartErrWindow(int error, QWidget* parent = nullptr);
    ~NxStartErrWindow() override;

    static QString text(int error);
    QString shownText() const;

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* m_label = nullptr;
};

} // namespace NxView
