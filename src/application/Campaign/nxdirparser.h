#pragma once

#include <QObject>
#include <QString>

namespace NxWriterReaderStorage {
class NxReaderDir;
}

namespace NxCamp {

// One open directory of a walk: its reader and how far its two passes went.
class NxDirParser : public QObject {
    Q_OBJECT
public:
    explicit NxDirParser(QString const& path);
    ~NxDirParser() override;

    NxWriterReaderStorage::NxReaderDir* dirReader() const { return m_dirReader; }
    unsigned int entryIndex() const { return m_entryIndex; }
    void setEntryIndex(unsigned int index) { m_entryIndex = index; }
    QString path() const { return m_path; }
    void setPath(QString const& path) { m_path = path; }
    bool dirParse() const { return m_dirParse; }
    void setDirParse(bool done) { m_dirParse = done; }
    bool regularParse() const { return m_regularParse; }
    void setregularParse(bool done) { m_regularParse = done; }
    // Queues the close of the directory, which runs even when this record goes first.
    void queueClose();

private:
    NxWriterReaderStorage::NxReaderDir* m_dirReader;
    unsigned int m_entryIndex = 0;
    QString m_path;
    bool m_dirParse = false;
    bool m_regularParse = false;
};

} // namespace NxCamp
