#pragma once

#include "Common/nxobjectserializer.h"

#include <QColor>
#include <QJsonObject>
#include <QObject>

#include <cstdint>

namespace NxConf {

// Channel slots of a colour set: voltages at the even indices, currents at the odd ones.
enum NxColorIndex : uint8_t {
    COLOR_INDEX_V1 = 0,
    COLOR_INDEX_A1 = 1,
    COLOR_INDEX_V2 = 2,
    COLOR_INDEX_A2 = 3,
    COLOR_INDEX_V3 = 4,
    COLOR_INDEX_A3 = 5,
    COLOR_INDEX_VN = 6,
    COLOR_INDEX_AN = 7
};

inline constexpr int COLOR_COUNT = 8;
inline constexpr int PALETTE_SIZE = 32;

// Groups of slots: a group number is the index of its first member.
inline constexpr unsigned char COLOR_GROUP_VOLTAGES = 0;
inline constexpr unsigned char COLOR_GROUP_CURRENTS = 1;

// The fixed palette a colour number indexes (opaque colours).
extern QColor COLOR_MAP[PALETTE_SIZE];
// The names of the palette entries in the colour document.
extern const char* const tpc_g_Nx_COLORS_JSON[PALETTE_SIZE];

// The palette colour of a colour number. Numbers are stored unchecked (documents and
// setters accept any byte); one without an entry is shown as number modulo 32 instead
// of reading past the palette.
QColor paletteColor(unsigned char number);

// Channel colours for day and night mode and the switch between the two.
class NxConfColors : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    static const unsigned char tuc_i_defaultDayColors[COLOR_COUNT];
    static const unsigned char tuc_i_defaultNightColors[COLOR_COUNT];

    explicit NxConfColors(QObject* parent = nullptr);
    // Copies the mode and both sets without signals.
    NxConfColors(NxConfColors const& other, QObject* parent);
    ~NxConfColors() override;

    // Through the setters: each changed value emits.
    NxConfColors& operator=(NxConfColors const& other);

    bool nightModeActivated() const { return m_nightModeActivated; }
    // The number of the slot in the active set.
    unsigned char color(NxColorIndex index) const;
    unsigned char dayColor(NxColorIndex index) const;
    unsigned char nightColor(NxColorIndex index) const;
    void getDayColors(unsigned char* colors) const;
    void getNightColors(unsigned char* colors) const;
    bool defaultVColors() const { return compareWithDefaultColors(COLOR_GROUP_VOLTAGES); }
    bool defaultAColors() const { return compareWithDefaultColors(COLOR_GROUP_CURRENTS); }

    int setNightModeActivated(bool on);
    int setDayColor(NxColorIndex index, unsigned char number);
    int setNightColor(NxColorIndex index, unsigned char number);
    int setDefaultColors(unsigned char group);
    int setDefaultVColors();
    int setDefaultAColors();
    // Whether the group's slots of the active set hold the active mode's defaults.
    bool compareWithDefaultColors(unsigned char group) const;

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

signals:
    void newNightModeActivated(bool on);
    void newAppColors();
    // The 8 numbers of the active set, valid during the emission.
    void newChannelColors(unsigned char* colors);
    void defaultColors(unsigned char group, bool isDefault);

private:
    unsigned char* activeSet() { return m_nightModeActivated ? m_nightColors : m_dayColors; }
    const unsigned char* activeSet() const { return m_nightModeActivated ? m_nightColors : m_dayColors; }
    const unsigned char* activeDefaults() const;
    int setColor(unsigned char* set, bool active, NxColorIndex index, unsigned char number);

    bool m_nightModeActivated = false;
    unsigned char m_dayColors[COLOR_COUNT] = {};
    unsigned char m_nightColors[COLOR_COUNT] = {};
};

} // namespace NxConf
