#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/ModuleApplication.h"
#include "base/Errors.h"
#include "host/EntryPoint.h"

namespace etq::module {
namespace {

// Failures of an entry point's own steps go back to the host; the
// application object's handler, which shows windows, must not see them.
class EntryPoint : public testing::Test {
 protected:
  void SetUp() override {
    ModuleApplication::instance().setExceptionHandler([this](const std::exception&) { ++handled; });
  }
  void TearDown() override {
    ModuleApplication::instance().setExceptionHandler(nullptr);
    forgetSecrets();
  }

  int handled = 0;
};

TEST_F(EntryPoint, AStandardFailureIsKeptForTheHostAndWritten) {
  testing::internal::CaptureStderr();
  guardEntryPoint([] { throw std::runtime_error("Cannot open the database"); });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "etiquetas: Cannot open the database\n");
  EXPECT_STREQ(lastErrorText(), "Cannot open the database");
  EXPECT_EQ(handled, 0);
}

// A failure that is no std::exception must not pass unreported.
TEST_F(EntryPoint, AnyOtherFailureIsReportedToo) {
  testing::internal::CaptureStderr();
  guardEntryPoint([] { throw 42; });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "etiquetas: unknown failure\n");
  EXPECT_STREQ(lastErrorText(), "unknown failure");
}

TEST_F(EntryPoint, TheKeptMessageHasNoSecret) {
  registerSecret("hunter2");
  testing::internal::CaptureStderr();
  guardEntryPoint([] { throw std::runtime_error("login failed with hunter2"); });
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::string(lastErrorText()).find("hunter2"), std::string::npos) << lastErrorText();
  EXPECT_EQ(written.find("hunter2"), std::string::npos) << written;
}

TEST_F(EntryPoint, ASuccessfulCallClearsTheLastFailure) {
  testing::internal::CaptureStderr();
  guardEntryPoint([] { throw std::runtime_error("first"); });
  guardEntryPoint([] {});
  testing::internal::GetCapturedStderr();
  EXPECT_STREQ(lastErrorText(), "");
}

}  // namespace
}  // namespace etq::module
