#pragma once

#include "nxconfprogrec.h"

namespace NxConf {

// Programmed inrush recording.
class NxConfProgInrush : public NxConfProgRec {
    Q_OBJECT
public:
    explicit NxConfProgInrush(QObject* parent = nullptr);
    ~NxConfProgInrush() override;

    NxConfProgInrush& operator=(NxConfProgInrush const& other);
};

} // namespace NxConf
