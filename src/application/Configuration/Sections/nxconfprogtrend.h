#pragma once

#include "nxconfprogrec.h"

namespace NxConf {

// Programmed trend recording.
class NxConfProgTrend : public NxConfProgRec {
    Q_OBJECT
public:
    explicit NxConfProgTrend(QObject* parent = nullptr);
    ~NxConfProgTrend() override;

    NxConfProgTrend& operator=(NxConfProgTrend const& other);
};

} // namespace NxConf
