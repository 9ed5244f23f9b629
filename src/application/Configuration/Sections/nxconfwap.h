#pragma once

#include <QObject>

namespace NxConf {

// Wi-Fi access point.
class NxConfWap : public QObject {
    Q_OBJECT
public:
    explicit NxConfWap(QObject* parent = nullptr);
    ~NxConfWap() override;

    NxConfWap& operator=(NxConfWap const& other);

    bool enable() const { return m_enable; }
    virtual void setEnable(bool on);

signals:
    void newEnable(bool on);

private:
    bool m_enable = false;
};

} // namespace NxConf
