#include "nxsimeeprom.h"

#include "nxsimboard.h"

#include "nxdefaultadjustment.h"

#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace NxSim {

namespace {
constexpr int SIZES[Eeprom::COUNT] = {2048, 4096};
constexpr unsigned IDENTITY_SIZE = 74;

std::vector<unsigned char> defaultIdentity()
{
    std::vector<unsigned char> rec(IDENTITY_SIZE, 0);
    unsigned char* p = rec.data() + 2;
    p[0] = 0;    // subsidiary
    p[1] = 0;    // fabrication
    p[2] = 0;    // brand KX
    p[3] = 2;    // type
    p[4] = 0x61; // model 0x6103, big-endian
    p[5] = 0x03;
    std::memcpy(p + 6, "SIM00001", 8);
    std::memcpy(p + 14, "000000001", 9);
    const uint16_t crc = Eeprom::crc16(rec.data() + 2, IDENTITY_SIZE - 2);
    rec[0] = uint8_t(crc >> 8);
    rec[1] = uint8_t(crc & 0xFF);
    return rec;
}

void putBig(unsigned char* p, uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) {
        p[i] = uint8_t(value & 0xFF);
        value >>= 8;
    }
}

// The same day and time one calendar year later (29 February gives 1 March).
uint32_t oneYearLater(uint32_t seconds)
{
    const time_t t = time_t(seconds);
    struct tm tm {};
    if (!::gmtime_r(&t, &tm))
        return seconds + 365u * 86400u;
    tm.tm_year += 1;
    const time_t next = ::timegm(&tm);
    return next > t && next <= time_t(UINT32_MAX) ? uint32_t(next) : seconds + 365u * 86400u;
}

// The calibration record the board manager reads: CRC, site (16 bits), adjustment and
// next adjustment dates and the coefficients (32 bits each), all big-endian.
std::vector<unsigned char> defaultCalibration()
{
    const int64_t now = Board::instance().boardTimeNs() / 1000000000;
    const uint32_t date = now > 0 && now <= int64_t(UINT32_MAX) ? uint32_t(now) : 0u;
    std::vector<unsigned char> rec(Eeprom::CALIBRATION_SIZE, 0);
    unsigned char* p = rec.data() + 2;
    putBig(p, Eeprom::CALIBRATION_SITE, 2);
    putBig(p + 2, date, 4);
    putBig(p + 6, oneYearLater(date), 4);
    p += 10;
    static_assert(2 + 10 + 4 * NxPlatform::ADJUSTMENT_COEFFICIENT_COUNT == Eeprom::CALIBRATION_SIZE, "record size");
    for (int32_t c : NxPlatform::defaultAdjustmentCoefficients()) {
        putBig(p, uint32_t(c), 4);
        p += 4;
    }
    putBig(rec.data(), Eeprom::crc16(rec.data() + 2, rec.size() - 2), 2);
    return rec;
}

bool writeAll(int fd, const unsigned char* data, size_t length, off_t offset)
{
    while (length > 0) {
        const ssize_t n = ::pwrite(fd, data, length, offset);
        if (n <= 0)
            return false;
        data += n;
        length -= size_t(n);
        offset += n;
    }
    return true;
}
} // namespace

uint16_t Eeprom::crc16(const unsigned char* data, size_t length)
{
    uint16_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int b = 0; b < 8; ++b)
            crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    return crc;
}

std::string Eeprom::path(int eeprom)
{
    return Board::instance().ensureFolder() + "/eeprom" + std::to_string(eeprom) + ".bin";
}

int Eeprom::open(int eeprom)
{
    if (eeprom < 0 || eeprom >= COUNT)
        return -1;
    const int fd = ::open(path(eeprom).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    ::fchmod(fd, 0600);
    ::flock(fd, LOCK_EX);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size < SIZES[eeprom]) {
        // A fresh image: erased, with the default identity on the main board and the
        // factory calibration on the measure board.
        std::vector<unsigned char> image(size_t(SIZES[eeprom]), 0xFF);
        const auto rec = eeprom == 0 ? defaultIdentity() : defaultCalibration();
        std::memcpy(image.data(), rec.data(), rec.size());
        writeAll(fd, image.data(), image.size(), 0);
    }
    return fd; // locked; the caller unlocks by closing
}

int Eeprom::size(int eeprom)
{
    if (eeprom < 0 || eeprom >= COUNT ||
        Board::instance().intValue("eeprom", std::to_string(eeprom) + "_unreachable", 0))
        return -1;
    return SIZES[eeprom];
}

bool Eeprom::read(int eeprom, unsigned offset, unsigned length, char* out)
{
    const int sz = size(eeprom);
    if (sz < 0 || !out || offset > unsigned(sz) || length > unsigned(sz) - offset)
        return false;
    const int fd = open(eeprom);
    if (fd < 0)
        return false;
    size_t done = 0;
    bool ok = true;
    while (done < length) {
        const ssize_t n = ::pread(fd, out + done, length - done, off_t(offset + done));
        if (n <= 0) {
            ok = false;
            break;
        }
        done += size_t(n);
    }
    ::close(fd);
    return ok;
}

bool Eeprom::write(int eeprom, unsigned offset, unsigned length, const char* data)
{
    const int sz = size(eeprom);
    if (sz < 0 || !data || !writeEnabled() || offset > unsigned(sz) || length > unsigned(sz) - offset)
        return false;
    const int fd = open(eeprom);
    if (fd < 0)
        return false;
    const bool ok = writeAll(fd, reinterpret_cast<const unsigned char*>(data), length, off_t(offset));
    ::close(fd);
    return ok;
}

bool Eeprom::writeEnabled()
{
    return Board::instance().intValue("eeprom", "write_enable", 0) != 0;
}
void Eeprom::setWriteEnabled(bool on)
{
    Board::instance().setInt("eeprom", "write_enable", on ? 1 : 0);
}

void Eeprom::setUnreachable(int eeprom, bool on)
{
    Board::instance().setInt("eeprom", std::to_string(eeprom) + "_unreachable", on ? 1 : 0);
}

bool Eeprom::erase(int eeprom)
{
    const int fd = open(eeprom);
    if (fd < 0)
        return false;
    std::vector<unsigned char> image(size_t(SIZES[eeprom]), 0xFF);
    const bool ok = writeAll(fd, image.data(), image.size(), 0);
    ::close(fd);
    return ok;
}

bool Eeprom::writeRecord(int eeprom, const std::vector<unsigned char>& rec)
{
    const int fd = open(eeprom);
    if (fd < 0)
        return false;
    const bool ok = writeAll(fd, rec.data(), rec.size(), 0);
    ::close(fd);
    return ok;
}

bool Eeprom::writeDefaultIdentity()
{
    return writeRecord(0, defaultIdentity());
}

bool Eeprom::writeDefaultCalibration()
{
    return writeRecord(1, defaultCalibration());
}

} // namespace NxSim
