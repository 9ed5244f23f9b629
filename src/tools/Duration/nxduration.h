#pragma once

#include <QString>

namespace NxTools {

// A duration in nanoseconds with the compact text of the record lists:
// at most two units ("3d05", "5h07", "7min09", "9s05", "0s05", "< 0s00", "> 9999d").
class NxDuration {
public:
    NxDuration() = default;
    explicit NxDuration(unsigned long long ns) : m_ns(ns) {}

    void setValue(unsigned long long ns) { m_ns = ns; }
    unsigned long long getValue() const { return m_ns; }

    QString toString() const;

private:
    unsigned long long m_ns = 0;
};

} // namespace NxTools
