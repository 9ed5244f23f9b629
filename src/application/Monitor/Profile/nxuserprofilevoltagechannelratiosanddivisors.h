#pragma once

#include "Monitor/Tools/nxzeltor3helperfunctions.h"

#include <QJsonObject>
#include <QtGlobal>

namespace NxMonit {

// The voltage-transformer ratio of one V or U channel as a campaign recorded it: primary
// with its SI scale over secondary in thousandths, either possibly divided by root 3.
class NxUserProfileVoltageChannelRatiosAndDivisors {
public:
    NxUserProfileVoltageChannelRatiosAndDivisors();
    NxUserProfileVoltageChannelRatiosAndDivisors(NxUserProfileVoltageChannelRatiosAndDivisors const&) = default;
    NxUserProfileVoltageChannelRatiosAndDivisors&
    operator=(NxUserProfileVoltageChannelRatiosAndDivisors const&) = default;
    virtual ~NxUserProfileVoltageChannelRatiosAndDivisors() = default;

    virtual void Init();

    bool operator==(NxUserProfileVoltageChannelRatiosAndDivisors const& o) const;
    bool operator!=(NxUserProfileVoltageChannelRatiosAndDivisors const& o) const { return !(*this == o); }

    // Primary within 1 to 99,999 and secondary within 1 to 10,000, each correction logged.
    void SetToCorrectValues();
    // 1 (and a log line) for a secondary of 0.
    double GetRatio() const;
    void GetVoltageRatioComponents(SIPrefixCode& scale, quint16& primary, bool& primarySqrt3, quint16& secondary,
                                   bool& secondarySqrt3) const;
    void SetVoltageRatio(SIPrefixCode scale, quint32 primary, bool primarySqrt3, quint32 secondary,
                         bool secondarySqrt3);
    // The channel's object: plain "Primary", "Secondary", the two root-3 flags and "PrimaryScale".
    void LoadFromJSON(QJsonObject const& channel);

    quint32 nPrimaryValueIn100V;
    bool bPrimaryDividedBySqrt3;
    quint32 nSecondaryValueIn10ths;
    bool bSecondaryDividedBySqrt3;
    quint8 primaryScale;
};

} // namespace NxMonit
