#pragma once

#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/Writer/nxwriter.h"
#include "tools/JsonBinary/nxsuperheaderbinaryfile.h"

namespace NxWriterReaderStorage {

// Client writer of the capture files made of a 24-byte super header and payload records.
// It computes both CRCs of the header, and holds a close back until the payload write
// under way has completed, so a file is never closed before its data reached it.
class NxWriterBinarySuperHeader : public NxWriter {
    Q_OBJECT
public:
    // 4 idle, 0 open, 1 payload write pending, 2 the same with a close held back, 3 close issued.
    enum State : int { STATE_OPEN = 0, STATE_WRITING = 1, STATE_CLOSE_HELD = 2, STATE_CLOSING = 3, STATE_IDLE = 4 };

    NxWriterBinarySuperHeader(int priority = 2, bool localStorage = true, bool selfDeleting = false,
                              QObject* parent = nullptr);
    ~NxWriterBinarySuperHeader() override;

    void setSizePayload(unsigned int const& size) { m_header.setPayloadSize(size); }
    unsigned int getSizePayload() const { return m_header.getPayloadSize(); }
    void setMaxNbPayload(unsigned int const& number) { m_header.setPayloadNumber(number); }
    unsigned int getMaxNbPayload() const { return m_header.getPayloadNumber(); }
    void setMagicNumber(QString const& suffix) { m_header.setMagicNumber(suffix); }
    NxTools::NxBinaryFiles::NxSuperHeaderBinaryFile& getHeader() { return m_header; }
    // Header and every payload.
    unsigned long long getSizeMax() const;

    void open(QString const& name, unsigned long long size, bool allocate, bool truncate, bool checkSpace,
              QObject* requester = nullptr) override;
    // Both CRCs (the payload's over `data`), then the header to file offset 0.
    void writeHeader(QString const& name, NxContainerStorage const* data, QObject* requester = nullptr);
    virtual void writeData(QString const& name, NxContainerStorage* data, QObject* requester = nullptr);
    void close(QString const& name, QObject* requester = nullptr, int finalLength = 0) override;
    // The close queued at once behind the writes already asked for: the manager runs a
    // writer's requests in order, so the file still closes only after its data reached it,
    // and the close travels with them instead of after their completion.
    void closeBehindWrites(QString const& name, QObject* requester = nullptr, int finalLength = 0);
    void eventStorage(Nx::NxEvent* event) override;

private:
    NxTools::NxBinaryFiles::NxSuperHeaderBinaryFile m_header;
    NxContainerStorage m_containerHeader;
    int m_state = STATE_IDLE;
    NxContainerStorage const* m_crcCovers = nullptr; // the payload of the last header's CRC
    QObject* m_closeRequester = nullptr;
    int m_closeFinalLength = 0;
    log4cplus::Logger m_logger;
};

} // namespace NxWriterReaderStorage
