#pragma once

#include <QObject>

namespace NxConf {

// Alarm quick start.
class NxConfAlarmQuickstart : public QObject {
    Q_OBJECT
public:
    explicit NxConfAlarmQuickstart(QObject* parent = nullptr);
    ~NxConfAlarmQuickstart() override;

    NxConfAlarmQuickstart& operator=(NxConfAlarmQuickstart const& other);
};

} // namespace NxConf
