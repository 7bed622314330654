// Stands in for the contract modules' registration in the module that the
// contracts benchmark compares against: defined here, so the linker never
// takes the services library into that module.
namespace etq::services {
void registerModuleContracts() {}
}  // namespace etq::services
