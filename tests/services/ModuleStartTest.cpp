// The module's own registries, filled once when the module starts.
#include <gtest/gtest.h>

#include "host/Module.h"
#include "services/ModuleContracts.h"
#include "services/PamCardMessages.h"
#include "soap/SoapError.h"

namespace etq {
namespace {

// startUp registers ten interfaces and more than 500 types and then closes both registries. After
// libExit and unload, a second startUp in the same process must leave both counts unchanged, so
// the registrations are not repeated.
TEST(ModuleStart, RegistersTheContractsOnceAndClosesTheRegistries) {
  module::startUp();
  const size_t interfaces = services::InvRegistry().interfaces().size();
  const size_t types = services::RemClassRegistry().entries().size();
  EXPECT_EQ(interfaces, 10u);
  EXPECT_GT(types, 500u);
  EXPECT_TRUE(services::InvRegistry().closed());
  EXPECT_TRUE(services::RemClassRegistry().closed());
  // A second start-up in the same load registers nothing more.
  module::libExit();
  module::unload();
  module::startUp();
  EXPECT_EQ(services::InvRegistry().interfaces().size(), interfaces);
  EXPECT_EQ(services::RemClassRegistry().entries().size(), types);
  module::libExit();
  module::unload();
}

// registerModuleContracts fills the module's own registries, and PamCardMessages builds from them
// a request whose field pair is written as a fields, key and value run.
TEST(ModuleStart, TheModulesRegistriesWriteAPamCardRequest) {
  services::registerModuleContracts();
  const services::PamCardMessages pamcard(services::InvRegistry(), services::RemClassRegistry());
  const auto request = pamcard.newRequest("ctx", {{"k", "v"}});
  EXPECT_NE(pamcard.writeExecute(*request).find("<fields><key>k</key><value>v</value></fields>"),
            std::string::npos);
}

}  // namespace
}  // namespace etq
