#pragma once

#include "Common/nxlog.h"
#include "ConfigurationEnums/nxerrorstart.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace NxView {

// Full-screen notice of a start-up error (EEPROM, FPGA or HPS). The core closes it on a touch
// or after its timeout.
class NxStartErrWindow : public QWidget {
    Q_OBJECT
public:
    explicit NxStartErrWindow(NxControler::NxErrorStart error, QWidget* parent = nullptr);
    ~NxStartErrWindow() override;

    // The text shown for a start-up error code; empty for 0 and unknown codes.
    static QString text(int error);
    QString shownText() const;

signals:
    void pressed();

public slots:
    void updateDisplay();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildUI();

    log4cplus::Logger m_logger;
    NxControler::NxErrorStart m_error;
    QVBoxLayout* m_layout = nullptr;
    QLabel* m_label = nullptr;
};

} // namespace NxView
