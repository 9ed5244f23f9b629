#include "Context/Services/nxalarmmail.h"

#include "Configuration/Alarm/nxalarm.h"

namespace NxCtx {

NxAlarmMail::NxAlarmMail(QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
}

void NxAlarmMail::push(QString const& line)
{
    if (m_pending.size() < MAX_PENDING_LINES)
        m_pending.append(line);
    if (!m_timer.isActive())
        flush();
}

void NxAlarmMail::flush()
{
    if (m_subject.isEmpty() && m_subjectSource)
        m_subject = m_subjectSource();
    if (m_pending.isEmpty())
        return;
    const QString recipient = m_recipientSource ? m_recipientSource() : QString();
    if (m_sender)
        m_sender(m_subject, m_pending.join(QLatin1Char('\n')), recipient);
    m_pending.clear();
    m_timer.start(BATCH_PERIOD_MS);
}

QString NxAlarmMail::line(unsigned number, NxConf::NxAlarmParameters const& parameters,
                          NxConf::NxPowerFactorSymbol symbol)
{
    using namespace NxConf;
    QString text = QStringLiteral("[") + QString::number(number + 1) + QStringLiteral("]");
    text += QLatin1Char(' ') + parameters.getType().toText(QVariant::fromValue(symbol));
    text += QLatin1Char(' ') + parameters.getFrameType().toText();
    text += QLatin1Char(' ') + parameters.getChannelConfig().toText();
    text += QLatin1Char(' ') + parameters.getComparatorType().toText();
    text += QLatin1Char(' ') + QString::number(double(parameters.getTriggeringThreshold()), 'g', 6) +
            parameters.getTriggeringThresholdPrefix().toText() +
            NxTools::NxAlarm::getThresholdUnit(parameters.getType());
    text += QStringLiteral("  ") + parameters.getHysteresis().toText();

    double duration = parameters.getMinimumDuration();
    QString unit;
    switch (parameters.getMinimumDurationUnit().value()) {
    case DURATION_UNIT_CENTISECOND:
        duration /= 100.0;
        unit = QStringLiteral("s");
        break;
    case DURATION_UNIT_SECOND:
        unit = QStringLiteral("s");
        break;
    case DURATION_UNIT_MINUTE:
        unit = QStringLiteral("min");
        break;
    case DURATION_UNIT_HOUR:
        unit = QStringLiteral("h");
        break;
    case DURATION_UNIT_DAY:
        unit = QStringLiteral("d");
        break;
    default:
        duration = 0.0;
        break;
    }
    text += QStringLiteral("  ") + QString::number(duration, 'g', 6) + QLatin1Char(' ') + unit;
    return text;
}

QString NxAlarmMail::makeSubject(QString const& brand, QString const& model, QString const& warranty)
{
    return QStringLiteral("Alarm sent from ") + brand + model + QLatin1Char(',') + warranty;
}

} // namespace NxCtx
