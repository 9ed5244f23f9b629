#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMutex>

namespace NxWriterReaderStorage {

// Byte buffer travelling with a write, read or directory-listing request. It either owns
// its bytes or refers to bytes somebody else owns. While used is set, only the storage
// thread touches the bytes; only the used flag itself is locked.
class NxContainerStorage {
public:
    explicit NxContainerStorage(bool trend = false);
    NxContainerStorage(unsigned char* data, unsigned int size, unsigned long long offset, bool trend);
    NxContainerStorage(unsigned int sizeMax, unsigned long long offset, bool trend);
    ~NxContainerStorage();
    NxContainerStorage(NxContainerStorage const&) = delete;
    NxContainerStorage& operator=(NxContainerStorage const&) = delete;

    // Owned bytes, zeroed unless `zeroed` is false: a builder that writes or clears every
    // byte itself need not pay for a pass over a large record.
    bool allocData(unsigned int n, bool zeroed = true);
    void deAllocData();
    void fromRawData(unsigned char const* data, unsigned int n);
    void fromRawData(QByteArray const& bytes);

    unsigned char* getData() const { return m_data; }
    unsigned int getSize() const { return static_cast<unsigned int>(m_end - m_data); }
    unsigned int getSizeMax() const { return m_sizeMax; }
    long long getOffset() const { return m_offset; }
    void setOffset(long long offset) { m_offset = offset; }
    bool getTrend() const { return m_trend; }
    void setTrend(bool trend) { m_trend = trend; }
    bool getUsed() const;
    void setUsed(bool used);
    bool isOwned() const { return m_owned; }

    bool setSizeToRead(unsigned int n);
    bool clear();
    bool copyToChar(unsigned char const* src, unsigned int n);
    bool copyToQByteArray(QByteArray const& bytes);
    bool copyToQJsonObject(QJsonObject const& json);
    bool append(unsigned char const* src, unsigned int n);
    bool append(QByteArray const& bytes);
    bool append(QJsonObject const& json);
    bool insert(unsigned int pos, unsigned char const* src, unsigned int n);

    // The stored text of a document, the same for every document kind (NxJsonDocumentText).
    static QByteArray jsonText(QJsonObject const& json);

private:
    unsigned char* m_data = nullptr;
    unsigned char* m_end = nullptr;
    unsigned int m_sizeMax = 0;
    long long m_offset = -1;
    mutable QMutex m_mutex;
    bool m_used = false;
    bool m_trend = false;
    bool m_owned = false;
};

} // namespace NxWriterReaderStorage
