#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/ModuleApplication.h"
#include "host/EntryPoint.h"

namespace etq::module {
namespace {

class EntryPoint : public testing::Test {
 protected:
  void SetUp() override {
    ModuleApplication::instance().setExceptionHandler(
        [this](const std::exception& e) { handled.push_back(e.what()); });
  }
  void TearDown() override { ModuleApplication::instance().setExceptionHandler(nullptr); }

  std::vector<std::string> handled;
};

TEST_F(EntryPoint, AStandardFailureReachesTheHandlerAndIsKept) {
  guarded([] { throw std::runtime_error("Cannot open the database"); });
  EXPECT_EQ(handled, std::vector<std::string>{"Cannot open the database"});
  EXPECT_STREQ(lastErrorText(), "Cannot open the database");
}

// A failure that is no std::exception must not bypass the handler, which
// shows the user what went wrong.
TEST_F(EntryPoint, AnyOtherFailureReachesTheHandlerToo) {
  guarded([] { throw 42; });
  EXPECT_EQ(handled, std::vector<std::string>{"unknown failure"});
  EXPECT_STREQ(lastErrorText(), "unknown failure");
}

TEST_F(EntryPoint, ASuccessfulCallClearsTheLastFailure) {
  guarded([] { throw std::runtime_error("first"); });
  guarded([] {});
  EXPECT_STREQ(lastErrorText(), "");
  EXPECT_EQ(handled.size(), 1u);
}

}  // namespace
}  // namespace etq::module
