/*
 * Holds the capture settings as small arrays of thresholds, one array per channel family, next to
 * three filters and a cycle count. The public threshold methods come once per family, while the
 * private helpers take a Family argument, so that one body can serve V, U, A and surge. Settings
 * enter through the setters, by assignment or from JSON, and the setters report with an int code.
 * Qt signals carry changes to other objects.
 */
#pragma once

#include "Common/nxobjectserializer.h"
#include "ConfigurationEnums/nxfiltersurge.h"
#include "ConfigurationEnums/nxfiltertransient.h"
#include "ConfigurationEnums/nxmeasurementunit.h"
#include "ConfigurationEnums/nxunitprefix.h"

#include <QJsonObject>
#include <QObject>

#include <cstdint>

namespace NxConf {

// Transient and surge capture: the trigger threshold of every channel (value and unit),
// the channel groupings that share a threshold and the cycles kept before the trigger.
class NxConfTransient : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    static constexpr uint16_t MAX_THRESHOLD = 9999;
    static constexpr uint16_t MAX_SURGE_THRESHOLD = 2000;

    explicit NxConfTransient(QObject* parent = nullptr);
    // The parent has no default, so to the language this is no copy constructor and QObject's ban
    // on copying still holds: duplicating the settings means naming an owner, which may be null.
    NxConfTransient(NxConfTransient const& other, QObject* parent);
    ~NxConfTransient() override;

    void clear();
    // Through the setters, thresholds grouped: within a group the first channel's value wins.
    NxConfTransient& operator=(NxConfTransient const& other);
    bool operator==(NxConfTransient const& other) const;
    // Derived from operator==, so a field added to that comparison counts here too.
    bool operator!=(NxConfTransient const& other) const { return !(*this == other); }

    NxFilterTransient channelFilterUV() const { return m_filterUV; }
    NxFilterTransient channelFilterA() const { return m_filterA; }
    NxFilterSurge channelFilterSurge() const { return m_filterSurge; }
    uint8_t nbCyclesBeforeTrigger() const { return m_cycles; }

    // In volts or amperes.
    float thresholdV(uint8_t channel) const;
    // Channels run 0..2 here, against 0..3 for V, A and surge: see channelCount.
    float thresholdU(uint8_t channel) const;
    float thresholdA(uint8_t channel) const;
    float thresholdSurge(uint8_t channel) const;
    void thresholdV(uint16_t& value, NxMeasurementUnit& unit, uint8_t channel) const;
    void thresholdU(uint16_t& value, NxMeasurementUnit& unit, uint8_t channel) const;
    void thresholdA(uint16_t& value, NxMeasurementUnit& unit, uint8_t channel) const;
    void thresholdSurge(uint16_t& value, NxMeasurementUnit& unit, uint8_t channel) const;

    // 0 accepted, 2 value too large, 6 channel beyond the family.
    int setThresholdV(uint16_t value, NxMeasurementUnit unit, uint8_t channel, bool grouped);
    int setThresholdU(uint16_t value, NxMeasurementUnit unit, uint8_t channel, bool grouped);
    int setThresholdA(uint16_t value, NxMeasurementUnit unit, uint8_t channel, bool grouped);
    int setThresholdSurge(uint16_t value, NxMeasurementUnit unit, uint8_t channel, bool grouped);
    int setChannelFilterUV(NxFilterTransient filter);
    int setChannelFilterA(NxFilterTransient filter);
    int setChannelFilterSurge(NxFilterSurge filter);
    int setNbCyclesBeforeTrigger(uint8_t cycles);
    void adjustFilterUV(bool withNeutral);

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

signals:
    void newChannelFilter();
    void newChannelFilterSurge();
    // The unit type is written with its namespace because Qt's string-based connections match
    // signal arguments by their spelling.
    void newThreshold(char kind, unsigned short value, NxConf::NxMeasurementUnit unit, unsigned char channel);
    void newNbCyclesBeforeTrigger(unsigned char cycles);

private:
    // Equality compares number and unit separately, with no conversion: 1 with a kilo prefix
    // differs from 1000 without one, though both mean the same level.
    struct Threshold {
        uint16_t value = 0;
        NxMeasurementUnit unit;
        bool operator==(Threshold const& o) const { return value == o.value && unit == o.unit; }
    };
    enum Family { FAMILY_V, FAMILY_U, FAMILY_A, FAMILY_SURGE };

    int setThreshold(Family family, uint16_t value, NxMeasurementUnit unit, uint8_t channel, bool grouped);
    // The channels that take a value set on channel with the group flag (bit per channel).
    unsigned groupOf(Family family, uint8_t channel) const;
    // The bare pointer drops the array length, so the channel must be below channelCount(f) before
    // indexing: 3 is valid in m_v but past the end of m_u.
    Threshold* family(Family f);
    Threshold const* family(Family f) const;
    // Must agree with the sizes of m_v, m_u, m_a and m_surge below; change them together.
    static int channelCount(Family f) { return f == FAMILY_U ? 3 : 4; }
    Threshold const& at(Family f, uint8_t channel) const;
    // Every field of other, through the setters and ungrouped.
    void assignAll(NxConfTransient const& other);

    int readConfTransient(QJsonObject const& json);
    int readConfSurge(QJsonObject const& json);
    int readNumberCyclesBeforeTrigger(QJsonObject const& json, unsigned char& cycles);
    int readBlock(QJsonObject const& block, Family f);
    // These four only fix the family; the parsing and its result code come from readBlock.
    int readTransientV(QJsonObject const& block) { return readBlock(block, FAMILY_V); }
    int readTransientU(QJsonObject const& block) { return readBlock(block, FAMILY_U); }
    int readTransientA(QJsonObject const& block) { return readBlock(block, FAMILY_A); }
    int readTransientSurge(QJsonObject const& block) { return readBlock(block, FAMILY_SURGE); }
    QJsonObject writeBlock(Family f) const;
    void writeNumberCycle(QJsonObject& json, const unsigned char& cycles) const;
    void writeThresholdPrefix(QJsonObject& json, UnitPrefix first, UnitPrefix last) const;
    QString prefix(const NxMeasurementUnit& unit) const;
    bool unit(const QString& text, NxMeasurementUnit& unit) const;

    NxFilterTransient m_filterUV;
    NxFilterTransient m_filterA;
    NxFilterSurge m_filterSurge;
    Threshold m_v[4];
    Threshold m_u[3];
    Threshold m_a[4];
    uint8_t m_cycles = 1;
    Threshold m_surge[4];
};

} // namespace NxConf
