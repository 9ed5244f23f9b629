#pragma once

namespace NxCtx {

class NxPageSet;

// Horizontal position of a chart cursor, moved by steps between the borders of a page and
// inside optional limits (-1: none), optionally across the pages of a page set (not owned).
class NxCursorSet {
public:
    NxCursorSet(NxPageSet* pages, double leftBorder, double rightBorder);
    NxCursorSet(NxCursorSet const& other) = default;
    // The locked flag stays the target's own.
    NxCursorSet& operator=(NxCursorSet const& other);

    NxPageSet* pageSet() const { return m_pages; }
    double leftBorder() const { return m_leftBorder; }
    double rightBorder() const { return m_rightBorder; }
    double position() const { return m_position; }
    double leftLimit() const { return m_leftLimit; }
    double rightLimit() const { return m_rightLimit; }
    double middle() const;
    void lock() { m_locked = true; }
    void unlock() { m_locked = false; }
    bool isLocked() const { return m_locked; }

    // Without limits and page set, a step taken from a border wraps to the other one.
    double left(double step);
    double right(double step);
    void update();
    void setPosition(double position);
    void setLimit(double left, double right);

private:
    NxPageSet* m_pages;
    bool m_locked = false;
    double m_leftBorder;
    double m_rightBorder;
    double m_position = 1.0;
    double m_leftLimit = -1.0;
    double m_rightLimit = -1.0;
};

} // namespace NxCtx
