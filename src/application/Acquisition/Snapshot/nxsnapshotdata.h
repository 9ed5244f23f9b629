#pragma once

#include "Acquisition/FrameSom/nxframeenergy.h"
#include "Acquisition/FrameSom/nxframevaluesfrom3seconds.h"
#include "Acquisition/FrameSom/nxframevaluesfromcycles.h"
#include "Acquisition/FrameSom/nxframevaluesfromhalfcycles.h"
#include "Common/nxobjectserializer.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "FrameRaw/nxframeraw.h"
#include "FrameRaw/nxsnapshotframe.h"

#include <QMutex>
#include <QVariant>

#include <chrono>
#include <memory>

namespace NxAcquisition {

enum accessRequest : int { ACCESS_TRY_LOCK = 0, ACCESS_LOCK = 1, ACCESS_UNLOCK = 2 };

// Converted samples of L1, L2, L3 and N: samples, minima and maxima of each.
struct st_L123NSamples {
    struct Channel {
        double samples[NxFrameRaw::NxFrameSample::SAMPLES];
        double minima[NxFrameRaw::NxFrameSample::SAMPLES];
        double maxima[NxFrameRaw::NxFrameSample::SAMPLES];
    };
    Channel channel[4];
};

// The latest copy of every frame kind, for readers outside the measurement thread. The
// measurement thread only try-locks it: a reader holding the lock freezes it as it is.
class NxSnapshotData : public NxSerializer::NxObjectSerializer {
public:
    NxSnapshotData();
    ~NxSnapshotData() override;

    // 0 try-lock (its result), 1 lock, 2 unlock; any other request does nothing.
    bool access(accessRequest request);
    // The lock, waited for `wait` at most: whether it was taken.
    bool lockWithin(std::chrono::milliseconds wait);

    // The caller holds the lock. Kind 9 and kinds above 18 do nothing.
    void setFrameData(NxSnapshotFrame kind, void const* data);
    // One measure at byte `offset` of a copy; null when it has no valid value or would run
    // past the copy. The caller holds the lock.
    QVariant getFrameData(NxSnapshotFrame kind, NxConf::NxGlobalType type, unsigned offset, bool reduced);

    void rawAxToSample(st_L123NSamples& out) const;
    void rawVxToSample(st_L123NSamples& out) const;
    void rawUxToSample(st_L123NSamples& out) const;

    int getCyclesNb() const;
    void updateCyclesNb();
    // Sets the value counts of the dump's descriptors for a window of `cycles` cycles.
    void updateMPStruct(unsigned cycles) const;
    unsigned cyclesNb() const { return m_cycles; }

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;

    // Copies every kept frame into `into`, whose lock is not taken. A reader copies under
    // this store's lock and builds its document after releasing it, so the measurement
    // thread skips the store only for the time of the copy.
    void copyFramesTo(NxSnapshotData& into) const;

    // The bytes of a copy (null, 0 for kind 9 and above 18).
    unsigned char const* copyData(NxSnapshotFrame kind, unsigned* size) const;

private:
    unsigned char* copyOf(NxSnapshotFrame kind, unsigned* size);
    NxFrameRaw::NxFrameSample const* sampleOf(NxSnapshotFrame kind, int family) const;

    NxFrameRaw::NxFrameRaw0A m_frame0A;
    NxFrameRaw::NxFrameRaw0B m_frame0B;
    NxFrameRaw::NxFrameRaw0C m_frame0C;
    NxFrameRaw::NxFrameRaw0D m_frame0D;
    NxFrameRaw::NxFrameRaw1a m_frame1a;
    NxFrameRaw::NxFrameRaw1b m_frame1b;
    NxFrameRaw::NxFrameRaw2 m_frame2;
    NxFrameRaw::NxFrameRaw3 m_frame3;
    NxFrameRaw::NxFrameRaw4 m_frame4;
    NxFrameRaw::NxFrameRaw10s m_frame10s;
    NxFrameRaw::NxFrameRaw150PowerFreq m_frame150180C;
    NxFrameEnergy m_energy;
    NxFrameValuesFrom1012Cycles m_values1012;
    NxFrameValuesFromHalfCycles m_valuesHalf;
    NxFrameValuesFrom150180Cycles m_values150180;
    NxFrameValuesFrom3Seconds m_values3s;
    NxFrameRaw::NxFrameRaw2h m_frame2h;
    NxFrameRaw::NxFrameRaw10MIN m_frame10min;
    QMutex m_mutex;
    unsigned m_cycles = 10;
};

// Reads nothing: the store is never loaded from JSON.
int read(QJsonObject const& json);

// The store of the snapshot processor, while it lives (null otherwise). A reader keeps the one
// it was given for as long as it uses it: the processor's end (the acquisition stopping while a
// remote answer or a screenshot reads it) leaves the store to its last reader.
std::shared_ptr<NxSnapshotData> snapshotData();
void provideSnapshotData(std::shared_ptr<NxSnapshotData> store);

} // namespace NxAcquisition
