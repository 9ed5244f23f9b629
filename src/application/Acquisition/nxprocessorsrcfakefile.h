#pragma once

#include "Acquisition/nxprocessorsrcfakebuffer.h"

#include <QFile>
#include <QString>

namespace NxAcquisition {

// Replays a recorded frame file: the whole file is mapped as the buffer of the base for
// the source's lifetime. A file that cannot be opened or mapped replays nothing.
class NxProcessorSrcFakeFile : public NxProcessorSrcFakeBuffer {
    Q_OBJECT
public:
    // An absolute instrument path goes through the host-path helper.
    NxProcessorSrcFakeFile(QString const& fileName, RunFlags flags);
    ~NxProcessorSrcFakeFile() override;

private:
    QFile m_file;
};

} // namespace NxAcquisition
