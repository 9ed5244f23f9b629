#include "Context/Screen/nxscreenshotdataring.h"

#include <QMutexLocker>

namespace NxCtx {

NxScreenshotDataRing::NxScreenshotDataRing() = default;

void NxScreenshotDataRing::reset()
{
    QMutexLocker lock(&m_mutex);
    for (NxScreenshotData& slot : m_slots)
        slot.reset();
    m_displayId = NxView::NxDisp::DISPLAY_NONE;
    m_newest = 0;
    m_boundary = 0;
}

bool NxScreenshotDataRing::isEmpty() const
{
    QMutexLocker lock(&m_mutex);
    return m_newest == m_boundary;
}

uint32_t* NxScreenshotDataRing::incrementImageIndex(Nx::NxTimeSpec const& time)
{
    QMutexLocker lock(&m_mutex);
    ++m_newest;
    if (m_newest == SLOTS) {
        m_newest = 0;
        if (m_boundary == 0)
            m_boundary = 1;
    } else if (m_newest == m_boundary) {
        m_boundary = int16_t((m_boundary + 1) % SLOTS);
    }
    NxScreenshotData& slot = m_slots[std::size_t(m_newest)];
    slot.reset();
    slot.setTimeSpec(time);
    return slot.getScreenshot();
}

void NxScreenshotDataRing::removeLastImage()
{
    QMutexLocker lock(&m_mutex);
    if (m_newest == m_boundary)
        return;
    m_slots[std::size_t(m_newest)].reset();
    m_newest = int16_t(m_newest == 0 ? SLOTS - 1 : m_newest - 1);
}

Nx::NxTimeSpec NxScreenshotDataRing::getTimeSpec() const
{
    QMutexLocker lock(&m_mutex);
    return m_newest == m_boundary ? Nx::DEFAULT_TIME : m_slots[std::size_t(m_newest)].getTimeSpec();
}

Nx::NxTimeSpec NxScreenshotDataRing::getTimeSpec(int index) const
{
    QMutexLocker lock(&m_mutex);
    return index >= 0 && index < SLOTS ? m_slots[std::size_t(index)].getTimeSpec() : Nx::DEFAULT_TIME;
}

NxView::NxDisp::NxDisplayId NxScreenshotDataRing::getDisplayId() const
{
    QMutexLocker lock(&m_mutex);
    return m_displayId;
}

void NxScreenshotDataRing::setDisplayId(NxView::NxDisp::NxDisplayId id)
{
    QMutexLocker lock(&m_mutex);
    m_displayId = id;
}

int16_t NxScreenshotDataRing::getLatestImageIndex() const
{
    QMutexLocker lock(&m_mutex);
    return m_newest;
}

} // namespace NxCtx
