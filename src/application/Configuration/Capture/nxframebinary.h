#pragma once

#include "Common/nxobjectserializer.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxglobaltype.h"

#include <QByteArray>
#include <QJsonObject>
#include <QVector>

namespace NxTools {
namespace NxBinaryFiles {

// One measure of a capture record: its first element and how many there are.
struct NxStructMeasureBinary {
    NxConf::NxGlobalType measure;
    int offset = 0;
    int count = 0;
};

// Any other value reads as InrushMeasure.
enum NxMeasurementBinary : int {
    InrushMeasure = 0,
    InrushWaveform = 1,
    TransientMeasure = 2,
    TransientWaveform = 3,
    TransientWaveformNeutral = 4,
    SurgeMeasure = 5,
    SurgeWaveform = 6,
};

// Layout tables, each closed by a measure 0 of count 0; offsets are computed by init.
extern const NxStructMeasureBinary to_g_tabInrushMeasure[];
extern const NxStructMeasureBinary to_g_tabInrushWaveformVA[];
extern const NxStructMeasureBinary to_g_tabInrushWaveformAU[];
extern const NxStructMeasureBinary to_g_tabTransientMeasureV[];
extern const NxStructMeasureBinary to_g_tabTransientMeasureU[];
extern const NxStructMeasureBinary to_g_tabTransientWaveformVA[];
extern const NxStructMeasureBinary to_g_tabTransientWaveformAU[];
extern const NxStructMeasureBinary to_g_tabTransientWaveformVAU[];
extern const NxStructMeasureBinary to_g_tabSurgeMeasure[];
extern const NxStructMeasureBinary to_g_tabSurgeWaveform[];

// Layout of one inrush, transient or surge record: its measures (sized from the non-trend
// descriptors), their offsets and the record size. Built from a table (init) or from the
// "Payload"."Struct" of a descriptor (read); one owner thread.
class NxFrameBinary : public NxSerializer::NxObjectSerializer {
public:
    NxFrameBinary() = default;
    ~NxFrameBinary() override = default;

    // False, nothing laid out, for the neutral waveform of a system without one.
    bool init(NxMeasurementBinary kind, NxConf::NxDistributionSystem const& system);
    void reset();

    // 0 read; 2 a key names no measure of these records; 4 a value not an object; 5 an
    // entry that does not lie inside the record; else the entry reader's status. A
    // layout that fails stays unusable.
    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;

    int getMeasureIndex(NxConf::NxGlobalType meas) const;
    bool getStatusMeasure(NxConf::NxGlobalType meas) const;
    // Bytes, element count and offset of a measure; outputs untouched on false.
    bool getSize(NxConf::NxGlobalType meas, int* out) const;
    bool getSizeArray(NxConf::NxGlobalType meas, int* out) const;
    bool getOffset(NxConf::NxGlobalType meas, int* out) const;
    unsigned int getAllSize() const { return m_sizeFrame; }
    bool getStatusInit() const { return m_init; }

    QVector<NxStructMeasureBinary> const& measures() const { return m_measures; }

protected:
    // Record r's field of a measure, when the layout is usable, the measure present and
    // `bytes` bytes from `at` within the field; null otherwise. A buffer size of -1 is
    // unknown: only the record's own bounds are checked.
    unsigned char* fieldOf(unsigned char* buffer, long long bufferSize, NxConf::NxGlobalType meas, int r, long long at,
                           long long bytes) const;
    static long long sizeOf(QByteArray const* buffer) { return buffer ? buffer->size() : 0; }
    static unsigned char* dataOf(QByteArray* buffer)
    {
        return buffer ? reinterpret_cast<unsigned char*>(buffer->data()) : nullptr;
    }

private:
    QVector<NxStructMeasureBinary> m_measures;
    unsigned int m_sizeFrame = 0;
    int m_markingOffset = -1;
    int m_markingCount = -1;
    int m_flagCount = -1;
    int m_flagOffset = -1;
    bool m_init = false;
};

} // namespace NxBinaryFiles
} // namespace NxTools
