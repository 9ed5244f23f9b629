#pragma once

#include "Configuration/Sections/nxalarmparameters.h"
#include "ConfigurationEnums/nxpowerfactorsymbol.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace NxCtx {

// Alarm e-mails: the first line after a quiet period is mailed at once, the following ones
// are gathered and mailed together every five minutes; a window that ends empty ends the
// cycle. GUI thread only.
class NxAlarmMail : public QObject {
    Q_OBJECT
public:
    static constexpr int MAX_PENDING_LINES = 1000;
    static constexpr int BATCH_PERIOD_MS = 300000;

    using Sender = std::function<void(QString const& subject, QString const& body, QString const& recipient)>;

    explicit NxAlarmMail(QObject* parent = nullptr);

    // How a mail leaves; the subject and the recipient are asked when a mail is sent.
    void setSender(Sender sender) { m_sender = std::move(sender); }
    void setSubjectSource(std::function<QString()> source) { m_subjectSource = std::move(source); }
    void setRecipientSource(std::function<QString()> source) { m_recipientSource = std::move(source); }

    // Appends the line (dropped beyond 1000 pending ones) and mails at once when no window runs.
    void push(QString const& line);
    // End of a window: mails the pending lines and opens the next window, if any is pending.
    void flush();

    QTimer* timer() { return &m_timer; }
    QStringList const& pending() const { return m_pending; }
    QString const& subject() const { return m_subject; }

    // "[n+1] measurement period target comparator threshold  hysteresis  duration unit".
    static QString line(unsigned number, NxConf::NxAlarmParameters const& parameters,
                        NxConf::NxPowerFactorSymbol symbol);
    // "Alarm sent from " + brand + model + "," + warranty number.
    static QString makeSubject(QString const& brand, QString const& model, QString const& warranty);

private:
    QStringList m_pending;
    QTimer m_timer;
    QString m_subject;
    Sender m_sender;
    std::function<QString()> m_subjectSource;
    std::function<QString()> m_recipientSource;
};

} // namespace NxCtx
