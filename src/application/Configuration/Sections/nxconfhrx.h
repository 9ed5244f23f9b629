#pragma once

#include "Common/nxobjectserializer.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

namespace NxConf {

// Relay service: whether the relay link is wanted now (never stored) and the device
// password the instrument authenticates with. The password is a secret: documents keep
// it in Base64, logs never see it.
class NxConfHrx : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    // Punctuation of the generated passwords: printable ASCII but letters, digits,
    // space and comma (31 characters).
    static const QString PUNCTUATION;

    explicit NxConfHrx(QObject* parent = nullptr);
    NxConfHrx(NxConfHrx const& other, QObject* parent);
    ~NxConfHrx() override;

    NxConfHrx& operator=(NxConfHrx const& other);

    bool enable() const { return m_enable; }
    QString devicePassword() const { return m_devicePassword; }

    // Emit only on a change; always answer 0.
    int setEnable(bool enable);
    int setDevicePassword(QString const& password);

    // A new random password, without signal: 12 to 24 characters with lower-case and
    // upper-case letters, digits and punctuation, each class at least once, drawn from
    // the operating system's random source.
    void generateDefaultPassword();

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

signals:
    void newEnableState(bool enable, QString devicePassword);
    void newHrxConfig(bool enable, QString devicePassword);

private:
    bool m_enable = false;
    QString m_devicePassword;
};

} // namespace NxConf
