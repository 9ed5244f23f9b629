#pragma once

#include <QObject>
#include <QString>

namespace NxConf {

// E-mail settings of the alarm notices.
class NxConfEmail : public QObject {
    Q_OBJECT
public:
    explicit NxConfEmail(QObject* parent = nullptr);
    ~NxConfEmail() override;

    NxConfEmail& operator=(NxConfEmail const& other);

    QString recipient() const { return m_recipient; }
    int setRecipient(QString const& recipient);

signals:
    void newRecipient(QString recipient);

private:
    QString m_recipient;
};

} // namespace NxConf
