#pragma once

#include "Common/nxobjectserializer.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

namespace NxConf {

// The one recipient of the alarm and test e-mails sent through the relay service.
class NxConfEmail : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    explicit NxConfEmail(QObject* parent = nullptr);
    NxConfEmail(NxConfEmail const& other, QObject* parent);
    ~NxConfEmail() override;

    // Always emits emailConfigChangedSignal.
    NxConfEmail& operator=(NxConfEmail const& other);

    // Empty when no address is set.
    QString recipient() const { return m_recipient; }
    // One address (no control characters, "," or ";") or the empty text, else 2; emits
    // emailConfigChangedSignal on every accepted call.
    int setRecipient(QString const& recipient);
    static bool takesRecipient(QString const& recipient);

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

signals:
    void emailConfigChangedSignal(QString recipient);

private:
    QString m_recipient;
};

} // namespace NxConf
