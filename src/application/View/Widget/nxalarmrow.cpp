/*
 * Draws a row of eight fixed-width labels from values held in the object. Each setter stores one
 * value and calls updateAppColors(), which rewrites every text, colour and visibility, so a theme
 * change needs that call alone. fitToWidth() stands apart: it changes column widths and leaves the
 * contents as they are. The constructor writes no text or colour, and the row stays hidden until
 * it is shown from outside.
 */
#include "View/Widget/nxalarmrow.h"

#include "View/nxuicolors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QList>

#include <algorithm>

namespace NxView {
namespace NxWidget {

namespace {

// Starts from the application font on each call, so a changed application font reaches the row at
// its next refresh.
QFont alarmRowFont()
{
    QFont font = QApplication::font();
    font.setWeight(QFont::Normal);
    font.setPointSize(15);
    return font;
}

} // namespace

NxAlarmRow::NxAlarmRow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AlarmRow"));
    QSizePolicy keep = sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    setSizePolicy(keep);

    m_layout = new QHBoxLayout();
    m_layout->setContentsMargins(1, 1, 1, 1);
    m_layout->setSpacing(10);
    setLayout(m_layout);
    m_layout->addSpacing(10);
    struct Column {
        NxFitLabel** label;
        int width;
        Qt::Alignment alignment;
    };
    // Each entry holds the address of a member pointer, so the loop both creates the label and
    // fills the member. Table order is screen order; the widths add up to 1080 px.
    const Column columns[] = {{&m_dateLabel, 180, Qt::AlignCenter},    {&m_timeLabel, 180, Qt::AlignCenter},
                              {&m_channelLabel, 50, Qt::AlignLeft},    {&m_directionLabel, 40, Qt::AlignLeft},
                              {&m_typeLabel, 150, Qt::AlignLeft},      {&m_extremumLabel, 250, Qt::AlignRight},
                              {&m_durationLabel, 200, Qt::AlignRight}, {&m_endMarkLabel, 30, Qt::AlignLeft}};
    for (const Column& c : columns) {
        auto* label = new NxFitLabel(this);
        label->setFont(alarmRowFont());
        QSizePolicy policy = label->sizePolicy();
        // A hidden date or time keeps its width, so the columns after it do not move.
        policy.setRetainSizeWhenHidden(true);
        label->setSizePolicy(policy);
        label->setFixedWidth(c.width);
        label->setAlignment(c.alignment | Qt::AlignVCenter);
        label->setTextFormat(Qt::PlainText);
        m_layout->addWidget(label);
        *c.label = label;
    }
    // Only the end mark is rich text, built from a number.
    m_endMarkLabel->setTextFormat(Qt::RichText);
    m_layout->addSpacing(10);
    hide();
}

NxAlarmRow::~NxAlarmRow() = default;

void NxAlarmRow::fitToWidth(int width)
{
    const QList<QLabel*> columns = {m_dateLabel, m_timeLabel,     m_channelLabel,  m_directionLabel,
                                    m_typeLabel, m_extremumLabel, m_durationLabel, m_endMarkLabel};
    int total = 0;
    for (QLabel* label : columns)
        total += label->maximumWidth();
    const QMargins margins = m_layout->contentsMargins();
    // Counts 2 px of margins, two 10 px end spacers and nine 10 px gaps: 112 px that cannot
    // shrink. With 1080 px of columns, a width of 1192 or more changes nothing.
    const int fixed = margins.left() + margins.right() + 20 + m_layout->spacing() * (columns.size() + 1);
    if (total <= 0 || fixed + total <= width)
        return;
    // A width of 652 leaves 540 px for 1080 px of columns, so the scale is 0.5 and a 180 px column
    // becomes 90. Below 112 px, max() holds the scale at 0 instead of letting it go negative. The
    // cast rounds down, so the columns never outgrow the room, and the next call starts from these
    // narrowed widths.
    const double scale = double(std::max(0, width - fixed)) / double(total);
    for (QLabel* label : columns)
        label->setFixedWidth(int(label->maximumWidth() * scale));
}

void NxAlarmRow::setDisplayDate(bool display)
{
    m_displayDate = display;
    updateAppColors();
}

void NxAlarmRow::setDisplayTime(bool display)
{
    m_displayTime = display;
    updateAppColors();
}

void NxAlarmRow::setDate(QString date)
{
    m_date = std::move(date);
    updateAppColors();
}

void NxAlarmRow::setTime(QString time)
{
    m_time = std::move(time);
    updateAppColors();
}

void NxAlarmRow::setChan(QString channel)
{
    m_channel = std::move(channel);
    updateAppColors();
}

void NxAlarmRow::setInequalityDirection(QString direction)
{
    m_direction = std::move(direction);
    updateAppColors();
}

void NxAlarmRow::setType(QString type)
{
    m_type = std::move(type);
    updateAppColors();
}

void NxAlarmRow::setExtremum(QString extremum)
{
    m_extremum = std::move(extremum);
    updateAppColors();
}

void NxAlarmRow::setDuration(QString duration)
{
    m_duration = std::move(duration);
    updateAppColors();
}

void NxAlarmRow::setAbort(unsigned char code)
{
    m_endCode = code;
    updateAppColors();
}

void NxAlarmRow::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    for (QLabel* label : {m_dateLabel, m_timeLabel, m_channelLabel, m_directionLabel, m_typeLabel, m_extremumLabel,
                          m_durationLabel, m_endMarkLabel})
        label->setFont(alarmRowFont());
    setStyleSheet(QStringLiteral("QWidget#AlarmRow { background-color: %1 }").arg(colors.getDispBackground().name()));
    m_dateLabel->setVisible(m_displayDate);
    m_timeLabel->setVisible(m_displayTime);
    m_dateLabel->setText(m_date);
    m_timeLabel->setText(m_time);
    m_channelLabel->setText(m_channel);
    m_directionLabel->setText(m_direction);
    m_typeLabel->setText(m_type);
    m_extremumLabel->setText(m_extremum);
    m_durationLabel->setText(m_duration);
    QColor mark = colors.getDispText();
    // Codes 1, 2 and 6 leave the mark empty and the duration in the normal colour. Any other code,
    // say 4, shows a superscript 4 and puts both labels in the error colour.
    if (m_endCode == 1 || m_endCode == 2 || m_endCode == 6) {
        m_endMarkLabel->clear();
    } else {
        m_endMarkLabel->setText(QStringLiteral("<sup>%1").arg(int(m_endCode)));
        mark = colors.getError();
    }
    const QString markStyle = QStringLiteral("QLabel { color: %1 }").arg(mark.name());
    m_endMarkLabel->setStyleSheet(markStyle);
    m_durationLabel->setStyleSheet(markStyle);
}

} // namespace NxWidget
} // namespace NxView
