#pragma once

#include <QtTest/QTest>

namespace NxTest {

// Runs the event loop until done() holds or ms milliseconds have passed; returns done().
template <typename Done> bool waitFor(Done done, int ms = 30000)
{
    return QTest::qWaitFor(done, ms);
}

} // namespace NxTest
