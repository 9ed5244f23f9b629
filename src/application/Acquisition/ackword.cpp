#include "Acquisition/ackword.h"

namespace NxAcquisition {

void AckWord::setAckBit(qint16 bit)
{
    if (bit < 0 || bit >= NB_BITS)
        return;
    m_words[bit / 32] |= quint32(1) << (bit % 32);
}

} // namespace NxAcquisition
