/*
 * Shows the parts of an alarm definition in a row of fixed-width cells and reports left-button
 * presses and releases as signals. Texts go straight to their cell. The highlight, invalid and
 * enabled flags are stored, and each change runs updateAppColors, which rebuilds the style sheets
 * from all three, so the setters may be called in any order. The constructor applies no theme
 * colours; they arrive with the first flag change or an explicit updateAppColors call.
 */
#include "View/Widget/nxalarmlabel.h"

#include "Common/nxlocator.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace NxView {
namespace NxWidget {

namespace nx_alarmlabel {

// Display order, left to right: the hysteresis stands before the duration.
constexpr int tc_c_cellWidths[] = {75, 90, 25, 15, 85, 45, 70};
constexpr int EDGE = 5;
constexpr int GAP = 20;
constexpr int HEIGHT = 50;

} // namespace nx_alarmlabel

NxAlarmLabel::NxAlarmLabel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("AlarmLabel"));
    setFixedHeight(nx_alarmlabel::HEIGHT);
    QFont font = QApplication::font();
    font.setPointSize(15);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addSpacing(nx_alarmlabel::EDGE);
    // The cell index is also the index into the widths, so the CELL_ constants must follow the
    // same display order. Seven cells take 405 px, six gaps 120 and both edges 10: 535 px in all.
    for (int i = 0; i < CELL_COUNT; ++i) {
        if (i > 0)
            m_layout->addSpacing(nx_alarmlabel::GAP);
        m_cells[i] = new QLabel(this);
        m_cells[i]->setFont(font);
        m_cells[i]->setFixedWidth(nx_alarmlabel::tc_c_cellWidths[i]);
        m_layout->addWidget(m_cells[i]);
    }
    m_layout->addSpacing(nx_alarmlabel::EDGE);
    setStyleSheet(QStringLiteral("QFrame#AlarmLabel{background-color : none;}"));
}

NxAlarmLabel::~NxAlarmLabel() = default;

void NxAlarmLabel::setType(QString const& text)
{
    m_cells[CELL_TYPE]->setText(text);
}

void NxAlarmLabel::setPeriod(QString const& text)
{
    m_cells[CELL_PERIOD]->setText(text);
}

void NxAlarmLabel::setTarget(QString const& text)
{
    m_cells[CELL_TARGET]->setText(text);
}

void NxAlarmLabel::setInequality(QString const& text)
{
    m_cells[CELL_INEQUALITY]->setText(text);
}

void NxAlarmLabel::setThreshold(QString const& text)
{
    m_cells[CELL_THRESHOLD]->setText(text);
}

void NxAlarmLabel::setDuration(QString const& text)
{
    m_cells[CELL_DURATION]->setText(text);
}

void NxAlarmLabel::setHysteresis(QString const& text)
{
    m_cells[CELL_HYSTERESIS]->setText(text);
}

void NxAlarmLabel::setHighlight(bool const& highlight)
{
    m_highlight = highlight;
    updateAppColors();
}

void NxAlarmLabel::setInvalid(bool const& invalid)
{
    m_invalid = invalid;
    updateAppColors();
}

void NxAlarmLabel::setEnable(bool const& enable)
{
    m_enabled = enable;
    updateAppColors();
}

// Also to be called after a theme change, since the style sheets hold colour names as text and do
// not follow the palette object.
void NxAlarmLabel::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    if (m_highlight)
        setStyleSheet(QStringLiteral("QFrame#AlarmLabel{background-color : %1; border-radius : 12px}"
                                     "QLabel{background-color : none}")
                          .arg(colors.getFocus().name()));
    else
        setStyleSheet(QStringLiteral("QFrame#AlarmLabel{background-color : none;}"));
    // Disabled wins over invalid: a row that is both gets the disabled colour, and the error
    // colour returns once it is enabled.
    const QColor text = !m_enabled ? colors.getDisabled() : m_invalid ? colors.getError() : colors.getDispText();
    const QString style = QStringLiteral("QLabel{color: %1}").arg(text.name());
    // The text colour is set on each cell, so replacing the frame's style sheet above does not
    // lose it.
    for (QLabel* cell : m_cells)
        cell->setStyleSheet(style);
}

// The base class is not called, so the event stays accepted and presses of other buttons end here
// too, without reaching the parent widget.
void NxAlarmLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed();
}

// Qt sends the release to the widget that took the press, so released() follows even when the
// pointer has left the label in between.
void NxAlarmLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit released();
}

} // namespace NxWidget
} // namespace NxView
