#pragma once

#include <QObject>

namespace NxConf {

// Wi-Fi station.
class NxConfWifi : public QObject {
    Q_OBJECT
public:
    explicit NxConfWifi(QObject* parent = nullptr);
    ~NxConfWifi() override;

    NxConfWifi& operator=(NxConfWifi const& other);

    bool enable() const { return m_enable; }
    virtual void setEnable(bool on);

signals:
    void newEnable(bool on);

private:
    bool m_enable = false;
};

} // namespace NxConf
