#pragma once

#include <QString>

#include <cstdint>

namespace NxCtx {

// Numbered pages with a current one, shared by every paged list and chart. First or last 0
// means the set is undefined; last never passes 64999.
class NxPageSet {
public:
    static constexpr uint16_t LAST_MAX = 64999;

    NxPageSet() = default;
    NxPageSet(NxPageSet const& other) = default;
    NxPageSet& operator=(NxPageSet const& other);

    uint16_t first() const { return m_first; }
    uint16_t last() const { return m_last; }
    uint16_t current() const { return m_current; }

    void setCurrent(uint16_t current);
    void setFirst(uint16_t first);
    void setLast(uint16_t last);
    void reset();
    // Both wrap: before the first page comes the last, after the last the first.
    uint16_t previous();
    uint16_t next();
    bool isFirst() const { return m_first != 0 && m_current == m_first; }
    bool isLast() const { return m_last != 0 && m_current == m_last; }
    uint16_t count() const;
    // New count, or 0 when refused.
    uint16_t increase(uint16_t pages);
    uint16_t decrease();
    QString toString() const;
    // Brings current back between first and last.
    void update();

private:
    uint16_t m_first = 1;
    uint16_t m_last = 1;
    uint16_t m_current = 1;
};

} // namespace NxCtx
