#include "nxcore.h"

#include "nxlog.h"
#include "nxmainwindow.h"
#include "nxpowerman.h"

#include <QApplication>

namespace NxControler {

namespace {
const auto logger = NX_LOGGER("NxCore");
}

NxCore::NxCore(NxErrorStart error, QObject* parent) : QObject(parent), m_error(error) {}

NxCore::~NxCore() { shutdown(); }

bool NxCore::initialize(QApplication&) { return true; }

NxView::NxMainWindow* NxCore::buildUI()
{
    m_mainWindow = new NxView::NxMainWindow();
    m_mainWindow->show();
    return m_mainWindow;
}

void NxCore::start() { NX_INFO(logger, "started, start-up error {}", int(m_error)); }

void NxCore::shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    delete m_mainWindow;
    m_mainWindow = nullptr;
    NxPowerman().shutdown();
}

} // namespace NxControler
