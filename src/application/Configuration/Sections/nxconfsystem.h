#pragma once

#include <QObject>
#include <QString>

namespace NxConf {

// System settings: the configuration-lock password.
class NxConfSystem : public QObject {
    Q_OBJECT
public:
    explicit NxConfSystem(QObject* parent = nullptr);
    ~NxConfSystem() override;

    NxConfSystem& operator=(NxConfSystem const& other);

    QString password() const { return m_password; }
    int setPassword(QString const& password);

signals:
    // Carries no text: the password is never handed around in signals.
    void newPassword();

private:
    QString m_password;
};

} // namespace NxConf
