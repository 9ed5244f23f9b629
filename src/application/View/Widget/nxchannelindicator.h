#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace NxView {
namespace NxWidget {

// 1: the small tag of the curve viewers' cursor panes; any other value: the normal tag.
enum NxChannelIndicatorType : int { CHANNEL_INDICATOR_NORMAL = 0, CHANNEL_INDICATOR_SMALL = 1 };

// Ring in the channel colour around the channel name, filled when the channel saturates.
class NxChannelIndicator : public QWidget {
public:
    NxChannelIndicator(NxChannelIndicatorType type, QString text, QColor colour, QWidget* parent);
    ~NxChannelIndicator() override;

    void setColor(const QColor& colour);
    void setText(const QString& text);
    void setSaturated(bool saturated);
    QColor getColor() const { return m_colour; }
    QString getText() const { return m_text; }
    bool getSaturated() const { return m_saturated; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NxChannelIndicatorType m_type;
    bool m_saturated = false;
    QString m_text;
    QColor m_colour;
};

} // namespace NxWidget
} // namespace NxView
