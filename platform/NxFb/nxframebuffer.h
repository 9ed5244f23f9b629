#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The screen's Linux frame buffer "/dev/fb0": 800 x 480 pixels of 32 bits, blue, green,
// red and alpha in memory order, rows from the top. On the board the display driver shows
// it; on the simulated board it is a plain file of the instrument root that the
// application fills with its window after every refresh.
class NxFrameBuffer {
public:
    static constexpr int WIDTH = 800;
    static constexpr int HEIGHT = 480;
    static constexpr std::size_t SIZE = std::size_t(WIDTH) * HEIGHT * 4;
    static constexpr const char* DEVICE = "/dev/fb0";

    // The device through the host-path helper, unless another path is given.
    explicit NxFrameBuffer(std::string path = std::string());

    std::string const& path() const { return m_path; }

    // One read of the whole picture into `pixels` (SIZE bytes); false when the device
    // cannot be opened or holds less than a whole picture.
    bool read(void* pixels) const;
    // Replaces the whole picture in place (SIZE bytes), creating the file and its folder on
    // the simulated board; false on any failure.
    bool write(void const* pixels) const;

private:
    std::string m_path;
};
