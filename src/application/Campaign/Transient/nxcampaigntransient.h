#pragma once

#include "Campaign/nxcampaign.h"
#include "Common/nxtimespec.h"

#include <array>
#include <cassert>
#include <cstdint>

namespace NxCamp {

// The parameters of one capture, in the order of the record: its kind (1 surge,
// 2 transient), the trigger channel and time (UTC), and for a surge its peak and times.
struct NxTransientCaptureParamsStruct {
    uint32_t kind = 2;
    uint8_t triggerChannel = 0; // V1
    Nx::NxTimeSpec triggerTime;
    float surgePeak = 0.0f;
    Nx::NxTimeSpec surgeT;
    Nx::NxTimeSpec surgeTw;
};

// A transient and surge campaign with its nominal frequency and trigger thresholds.
class NxCampaignTransient : public NxCampaign {
    Q_OBJECT
public:
    NxCampaignTransient();
    ~NxCampaignTransient() override;

    // 1 for 50 Hz, 2 for 60 Hz.
    unsigned char nominalFreq() const { return m_nominalFreq; }
    // V1, V2, V3, VN (0 to 3); U1, U2, U3 (0 to 2); A1, A2, A3, AN (0 to 3).
    float thresholdV(unsigned char i) const
    {
        assert(i < m_thresholdV.size());
        return m_thresholdV[i];
    }
    float thresholdU(unsigned char i) const
    {
        assert(i < m_thresholdU.size());
        return m_thresholdU[i];
    }
    float thresholdA(unsigned char i) const
    {
        assert(i < m_thresholdA.size());
        return m_thresholdA[i];
    }

    // Filled by the campaign reader from the campaign's own description.
    void setNominalFreq(unsigned char code) { m_nominalFreq = code; }
    void setThresholds(std::array<float, 4> v, std::array<float, 3> u, std::array<float, 4> a)
    {
        m_thresholdV = v;
        m_thresholdU = u;
        m_thresholdA = a;
    }

public slots:
    // The transient reader lists the campaign's captures; until it does there is nothing to check.
    void checkPropertyFilesPath() override;
    void checkDataFilesPath() override;
    void flushData() override;

private:
    unsigned char m_nominalFreq = 1;
    std::array<float, 4> m_thresholdV{};
    std::array<float, 3> m_thresholdU{};
    std::array<float, 4> m_thresholdA{};
};

} // namespace NxCamp
