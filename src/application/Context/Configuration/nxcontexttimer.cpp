#include "Context/Configuration/nxcontexttimer.h"

#include <QTimer>

namespace NxCtx {

namespace {

NxContextTimer::Factory& factory()
{
    static NxContextTimer::Factory s_factory;
    return s_factory;
}

} // namespace

NxContextTimer::NxContextTimer(QObject* parent) : QObject(parent), m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &NxContextTimer::timeout);
}

NxContextTimer::NxContextTimer(Manual, QObject* parent) : QObject(parent) {}

NxContextTimer::~NxContextTimer() = default;

NxContextTimer* NxContextTimer::create(QObject* parent)
{
    if (factory())
        return factory()(parent);
    return new NxContextTimer(parent);
}

void NxContextTimer::setFactory(Factory f)
{
    factory() = std::move(f);
}

void NxContextTimer::setInterval(int milliseconds)
{
    if (m_timer)
        m_timer->setInterval(milliseconds);
}

void NxContextTimer::setSingleShot(bool singleShot)
{
    if (m_timer)
        m_timer->setSingleShot(singleShot);
}

int NxContextTimer::interval() const
{
    return m_timer ? m_timer->interval() : 0;
}

void NxContextTimer::start()
{
    if (m_timer)
        m_timer->start();
}

void NxContextTimer::start(int milliseconds)
{
    if (m_timer)
        m_timer->start(milliseconds);
}

void NxContextTimer::stop()
{
    if (m_timer)
        m_timer->stop();
}

bool NxContextTimer::isActive() const
{
    return m_timer && m_timer->isActive();
}

} // namespace NxCtx
