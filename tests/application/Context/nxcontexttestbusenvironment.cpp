// The contexts' test program runs on one private system bus from its start. The D-Bus library
// keeps the first system-bus address the process uses, and a context manager reaches for the
// board manager as soon as it is made: a case without a bus of its own, run before the cases
// with one, would otherwise tie the whole process to the host's bus.
#include "nxtestbus.h"

#include <gtest/gtest.h>

#include <memory>

namespace nx_contexttestbusenvironment {

class SharedBusEnvironment : public ::testing::Environment {
public:
    void SetUp() override { m_bus = std::make_unique<NxTest::PrivateSystemBus>(); }
    void TearDown() override { m_bus.reset(); }

private:
    std::unique_ptr<NxTest::PrivateSystemBus> m_bus;
};

::testing::Environment* const tc_c_sharedBusEnvironment =
    ::testing::AddGlobalTestEnvironment(new SharedBusEnvironment);

} // namespace nx_contexttestbusenvironment
