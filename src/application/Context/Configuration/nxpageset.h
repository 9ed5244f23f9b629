#pragma once

#include <cstdint>

namespace NxCtx {

// Paging state of a list screen: the page shown and how many there are.
class NxPageSet {
public:
    NxPageSet() = default;

    uint16_t currentPage() const { return m_current; }
    uint16_t pageCount() const { return m_count; }
    void setPageCount(uint16_t count)
    {
        m_count = count;
        if (m_current >= m_count)
            m_current = m_count == 0 ? 0 : static_cast<uint16_t>(m_count - 1);
    }
    bool setCurrentPage(uint16_t page)
    {
        if (page >= m_count)
            return false;
        m_current = page;
        return true;
    }

private:
    uint16_t m_current = 0;
    uint16_t m_count = 0;
};

} // namespace NxCtx
