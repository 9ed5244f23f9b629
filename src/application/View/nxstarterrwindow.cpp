#include "nxstarterrwindow.h"

#include "nxmainwindow.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace NxView {

NxStartErrWindow::NxStartErrWindow(int error, QWidget* parent) : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(NxMainWindow::SCREEN_WIDTH, NxMainWindow::SCREEN_HEIGHT);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);

    m_label = new QLabel(text(error), this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-size: 40px;"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
}

NxStartErrWindow::~NxStartErrWindow() = default;

QString NxStartErrWindow::text(int error)
{
    switch (error) {
    case -2:
        return QStringLiteral("FPGA Error !");
    case -1:
        return QStringLiteral("EEPROM Error !");
    case -3:
        return QStringLiteral("HPS Error !");
    default:
        return QString();
    }
}

QString NxStartErrWindow::shownText() const
{
    return m_label->text();
}

void NxStartErrWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed();
    QWidget::mousePressEvent(event);
}

} // namespace NxView
