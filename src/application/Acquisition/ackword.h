#pragma once

#include <QtGlobal>

#include <array>

namespace NxAcquisition {

// The 128 acknowledge bits of one register batch: bit n lives in word n / 32 at
// position n % 32; word i is exchanged with the SoC register at address 4 + i.
class AckWord {
public:
    static constexpr int NB_WORDS = 4;
    static constexpr int NB_BITS = 128;

    AckWord() { reset(); }

    void reset() { m_words.fill(0); }

    // A negative bit (a register without acknowledgement) changes nothing.
    void setAckBit(qint16 bit);

    quint32& operator[](quint16 index) { return m_words.at(index); }
    const quint32& operator[](quint16 index) const { return m_words.at(index); }

    bool isZero() const { return (m_words[0] | m_words[1] | m_words[2] | m_words[3]) == 0; }

private:
    std::array<quint32, NB_WORDS> m_words;
};

} // namespace NxAcquisition
