#pragma once

#include "nxconfprogrec.h"

namespace NxConf {

// Programmed transient recording.
class NxConfProgTransient : public NxConfProgRec {
    Q_OBJECT
public:
    explicit NxConfProgTransient(QObject* parent = nullptr);
    ~NxConfProgTransient() override;

    NxConfProgTransient& operator=(NxConfProgTransient const& other);
};

} // namespace NxConf
