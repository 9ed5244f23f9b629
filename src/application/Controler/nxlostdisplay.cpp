#include "Controler/nxlostdisplay.h"

#include "Common/nxlog.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace NxControler {

namespace {
const auto lostDisplayLogger = NX_LOGGER("NxLostDisplay");

QtMessageHandler po_g_previousHandler = nullptr;
NxLostDisplay::PowerOff o_g_powerOff;
std::atomic<bool> o_g_ending{false};

void onToolkitMessage(QtMsgType type, QMessageLogContext const& context, QString const& message)
{
    if (po_g_previousHandler != nullptr)
        po_g_previousHandler(type, context, message);
    // Messages of the power-off itself, or of another thread meanwhile, only pass.
    if (!NxLostDisplay::reportsLostDisplay(message) || o_g_ending.exchange(true))
        return;
    if (o_g_powerOff) {
        NX_ERROR(lostDisplayLogger, "the display is gone: the instrument powers off");
        o_g_powerOff();
    } else {
        NX_ERROR(lostDisplayLogger, "the display is gone during the power-off: the program ends");
    }
    std::fflush(nullptr);
    // Not exit(): the static objects stay as they are, whatever thread may still use one.
    std::_Exit(1);
}
} // namespace

void NxLostDisplay::install(PowerOff powerOff)
{
    o_g_powerOff = std::move(powerOff);
    const QtMessageHandler previous = qInstallMessageHandler(onToolkitMessage);
    if (previous != onToolkitMessage)
        po_g_previousHandler = previous;
}

bool NxLostDisplay::reportsLostDisplay(QString const& message)
{
    return message.startsWith(QLatin1String("The X11 connection broke"));
}

} // namespace NxControler
