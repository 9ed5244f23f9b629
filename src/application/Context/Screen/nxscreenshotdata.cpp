#include "Context/Screen/nxscreenshotdata.h"

namespace NxCtx {

NxScreenshotData::NxScreenshotData() : m_pixels(new uint32_t[PIXELS]()) {}

NxScreenshotData::~NxScreenshotData() = default;

} // namespace NxCtx
