#pragma once

#include <QObject>

namespace NxConf {

// Alarm set-up.
class NxConfAlarm : public QObject {
    Q_OBJECT
public:
    explicit NxConfAlarm(QObject* parent = nullptr);
    ~NxConfAlarm() override;

    NxConfAlarm& operator=(NxConfAlarm const& other);
};

} // namespace NxConf
