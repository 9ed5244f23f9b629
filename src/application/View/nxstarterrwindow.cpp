/*
 * Shows a start-up error as red text on a black 800 by 480 window and reports a left click through
 * pressed(). The constructor stores the error code first, because buildUI turns it into the
 * label's text. The window does not close itself; that is left to whoever receives the signal.
 */
#include "View/nxstarterrwindow.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace NxView {

NxStartErrWindow::NxStartErrWindow(NxControler::NxErrorStart error, QWidget* parent)
    : QWidget(parent), m_logger(NX_LOGGER("NxBatWindow")), m_error(error)
{
    buildUI();
    if (m_error != NxControler::ERROR_NONE)
        NX_INFO(m_logger, "start-up error window for code {}", int(m_error));
}

NxStartErrWindow::~NxStartErrWindow() = default;

void NxStartErrWindow::buildUI()
{
    setGeometry(0, 0, 800, 480);
    setWindowFlags(Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("background-color: black;"));
    m_label = new QLabel();
    m_label->setStyleSheet(QStringLiteral("color: red; font: bold 40px"));
    m_label->setText(text(m_error));
    m_layout = new QVBoxLayout();
    m_layout->addWidget(m_label);
    m_layout->setAlignment(Qt::AlignCenter);
    // Installing the layout makes this window the parent of the label and the layout, both created
    // without one, so they are deleted with it.
    setLayout(m_layout);
    update();
}

QString NxStartErrWindow::text(int error)
{
    // Not translated: shown before the profile, and so the language, is loaded.
    switch (error) {
    case NxControler::ERROR_IDENTITY:
        return QStringLiteral("EEPROM Error !");
    case NxControler::ERROR_FPGA:
        return QStringLiteral("FPGA Error !");
    case NxControler::ERROR_HPS:
        return QStringLiteral("HPS Error !");
    default:
        return QString();
    }
}

QString NxStartErrWindow::shownText() const
{
    return m_label->text();
}

void NxStartErrWindow::updateDisplay()
{
    update();
}

void NxStartErrWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed();
    else
        event->ignore();
}

} // namespace NxView
