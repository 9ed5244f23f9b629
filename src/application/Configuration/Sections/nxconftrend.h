#pragma once

#include "Common/nxobjectserializer.h"
#include "ConfigurationEnums/nxglobaltype.h"

#include <QJsonObject>
#include <QObject>

#include <vector>

namespace NxConf {

// The four measure-selection words of a trend set-up. The FPGA takes them as they are:
// bits 0..29 select measures, bits 31..30 hold the word's own register index 0..3.
class NxConfTrendMeasSelected {
public:
    struct NxTrendMeasToRegister {
        NxGlobalType meas;
        quint32* word = nullptr; // one of this object's words, or none
        quint32 mask = 0;
    };

    NxConfTrendMeasSelected();
    NxConfTrendMeasSelected(NxConfTrendMeasSelected const& other);
    NxConfTrendMeasSelected& operator=(NxConfTrendMeasSelected const& other);

    quint32 getTrendMeasSelected1() const { return m_words[0]; }
    quint32 getTrendMeasSelected2() const { return m_words[1]; }
    quint32 getTrendMeasSelected3() const { return m_words[2]; }
    quint32 getTrendMeasSelected4() const { return m_words[3]; }

    NxTrendMeasToRegister getVarAndMaskFromMeasId(NxGlobalType meas) const;
    NxGlobalType getMeasIdFromVarAndMask(const quint32* word, quint32 mask) const;
    bool getSelectedMeas(NxGlobalType meas) const;
    int setSelectedMeas(NxGlobalType meas, bool selected);

    int read(QJsonObject const& json);
    void write(QJsonObject& json) const;

    bool operator==(NxConfTrendMeasSelected const& other) const;
    bool operator!=(NxConfTrendMeasSelected const& other) const { return !(*this == other); }

    // The register index bits of word k (0..3).
    static quint32 indexBits(int k) { return quint32(k) << 30; }

private:
    void buildTable();

    std::vector<NxTrendMeasToRegister> m_table;
    quint32 m_words[4] = {0x00000001u, 0x40000000u, 0x80000000u, 0xC0000000u};
};

// One set of harmonic and inter-harmonic rank ranges.
class NxConfTrendHarmonicsParams {
public:
    NxConfTrendHarmonicsParams();

    quint16 getFirstHarmonic() const { return m_firstHarmonic; }
    quint16 getLastHarmonic() const { return m_lastHarmonic; }
    quint16 getFirstInterHarmonic() const { return m_firstInterHarmonic; }
    quint16 getLastInterHarmonic() const { return m_lastInterHarmonic; }
    bool getOddHarmonicsOnly() const { return m_oddHarmonicsOnly; }
    quint16 getLastPossibleHarmonic() const { return m_lastPossibleHarmonic; }
    quint16 getLastPossibleInterHarmonic() const { return m_lastPossibleInterHarmonic; }

    // Only ranges the instrument records are taken: first <= last <= the last possible rank;
    // anything else answers 2 and changes nothing. A single end is checked with the other one.
    int setHarmonicRange(int first, int last);
    int setInterHarmonicRange(int first, int last);
    int setFirstHarmonic(quint8 rank);
    int setLastHarmonic(quint8 rank);
    int setFirstInterHarmonic(quint8 rank);
    int setLastInterHarmonic(quint8 rank);
    int setOddHarmonicsOnly(bool odd);

    // Ranks recorded; inFrame (when given) receives those carried by the frames.
    quint8 getSizeHarmonic(quint8* inFrame) const;
    quint8 getSizeInterHarmonic(quint8* inFrame) const;

    // 1 missing key, 4 wrong type; 2 when the ranks are refused by the range setter: the
    // range is then kept, the other values of the key are read all the same.
    int readHarmonicValues(QJsonObject const& json, const char* key, bool* selected);
    int readInterHarmonicValues(QJsonObject const& json, const char* key, bool* selected);
    void writeHarmonicValues(QJsonObject& json, const char* key, bool selected) const;
    void writeInterHarmonicValues(QJsonObject& json, const char* key, bool selected) const;
    static void writeHarmonicDesc(QJsonObject& json, quint16 maximum);
    static void writeInterHarmonicDesc(QJsonObject& json, quint16 maximum);

    // The last possible ranks are not compared.
    bool operator==(NxConfTrendHarmonicsParams const& other) const;
    bool operator!=(NxConfTrendHarmonicsParams const& other) const { return !(*this == other); }

private:
    quint16 m_lastPossibleHarmonic = 63;
    quint16 m_lastPossibleInterHarmonic = 62;
    quint16 m_firstHarmonic = 0;
    quint16 m_lastHarmonic = 63;
    bool m_oddHarmonicsOnly = true;
    quint16 m_firstInterHarmonic = 0;
    quint16 m_lastInterHarmonic = 62;
};

// One trend-recording set-up: the measures recorded and the harmonic ranks of the
// current, phase-to-neutral and phase-to-phase harmonic quantities.
class NxConfTrend : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    explicit NxConfTrend(QObject* parent = nullptr);
    NxConfTrend(NxConfTrend& other, QObject* parent);
    ~NxConfTrend() override;

    // Copies the words and every rank field, the last possible ranks included; no signal.
    NxConfTrend& operator=(NxConfTrend const& other);
    bool operator==(NxConfTrend const& other) const;
    bool operator!=(NxConfTrend const& other) const { return !(*this == other); }

    bool getSelectedMeas(NxGlobalType meas) const;
    int setSelectedMeas(NxGlobalType meas, bool selected);
    quint8 getFirstHarmonic(NxGlobalType meas) const;
    quint8 getLastHarmonic(NxGlobalType meas) const;
    // 0, 2 for a range the instrument does not record (see NxConfTrendHarmonicsParams), 6 for
    // a quantity without ranks; one newHarmonicRange when accepted.
    int setHarmonicRange(NxGlobalType meas, int first, int last);
    int setFirstHarmonic(NxGlobalType meas, quint8 rank);
    int setLastHarmonic(NxGlobalType meas, quint8 rank);
    bool getOddHarmonicsOnly(NxGlobalType meas) const;
    int setOddHarmonicsOnly(NxGlobalType meas, quint8 value);
    quint8 getSizeHarmonic(NxGlobalType meas, quint8* inFrame) const;

    NxConfTrendMeasSelected const& measSelected() const { return m_selected; }

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

signals:
    void newMeasureTrendSelected(NxConf::NxGlobalType meas, bool selected);
    void newHarmonicOddSelected(NxConf::NxGlobalType meas, unsigned char value);
    void newHarmonicRange(NxConf::NxGlobalType meas, unsigned char first, unsigned char last);

private:
    int setRange(NxGlobalType meas, int first, int last);
    NxConfTrendHarmonicsParams* setOf(NxGlobalType meas);
    NxConfTrendHarmonicsParams const* setOf(NxGlobalType meas) const;
    static bool isHarmonic(NxGlobalType meas);
    static bool isInterHarmonic(NxGlobalType meas);

    NxConfTrendMeasSelected m_selected;
    NxConfTrendHarmonicsParams m_current;
    NxConfTrendHarmonicsParams m_simple;
    NxConfTrendHarmonicsParams m_compound;
};

} // namespace NxConf
