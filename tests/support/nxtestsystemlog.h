/*
 * Installs a manager of its own as the system-log manager and filters that manager's events,
 * keeping the text of each log event in a list. A posted line shows up there only once its event
 * is delivered, so the event loop has to run before a test looks.
 */
#pragma once

#include "Common/nxeventlog.h"
#include "SystemLog/nxsystemloglib.h"
#include "SystemLog/nxsystemlogmanager.h"

#include <QEvent>
#include <QObject>

#include <algorithm>
#include <string>
#include <vector>

namespace NxTest {

// The lines posted to the system-log manager, taken before the manager writes them.
class SystemLogLines : public QObject {
public:
    SystemLogLines() : m_manager(nullptr, nullptr)
    {
        m_manager.installEventFilter(this);
        NxSystemLog::setSystemLogManager(&m_manager);
    }
    ~SystemLogLines() override { NxSystemLog::setSystemLogManager(nullptr); }

    // The lines without their time stamps.
    std::vector<std::string> lines;
    int count(std::string const& line) const { return int(std::count(lines.begin(), lines.end(), line)); }

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != Nx::NxEventLog::TYPE)
            return false;
        const std::string line = static_cast<Nx::NxEventLog*>(e)->log().toStdString();
        // Only the first "] " counts: "[10:15] a] b" is kept as "a] b".
        const size_t stamp = line.find("] ");
        lines.push_back(stamp == std::string::npos ? line : line.substr(stamp + 2));
        // True stops the event here, so the manager never handles it.
        return true;
    }

private:
    NxSystemLog::NxSystemLogManager m_manager;
};

} // namespace NxTest
