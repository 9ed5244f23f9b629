#include "boardmanager/Device/nxchecktimer.h"

NxCheckTimer::NxCheckTimer(QObject* parent) : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &NxCheckTimer::timeout);
}

NxCheckTimer::~NxCheckTimer() = default;

void NxCheckTimer::start(int periodMs)
{
    m_timer.start(periodMs);
}
