#pragma once

#include <QFrame>
#include <QRectF>

// Header zoom bar of the recorded-curve screens: a block marking the part of a record shown.
class NxZoomBar : public QFrame {
    Q_OBJECT
public:
    explicit NxZoomBar(QWidget* parent);

    // A total of 0 or less hides the block.
    void setCursor(int first, int last, int total);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF m_cursor;
};
