/*
 * Passes callables to XScriptException::Guard, which returns 1 when they finish, and 0 with one
 * more data check recorded when they throw a script exception.
 */
#include <gtest/gtest.h>
#include "kvtest.h"
#include "xextobjvariable.h"
#include "xscriptexception.h"

namespace {

TEST(XScriptException, GuardTurnsBothScriptExceptionsIntoDataErrors)
{
    unsigned long long serial = XGetAllocationSerial();
    KvAssertRecorder recorder;
    int calls = 0;
    EXPECT_EQ(1, XScriptException::Guard([&] { ++calls; }));
    EXPECT_EQ(0u, recorder.DataCheckCount());
    EXPECT_EQ(0, XScriptException::Guard([&] {
                  ++calls;
                  XScriptException::Throw();
              }));
    EXPECT_EQ(1u, recorder.DataCheckCount());
    EXPECT_EQ(0, XScriptException::Guard([&] {
                  ++calls;
                  // Converting an empty variable throws the other kind of exception, which Guard
                  // has to catch as well.
                  XExtObjVariable empty;
                  empty.ToDouble();
              }));
    EXPECT_EQ(2u, recorder.DataCheckCount());
    EXPECT_EQ(3, calls);
    EXPECT_EQ(0u, recorder.AssertCount());
    EXPECT_EQ("", KvLeaksSince(serial));
}

}  // namespace
