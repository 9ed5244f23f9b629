/*
 * Lays out an alarm label and an enter button in one row and passes texts, flags and colour
 * changes on to them. The text setters each replace one cell of the label and keep no copy here.
 * The highlight is the one flag that reaches both children: it colours the label and shows the
 * button.
 */
#include "View/Widget/nxalarmeditor.h"

#include "View/Widget/nxalarmlabel.h"
#include "View/Widget/nxiconbutton.h"

#include <QHBoxLayout>

namespace NxView {
namespace NxWidget {

namespace nx_alarmeditor {

constexpr int ENTER_ICON = 75;
constexpr int ENTER_BACKGROUND = 1;
constexpr int GAP = 10;
constexpr int HEIGHT = 50;

} // namespace nx_alarmeditor

NxAlarmEditor::NxAlarmEditor(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("AlarmEditor"));
    setFixedHeight(nx_alarmeditor::HEIGHT);
    m_label = new NxAlarmLabel(this);
    m_enterButton = new NxIconButton(nx_alarmeditor::ENTER_ICON, nx_alarmeditor::ENTER_BACKGROUND, this);
    QSizePolicy keep(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Without this the layout would close the button's place while it is hidden, and the row would
    // change at each change of highlight.
    keep.setRetainSizeWhenHidden(true);
    m_enterButton->setSizePolicy(keep);
    m_enterButton->hide();
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addSpacing(nx_alarmeditor::GAP);
    m_layout->addWidget(m_label);
    m_layout->addSpacing(nx_alarmeditor::GAP);
    m_layout->addWidget(m_enterButton);
    m_layout->addSpacing(nx_alarmeditor::GAP);
    // The selector names this object because a style sheet also applies to child widgets, and the
    // label is a QFrame too.
    setStyleSheet(QStringLiteral("QFrame#AlarmEditor{background-color : none;}"));
}

NxAlarmEditor::~NxAlarmEditor() = default;

void NxAlarmEditor::setType(QString const& text)
{
    m_label->setType(text);
}

void NxAlarmEditor::setHarmonicType(QString const& text, uchar order)
{
    // The order is padded with zeros, so 12 gives "012"; a uchar ends at 255 and never needs a
    // fourth digit.
    m_label->setType(QStringLiteral("%1%2").arg(text).arg(uint(order), 3, 10, QLatin1Char('0')));
}

void NxAlarmEditor::setPeriod(QString const& text)
{
    m_label->setPeriod(text);
}

void NxAlarmEditor::setTarget(QString const& text)
{
    m_label->setTarget(text);
}

void NxAlarmEditor::setInequality(QString const& text)
{
    m_label->setInequality(text);
}

void NxAlarmEditor::setThreshold(QString const& text)
{
    m_label->setThreshold(text);
}

void NxAlarmEditor::setDuration(QString const& text)
{
    m_label->setDuration(text);
}

void NxAlarmEditor::setHysteresis(QString const& text)
{
    m_label->setHysteresis(text);
}

void NxAlarmEditor::setHighlight(bool const& highlight)
{
    m_highlight = highlight;
    m_label->setHighlight(highlight);
    // The button follows the highlight alone, so a disabled or invalid row still shows it when
    // highlighted.
    m_enterButton->setVisible(highlight);
}

void NxAlarmEditor::setEnable(bool const& enable)
{
    m_enabled = enable;
    m_label->setEnable(enable);
}

void NxAlarmEditor::setInvalid(bool const& invalid)
{
    m_label->setInvalid(invalid);
}

// Overwrites all seven cells. Each later setter brings back only its own cell, so a full
// configuration needs every one of them called again.
void NxAlarmEditor::displayEmptyConfiguration()
{
    const QString dash = QStringLiteral("-");
    m_label->setType(dash);
    m_label->setPeriod(dash);
    m_label->setTarget(dash);
    m_label->setInequality(dash);
    m_label->setThreshold(dash);
    m_label->setDuration(dash);
    m_label->setHysteresis(dash);
}

void NxAlarmEditor::updateAppColors()
{
    m_label->updateAppColors();
    m_enterButton->updateAppColors();
}

} // namespace NxWidget
} // namespace NxView
