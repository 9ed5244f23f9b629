#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>

namespace NxTest {

// A private instrument root: NX_ROOT (and the simulated board folder below it)
// points into a fresh temporary folder for the test's lifetime.
class InstrumentRoot {
public:
    InstrumentRoot();
    ~InstrumentRoot();
    InstrumentRoot(const InstrumentRoot&) = delete;
    InstrumentRoot& operator=(const InstrumentRoot&) = delete;

    QString root() const { return m_dir.path(); }
    // Host path of an instrument path, e.g. host("/tmp/SD") -> "<root>/tmp/SD".
    QString host(const QString& instrumentPath) const { return m_dir.path() + instrumentPath; }
    // Creates the folder (and parents) of an instrument path; returns its host path.
    QString makeDir(const QString& instrumentPath) const;
    // Writes a file at an instrument path; returns its host path.
    QString writeFile(const QString& instrumentPath, const QByteArray& content) const;
    // Copies the files under a host folder (hidden ones too) to an instrument path, as a card
    // taken from one instrument to another; false when one could not be copied.
    bool copyIn(const QString& hostFolder, const QString& instrumentPath) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previousRoot;
    QByteArray m_previousSim;
    bool m_hadRoot;
    bool m_hadSim;
};

// Bytes the files under a folder take, as a small card counts them.
int64_t bytesUnder(QString const& folder);

// gtest fixture form.
class InstrumentRootTest : public ::testing::Test {
protected:
    InstrumentRoot m_root;
};

} // namespace NxTest
