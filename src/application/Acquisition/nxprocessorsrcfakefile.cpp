#include "Acquisition/nxprocessorsrcfakefile.h"

#include "Common/nxlog.h"
#include "nxhostpath.h"

#include <limits>

namespace NxAcquisition {

namespace {
const auto processorSrcFakeFileLogger = NX_LOGGER("NxProcessorSrcFakeFile");
} // namespace

NxProcessorSrcFakeFile::NxProcessorSrcFakeFile(QString const& fileName, RunFlags flags)
    : NxProcessorSrcFakeBuffer(nullptr, 0, flags), m_file(NxPlatform::hostPath(fileName))
{
    if (!m_file.open(QIODevice::ReadOnly)) {
        NX_WARN(processorSrcFakeFileLogger, "cannot open {}: {}", m_file.fileName(), m_file.errorString());
        return;
    }
    const qint64 size = m_file.size();
    if (size == 0)
        return;
    if (size > qint64(std::numeric_limits<unsigned int>::max())) {
        NX_WARN(processorSrcFakeFileLogger, "{} is too large to replay ({} bytes)", m_file.fileName(), size);
        return;
    }
    // A private mapping: a sink that writes into a frame changes neither the file nor
    // faults on read-only pages.
    uchar* data = m_file.map(0, size, QFileDevice::MapPrivateOption);
    if (!data) {
        NX_WARN(processorSrcFakeFileLogger, "cannot map {}: {}", m_file.fileName(), m_file.errorString());
        return;
    }
    setData(data, unsigned(size));
}

NxProcessorSrcFakeFile::~NxProcessorSrcFakeFile() = default;

} // namespace NxAcquisition
