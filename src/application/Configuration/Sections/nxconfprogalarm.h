#pragma once

#include "nxconfprogrec.h"

namespace NxConf {

// Programmed alarm recording.
class NxConfProgAlarm : public NxConfProgRec {
    Q_OBJECT
public:
    explicit NxConfProgAlarm(QObject* parent = nullptr);
    ~NxConfProgAlarm() override;

    NxConfProgAlarm& operator=(NxConfProgAlarm const& other);
};

} // namespace NxConf
