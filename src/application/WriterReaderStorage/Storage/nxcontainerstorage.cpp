/*
 * Keeps a byte buffer as a start pointer, an end pointer and a capacity; the size is the distance
 * between the two pointers. Owned bytes come from malloc or calloc and are freed by deAllocData(),
 * whereas borrowed ones must outlive their use here. Appending and inserting never enlarge the
 * allocation: what does not fit is refused and the content stays unchanged.
 */
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"

#include "tools/Json/nxjsondocumenttext.h"

#include <QJsonDocument>

#include <cstdlib>
#include <cstring>

namespace NxWriterReaderStorage {

NxContainerStorage::NxContainerStorage(bool trend) : m_trend(trend) {}

NxContainerStorage::NxContainerStorage(unsigned char* data, unsigned int size, unsigned long long offset, bool trend)
    : m_data(data), m_end(data ? data + size : nullptr), m_sizeMax(data ? size : 0),
      m_offset(static_cast<long long>(offset)), m_trend(trend)
{
}

NxContainerStorage::NxContainerStorage(unsigned int sizeMax, unsigned long long offset, bool trend)
    : m_offset(static_cast<long long>(offset)), m_trend(trend)
{
    allocData(sizeMax);
}

NxContainerStorage::~NxContainerStorage()
{
    deAllocData();
}

bool NxContainerStorage::allocData(unsigned int n, bool zeroed)
{
    // calloc(0) may give null: keep one byte so that an empty owned buffer still has data.
    auto* data = static_cast<unsigned char*>(zeroed ? std::calloc(n ? n : 1, 1) : std::malloc(n ? n : 1));
    if (!data) {
        m_data = m_end = nullptr;
        m_sizeMax = 0;
        m_owned = false;
        return false;
    }
    // The former pointer is overwritten, not freed, so a holder of owned bytes calls deAllocData()
    // first. The size starts at 0 with a capacity of n.
    m_data = m_end = data;
    m_sizeMax = n;
    m_owned = true;
    return true;
}

void NxContainerStorage::deAllocData()
{
    // Borrowed bytes are not detached: pointers, capacity and offset all stay as they are.
    if (!m_data || !m_owned)
        return;
    std::free(m_data);
    m_data = m_end = nullptr;
    m_sizeMax = 0;
    // The offset is lost with the owned bytes, so set it after copyToChar() or fromRawData(),
    // which both pass through here.
    m_offset = -1;
    m_owned = false;
}

void NxContainerStorage::fromRawData(unsigned char const* data, unsigned int n)
{
    deAllocData();
    // The const is dropped only to share one pointer type; insert() on borrowed bytes writes into
    // the owner's memory.
    m_data = const_cast<unsigned char*>(data);
    m_end = data ? m_data + n : nullptr;
    m_sizeMax = data ? n : 0;
    m_owned = false;
}

void NxContainerStorage::fromRawData(QByteArray const& bytes)
{
    fromRawData(reinterpret_cast<unsigned char const*>(bytes.constData()), static_cast<unsigned int>(bytes.size()));
}

bool NxContainerStorage::getUsed() const
{
    QMutexLocker lock(&m_mutex);
    return m_used;
}

void NxContainerStorage::setUsed(bool used)
{
    QMutexLocker lock(&m_mutex);
    m_used = used;
}

bool NxContainerStorage::setSizeToRead(unsigned int n)
{
    if (n > m_sizeMax || !m_data)
        return false;
    // Moves the end without touching the bytes: with a capacity of 100, setSizeToRead(40) makes
    // getSize() return 40 whatever was written before.
    m_end = m_data + n;
    return true;
}

bool NxContainerStorage::clear()
{
    if (!m_data)
        return false;
    m_end = m_data;
    return true;
}

bool NxContainerStorage::copyToChar(unsigned char const* src, unsigned int n)
{
    // The source may be our own bytes: copy before freeing.
    auto* data = static_cast<unsigned char*>(std::malloc(n ? n : 1));
    if (!data)
        return false;
    if (n)
        std::memcpy(data, src, n);
    deAllocData();
    m_data = data;
    m_end = data + n;
    m_sizeMax = n;
    m_owned = true;
    return true;
}

bool NxContainerStorage::copyToQByteArray(QByteArray const& bytes)
{
    return copyToChar(reinterpret_cast<unsigned char const*>(bytes.constData()),
                      static_cast<unsigned int>(bytes.size()));
}

QByteArray NxContainerStorage::jsonText(QJsonObject const& json)
{
    return NxTools::NxJsonDocumentText::toText(json);
}

bool NxContainerStorage::copyToQJsonObject(QJsonObject const& json)
{
    return copyToQByteArray(jsonText(json));
}

bool NxContainerStorage::append(unsigned char const* src, unsigned int n)
{
    // Added in 64 bits: 4000000000 + 500000000 would wrap to 205032704 in 32 bits and pass the
    // check.
    if (!m_data || uint64_t(getSize()) + n > m_sizeMax)
        return false;
    if (n)
        std::memcpy(m_end, src, n);
    m_end += n;
    return true;
}

bool NxContainerStorage::append(QByteArray const& bytes)
{
    return append(reinterpret_cast<unsigned char const*>(bytes.constData()), static_cast<unsigned int>(bytes.size()));
}

bool NxContainerStorage::append(QJsonObject const& json)
{
    return append(QJsonDocument(json).toJson(QJsonDocument::Indented));
}

bool NxContainerStorage::insert(unsigned int pos, unsigned char const* src, unsigned int n)
{
    if (!m_data)
        return false;
    const uint64_t end = uint64_t(pos) + n;
    // Overwriting inside the present content leaves the size alone: with size 10, 8 bytes at
    // position 2 end at 10 and the size stays 10.
    if (end <= getSize()) {
        std::memcpy(m_data + pos, src, n);
        return true;
    }
    if (end > m_sizeMax)
        return false;
    std::memcpy(m_data + pos, src, n);
    // With size 10 and capacity 20, 8 bytes at position 6 end at 14, which becomes the size. A
    // position beyond the old end leaves the bytes between as they were, now counted as content.
    m_end = m_data + end;
    return true;
}

} // namespace NxWriterReaderStorage
