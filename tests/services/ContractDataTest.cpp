// The contract data: how it is read, resolved and named, on small files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "services/ContractCompiler.h"
#include "services/ContractSet.h"
#include "services/RegistrationRecord.h"

namespace etq::services {
namespace {

const char* kSettings = "setting datacontract urn:dc/\nsetting service urn:service\n";

std::unique_ptr<ContractSet> compile(const std::vector<ContractFile>& files) {
  const auto storage = compileContracts(files);
  return std::make_unique<ContractSet>(storage->view(), storage);
}

std::unique_ptr<ContractSet> load(const std::string& text) {
  return compile({{"settings.contract", kSettings}, {"test.contract", text}});
}

// A pool of two namespaces, each with a CTe complex type, plus arrays and
// an enumeration sharing names, used by one module.
const char* kPool = R"(pool p
rule ordinal-fields
rule element-classes
rule item-names
home M
namespace A clr:Emb.CTe
class CTe
- b int 1
- Z string *
- a ArrayOfItem@A *
class Item
array ArrayOfItem
enum Medida : Kg Poupança
namespace B clr:WS.CTe
class CTe
class Medida
class Medida2
array ArrayOfItem of Item@A
module M uses p
interface I namespace=setting:service encoding=utf-8 action={namespace}/I/%operationName% invoke=ioDocument entries=wcf
op Find(a: CTe@A,
  b: CTe@B) -> CTe@B
)";

struct Registered {
  std::unique_ptr<ContractSet> set;
  soap::TInvokableClassRegistry invokable;
  soap::TRemotableTypeRegistry types;
  explicit Registered(const std::string& text) : set(load(text)) {
    set->registerAll(invokable, types);
  }

  std::vector<std::string> names(const std::string& uri, const std::string& xml) const {
    std::vector<std::string> out;
    for (const auto* e : types.findXML(uri, xml)) out.push_back(e->Name + "/" + e->ExtName);
    return out;
  }
};

TEST(ContractNaming, NumbersClassesOfOneXMLNameAcrossNamespaces) {
  const Registered r(kPool);
  // Element classes take the XML name and the next numbers; the classes
  // carrying the fields come after.
  EXPECT_EQ(r.names("urn:dc/Emb.CTe", "CTe"), (std::vector<std::string>{"CTe3/CTe", "CTe/"}));
  EXPECT_EQ(r.names("urn:dc/WS.CTe", "CTe"), (std::vector<std::string>{"CTe4/CTe", "CTe2/CTe"}));
  // An enumeration and a class share `Medida`; another type is called
  // `Medida2`, so the numbering skips it.
  EXPECT_EQ(r.names("urn:dc/Emb.CTe", "Medida"), (std::vector<std::string>{"Medida/"}));
  EXPECT_EQ(r.names("urn:dc/WS.CTe", "Medida"),
            (std::vector<std::string>{"Medida4/Medida", "Medida3/Medida"}));
  EXPECT_EQ(r.names("urn:dc/Emb.CTe", "ArrayOfItem"), (std::vector<std::string>{"ArrayOfItem/"}));
  EXPECT_EQ(r.names("urn:dc/WS.CTe", "ArrayOfItem"),
            (std::vector<std::string>{"ArrayOfItem2/ArrayOfItem"}));
}

TEST(ContractRules, OrdinalOrderOptionsAndItemNames) {
  const Registered r(kPool);
  const auto* cte = r.types.findXML("urn:dc/Emb.CTe", "CTe").front();
  const auto& fields = static_cast<const soap::TRemotableClass*>(cte->Info)->declaredFields();
  ASSERT_EQ(fields.size(), 3u);
  // Upper case before lower case; `*` is optional, nillable for references.
  EXPECT_EQ(fields[0].name, "Z");
  EXPECT_EQ(fields[0].options, 5u);
  EXPECT_EQ(fields[1].name, "a");
  EXPECT_EQ(fields[1].options, 5u);
  EXPECT_EQ(fields[2].name, "b");
  EXPECT_EQ(fields[2].options, 1u);
  EXPECT_EQ(cte->externalPropNames.size(), 1u);
  EXPECT_EQ(cte->externalPropNames[0].ExternalName, "[ArrayItemName=\"Item\"]");
  const soap::TInterfaceEntry& i = *r.invokable.findByName("I");
  EXPECT_EQ(*i.DefSOAPAction, "urn:service/I/%operationName%");
  EXPECT_EQ(i.methods[0].params.size(), 3u);  // a statement continued on the next line
}

TEST(ContractReach, TypesNoOperationReachesGoToTheirHomeModule) {
  const std::string text = R"(pool p
home Second
namespace A urn:a home First
class OnlyFirst
class Orphan
namespace B urn:b
class OrphanB
- Nested Inner 1
class Inner
class Used
module First uses p
interface I namespace=urn:i encoding=utf-8 action=""
op Get() -> Used
module Second uses p
interface J namespace=urn:j encoding=utf-8 action=""
)";
  const auto set = load(text);
  auto registers = [&](const char* module, const char* xmlName) {
    const compiled::Contracts& tables = set->tables();
    const compiled::Module& m = set->findModule(module)->table();
    for (size_t t = m.firstType; t < m.firstType + m.typeCount; ++t)
      if (tables.text(tables.types[t].xmlName) == xmlName) return true;
    return false;
  };
  EXPECT_TRUE(registers("First", "Used"));
  EXPECT_FALSE(registers("Second", "Used"));
  EXPECT_TRUE(registers("First", "Orphan"));    // its namespace's home
  EXPECT_TRUE(registers("Second", "OrphanB"));  // the pool's home
  EXPECT_TRUE(registers("Second", "Inner"));    // reached from there
  EXPECT_FALSE(registers("First", "Inner"));
}

struct BadData {
  const char* what;
  const char* text;
  const char* message;  // part of the error, after "test.contract:LINE: "
};

class RefusedData : public testing::TestWithParam<BadData> {};

TEST_P(RefusedData, NamesTheFileLineAndFault) {
  try {
    load(GetParam().text);
    FAIL() << GetParam().what << ": accepted";
  } catch (const ContractDataError& e) {
    EXPECT_NE(std::string(e.what()).find("test.contract:"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    ContractData, RefusedData,
    testing::Values(
        BadData{"unknown statement", "pool p\nnamespace A urn:a\nstruct X\n",
                ":3: unknown statement"},
        BadData{"field outside a class", "pool p\nnamespace A urn:a\n- x int 0\n",
                "a field outside"},
        BadData{"bad options", "pool p\nnamespace A urn:a\nclass X\n- x int one\n",
                "options must be a number"},
        BadData{"unknown option bits", "pool p\nnamespace A urn:a\nclass X\n- x int 16\n",
                "unknown option bits"},
        BadData{
            "ambiguous reference",
            "pool p\nnamespace A urn:a\nclass X\nnamespace B urn:b\nclass X\nclass Y\n- x X 1\n",
            "declared in several namespaces"},
        BadData{"unknown type", "pool p\nnamespace A urn:a\nclass Y\n- x Nada 1\n",
                "unknown type Nada"},
        BadData{"array without item", "pool p\nnamespace A urn:a\narray Lista\n", "give the item"},
        BadData{"no setting", "pool p\nnamespace A setting:missing\n", "no setting missing"},
        BadData{"nillable string parameter",
                "module M\ninterface I namespace=urn:i encoding=utf-8 action=\"\"\nop F(x: "
                "string?) -> string\n",
                "only decimal, dateTime and boolean"},
        BadData{
            "parameters of an undeclared operation",
            "module M\ninterface I namespace=urn:i encoding=utf-8 action=\"\"\nparams F(x: int)\n",
            "undeclared operation F"},
        BadData{"an element reference without element",
                "pool p\nnamespace A urn:a\nclass X\nmodule M uses p\n"
                "interface I namespace=urn:i encoding=utf-8 action=\"\"\nop F() -> X!\n",
                "has no element declaration"},
        BadData{"a type nothing reaches and no home",
                "pool p\nnamespace A urn:a\nclass X\nmodule M uses p\n"
                "interface I namespace=urn:i encoding=utf-8 action=\"\"\n",
                "no home module"},
        BadData{"a home outside the pool",
                "pool p\nhome Other\nnamespace A urn:a\nclass X\nmodule M uses p\n"
                "interface I namespace=urn:i encoding=utf-8 action=\"\"\n",
                "is not a module of pool p"},
        BadData{"the wcf rule without a declared result",
                "module M\ninterface I namespace=urn:i encoding=utf-8 action=\"\" entries=wcf\n"
                "op F() -> string\n",
                "needs a result of a declared type"},
        BadData{"unterminated quotes",
                "module M\ninterface I namespace=urn:i encoding=\"utf-8 action=\"\"\n",
                "unterminated quotes"}));

std::vector<RecordedCall> record(const ContractSet& set) {
  soap::TInvokableClassRegistry invokable;
  soap::TRemotableTypeRegistry types;
  RegistriesRegistrar registries(invokable, types);
  RecordingRegistrar recorder(registries);
  set.registerAll(recorder);
  return recorder.calls();
}

// The tables compiled into the module register exactly what the data files
// say when compiled again here.
TEST(ContractData, TheBuiltInTablesAreTheDataFilesCompiled) {
  std::vector<std::string> texts, names;
  std::istringstream paths(CONTRACT_PATHS);
  for (std::string path; std::getline(paths, path, '|');) {
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    texts.push_back(text.str());
    names.push_back(path.substr(path.rfind('/') + 1));
  }
  std::vector<ContractFile> files;
  for (size_t i = 0; i < texts.size(); ++i) files.push_back({names[i], texts[i]});
  const ContractSet builtIn;
  const auto fresh = record(*compile(files));
  const auto compiled = record(builtIn);
  ASSERT_EQ(fresh.size(), compiled.size());
  for (size_t i = 0; i < fresh.size(); ++i) {
    ASSERT_EQ(fresh[i].call, compiled[i].call) << i;
    ASSERT_EQ(fresh[i].arguments, compiled[i].arguments) << i;
  }
  ASSERT_EQ(builtIn.modules().size(), 8u);
  EXPECT_EQ(builtIn.modules().front()->name(), "WSIntegracaoRavex");
  EXPECT_EQ(builtIn.modules().back()->name(), "WSCargas");
}

}  // namespace
}  // namespace etq::services
