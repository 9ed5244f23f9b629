#pragma once

#include "View/Widget/nxfitlabel.h"

#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace NxView {
namespace NxWidget {

// One line of the alarm record list; a code after the duration marks an event that did not
// end in an ordinary way. The texts come from the campaign files: shown as plain text.
class NxAlarmRow : public QWidget {
public:
    explicit NxAlarmRow(QWidget* parent);
    ~NxAlarmRow() override;

    void setDisplayDate(bool display);
    void setDisplayTime(bool display);
    void setDate(QString date);
    void setTime(QString time);
    void setChan(QString channel);
    void setInequalityDirection(QString direction);
    void setType(QString type);
    void setExtremum(QString extremum);
    void setDuration(QString duration);
    void setAbort(unsigned char code);
    void updateAppColors();
    // Narrows the columns in proportion so that the row fits that width; never widens them.
    void fitToWidth(int width);

private:
    bool m_displayDate = true;
    bool m_displayTime = true;
    QString m_date;
    QString m_time;
    QString m_channel;
    QString m_direction;
    QString m_type;
    QString m_extremum;
    QString m_duration;
    unsigned char m_endCode = 0;
    QHBoxLayout* m_layout = nullptr;
    NxFitLabel* m_dateLabel = nullptr;
    NxFitLabel* m_timeLabel = nullptr;
    NxFitLabel* m_channelLabel = nullptr;
    NxFitLabel* m_directionLabel = nullptr;
    NxFitLabel* m_typeLabel = nullptr;
    NxFitLabel* m_extremumLabel = nullptr;
    NxFitLabel* m_durationLabel = nullptr;
    NxFitLabel* m_endMarkLabel = nullptr;
};

} // namespace NxWidget
} // namespace NxView
