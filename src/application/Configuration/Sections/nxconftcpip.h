#pragma once

#include <QObject>

namespace NxConf {

// TCP/IP settings shared by the wired and wireless links.
class NxConfTcpIp : public QObject {
    Q_OBJECT
public:
    explicit NxConfTcpIp(QObject* parent = nullptr);
    ~NxConfTcpIp() override;

    NxConfTcpIp& operator=(NxConfTcpIp const& other);

    bool enable() const { return m_enable; }
    virtual void setEnable(bool on);

signals:
    void newEnable(bool on);

private:
    bool m_enable = false;
};

} // namespace NxConf
