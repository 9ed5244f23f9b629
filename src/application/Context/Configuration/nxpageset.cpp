#include "Context/Configuration/nxpageset.h"

namespace NxCtx {

NxPageSet& NxPageSet::operator=(NxPageSet const& other)
{
    if (this != &other) {
        setFirst(other.m_first);
        setLast(other.m_last);
        setCurrent(other.m_current);
    }
    return *this;
}

void NxPageSet::setCurrent(uint16_t current)
{
    if (current >= m_first && current <= m_last)
        m_current = current;
}

void NxPageSet::setFirst(uint16_t first)
{
    m_first = first;
    update();
}

void NxPageSet::setLast(uint16_t last)
{
    if (last > LAST_MAX)
        return;
    m_last = last;
    update();
}

void NxPageSet::reset()
{
    m_first = 1;
    m_current = 1;
    m_last = 1;
}

uint16_t NxPageSet::previous()
{
    m_current = m_current <= m_first ? m_last : static_cast<uint16_t>(m_current - 1);
    return m_current;
}

uint16_t NxPageSet::next()
{
    m_current = m_current >= m_last ? m_first : static_cast<uint16_t>(m_current + 1);
    return m_current;
}

uint16_t NxPageSet::count() const
{
    if (m_first == 0 || m_last == 0)
        return 0;
    return static_cast<uint16_t>(m_last - m_first + 1);
}

uint16_t NxPageSet::increase(uint16_t pages)
{
    if (m_first == 0 || m_last == 0 || int(m_last) >= 65000 - int(pages))
        return 0;
    m_last = static_cast<uint16_t>(m_last + pages);
    return count();
}

uint16_t NxPageSet::decrease()
{
    if (m_first == 0 || m_last <= 1)
        return 0;
    m_last = static_cast<uint16_t>(m_last - 1);
    update();
    return count();
}

QString NxPageSet::toString() const
{
    return QStringLiteral("%1/%2").arg(m_current).arg(m_last);
}

void NxPageSet::update()
{
    if (m_first != 0 && m_current < m_first)
        m_current = m_first;
    if (m_last != 0 && m_current > m_last)
        m_current = m_last;
}

} // namespace NxCtx
