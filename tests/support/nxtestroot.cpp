/*
 * Gives a test its own instrument root by pointing NX_ROOT at a temporary folder, with helpers
 * that fill it. An instrument path becomes a host path by plain concatenation, so it needs its
 * leading slash. The destructor puts the earlier NX_ROOT back.
 */
#include "nxtestroot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace NxTest {

// Whether each variable was set is kept apart from its value, because qgetenv returns an empty
// array for an unset variable and an empty one alike.
InstrumentRoot::InstrumentRoot()
    : m_previousRoot(qgetenv("NX_ROOT")), m_previousSim(qgetenv("NX_SIM_DIR")),
      m_hadRoot(qEnvironmentVariableIsSet("NX_ROOT")), m_hadSim(qEnvironmentVariableIsSet("NX_SIM_DIR"))
{
    EXPECT_TRUE(m_dir.isValid());
    qputenv("NX_ROOT", m_dir.path().toLocal8Bit());
    qunsetenv("NX_SIM_DIR");
}

InstrumentRoot::~InstrumentRoot()
{
    if (m_hadRoot)
        qputenv("NX_ROOT", m_previousRoot);
    else
        qunsetenv("NX_ROOT");
    if (m_hadSim)
        qputenv("NX_SIM_DIR", m_previousSim);
}

QString InstrumentRoot::makeDir(const QString& instrumentPath) const
{
    const QString path = host(instrumentPath);
    QDir().mkpath(path);
    return path;
}

bool InstrumentRoot::copyIn(const QString& hostFolder, const QString& instrumentPath) const
{
    QDirIterator files(hostFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = files.next();
        // With hostFolder "/a/b", the file "/a/b/c/d" yields "/c/d"; a trailing slash on
        // hostFolder would lose that separator.
        const QString to = host(instrumentPath) + from.mid(hostFolder.size());
        // QFile::copy does not overwrite, so an existing target ends the copy with false; files
        // copied before it stay.
        if (!QDir().mkpath(QFileInfo(to).path()) || !QFile::copy(from, to))
            return false;
    }
    return true;
}

QString InstrumentRoot::writeFile(const QString& instrumentPath, const QByteArray& content) const
{
    const QString path = host(instrumentPath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    return path;
}

int64_t bytesUnder(QString const& folder)
{
    int64_t used = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        used += it.fileInfo().size();
    }
    return used;
}

} // namespace NxTest
