#include "Context/Configuration/nxcursorset.h"

#include "Context/Configuration/nxpageset.h"

#include <cstdint>

namespace NxCtx {

NxCursorSet::NxCursorSet(NxPageSet* pages, double leftBorder, double rightBorder)
    : m_pages(pages), m_leftBorder(leftBorder), m_rightBorder(rightBorder)
{
}

NxCursorSet& NxCursorSet::operator=(NxCursorSet const& other)
{
    if (this != &other) {
        m_pages = other.m_pages;
        m_leftBorder = other.m_leftBorder;
        m_rightBorder = other.m_rightBorder;
        setPosition(other.m_position);
        setLimit(other.m_leftLimit, other.m_rightLimit);
    }
    return *this;
}

double NxCursorSet::middle() const
{
    return static_cast<int16_t>(static_cast<int>((m_leftLimit + m_rightLimit) * 0.5));
}

double NxCursorSet::left(double step)
{
    if (m_locked)
        return m_position;
    if (m_pages != nullptr && m_pages->isFirst()) {
        if (m_position != m_leftLimit)
            m_position = m_position <= m_leftLimit + step ? m_leftLimit : m_position - step;
    } else if (m_pages != nullptr) {
        if (m_position == m_leftBorder) {
            m_pages->previous();
            m_position = m_rightBorder;
        } else {
            m_position = m_position <= m_leftBorder + step ? m_leftBorder : m_position - step;
        }
    } else if (m_leftLimit == -1.0) {
        if (m_position == m_leftBorder)
            m_position = m_rightBorder;
        else
            m_position = m_position <= m_leftBorder + step ? m_leftBorder : m_position - step;
    } else if (m_position != m_leftLimit) {
        m_position = m_position <= m_leftLimit + step ? m_leftLimit : m_position - step;
    }
    return m_position;
}

double NxCursorSet::right(double step)
{
    if (m_locked)
        return m_position;
    if (m_pages != nullptr && m_pages->isLast()) {
        if (m_position != m_rightLimit)
            m_position = m_position >= m_rightLimit - step ? m_rightLimit : m_position + step;
    } else if (m_pages != nullptr) {
        if (m_position == m_rightBorder) {
            m_pages->next();
            m_position = m_leftBorder;
        } else {
            m_position = m_position >= m_rightBorder - step ? m_rightBorder : m_position + step;
        }
    } else if (m_rightLimit == -1.0) {
        if (m_position == m_rightBorder)
            m_position = m_leftBorder;
        else
            m_position = m_position >= m_rightBorder - step ? m_rightBorder : m_position + step;
    } else if (m_position != m_rightLimit) {
        m_position = m_position >= m_rightLimit - step ? m_rightLimit : m_position + step;
    }
    return m_position;
}

void NxCursorSet::update()
{
    if (m_pages != nullptr) {
        if (m_leftLimit != -1.0 && m_pages->isFirst() && m_position < m_leftLimit)
            m_position = m_leftLimit;
        if (m_rightLimit != -1.0 && m_pages->isLast() && m_position > m_rightLimit)
            m_position = m_rightLimit;
        return;
    }
    if (m_leftLimit != -1.0 && m_position < m_leftLimit)
        m_position = m_leftLimit;
    if (m_rightLimit != -1.0 && m_position > m_rightLimit)
        m_position = m_rightLimit;
}

void NxCursorSet::setPosition(double position)
{
    if (m_locked)
        return;
    m_position = position;
    update();
}

void NxCursorSet::setLimit(double left, double right)
{
    if (m_pages != nullptr) {
        if (left != -1.0)
            m_leftLimit = left;
        if (right != -1.0)
            m_rightLimit = right;
    } else {
        m_leftLimit = left;
        m_rightLimit = right;
    }
    update();
}

} // namespace NxCtx
