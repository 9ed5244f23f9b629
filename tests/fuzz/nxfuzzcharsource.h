#pragma once

#include "controlpanel/io.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The fuzz input as the interpreter's characters, then LF for ever; with closeAtEnd, reading
// past the input ends the interpreter's waits as when it stops.
class NxFuzzCharSource : public NxControlPanel::NxCharSource {
public:
    NxFuzzCharSource(const uint8_t* data, size_t size, bool closeAtEnd)
        : closeAtEnd(closeAtEnd), m_data(data), m_size(size)
    {
    }

    int read(unsigned char* buffer, int count) override
    {
        if (m_pos >= m_size) {
            m_past = true;
            if (closeAtEnd)
                NxControlPanel::closeCharacters();
            buffer[0] = '\n';
            return 1;
        }
        const size_t n = std::min(static_cast<size_t>(count), m_size - m_pos);
        std::memcpy(buffer, m_data + m_pos, n);
        m_pos += n;
        return static_cast<int>(n);
    }
    // Past the input only line ends come: a block being read ends there.
    bool ended() const override { return m_past; }
    bool exhausted() const { return m_pos >= m_size; }
    size_t position() const { return m_pos; }
    // Something past the input was read.
    bool past() const { return m_past; }

    bool closeAtEnd;

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_past = false;
};
