#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>

#include "app/ModuleApplication.h"
#include "app/WidgetLayer.h"
#include "engine/Value.h"

namespace etq {
namespace {

// The application applies the user's regional settings to the C library
// (setlocale(LC_ALL, "")); with Brazilian ones a C conversion reads
// "53.5" as 53 and writes 53.5 as "53,5".
class BrazilianRegionalSettings : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::setlocale(LC_ALL, "pt_BR.UTF-8"))
        << "the locale pt_BR.UTF-8 is missing: scripts/setup.sh generates it";
  }
  void TearDown() override {
    WidgetLayer::finalize();
    std::setlocale(LC_ALL, "C");
  }
};

TEST_F(BrazilianRegionalSettings, TheModulesNumbersKeepTheirNotationAfterStartUp) {
  WidgetLayer::startUp();
  EXPECT_DOUBLE_EQ(Value::text("53.5").asFloat(), 53.5);
  EXPECT_EQ(Value::number(1234.567).asText(), "1234.567");
}

// Before DBSync installs the error dialog, a failure goes to standard
// error; one from outside the module was never masked when it was made.
TEST(UnhandledFailure, ReachesStandardErrorWithoutItsSecrets) {
  ModuleApplication& app = ModuleApplication::instance();
  app.setExceptionHandler(nullptr);
  testing::internal::CaptureStderr();
  app.handleException(std::make_exception_ptr(std::runtime_error(
      "connection to server failed: host=db user=velor password=\"open sesame\"")));
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_NE(written.find("connection to server failed"), std::string::npos) << written;
  EXPECT_EQ(written.find("sesame"), std::string::npos) << written;
}

}  // namespace
}  // namespace etq
