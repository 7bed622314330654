#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "soap/TypeInfo.h"

namespace etq::services {

// One contract data file and the name messages give it.
struct ContractFile {
  std::string_view name;
  std::string_view text;
};

// Where a declaration stands, for messages.
struct Location {
  std::string file;
  int line = 0;
  std::string text() const { return file + ":" + std::to_string(line); }
};

// What a type reference resolves to: a built-in type, or a type of the
// module's pool (by index), possibly the element declaration of it.
struct TypeTarget {
  const soap::TSimpleType* simple = nullptr;
  int type = -1;
  bool element = false;

  bool isPoolType() const { return type >= 0; }
  bool operator==(const TypeTarget&) const = default;
};

// A type as the data names it: `Name`, `Name@alias` for a name declared in
// several namespaces, `Name!` for its element declaration.
struct TypeRef {
  std::string name;
  std::string alias;
  bool element = false;
  TypeTarget target;  // filled when the contracts are resolved
};

struct FieldDecl {
  std::string name;
  TypeRef type;
  std::optional<unsigned> options;  // none: optional, and nillable when of a reference kind
  std::string itemName;             // the items' element name of an array field; empty: none
  Location where;
};

enum class TypeDeclKind { Class, Array, Enumeration };

struct TypeDecl {
  TypeDeclKind kind = TypeDeclKind::Class;
  std::string id;  // how references name it; unique in its namespace
  std::string xmlName;
  size_t ns = 0;              // index into the pool's namespaces
  bool element = false;       // also declared as a global element: registered twice
  bool serviceOrder = false;  // fields keep the service's order
  bool complete = false;      // the field list is the whole of the service's
  std::vector<FieldDecl> fields;
  std::vector<std::string> values;  // enumeration values in declaration order
  std::optional<TypeRef> item;      // array item; derived from the name when absent
  std::string generic;              // a class built from this generic's fields
  std::optional<TypeRef> genericArgument;
  Location where;
};

struct GenericDecl {
  std::string name;
  std::string parameter;
  std::vector<FieldDecl> fields;
  Location where;
};

struct NamespaceDecl {
  std::string alias;
  std::string uriExpression;  // `clr:X`, `setting:key` or a literal URI
  std::string uri;            // filled when resolved
  std::string home;           // the module that registers its types no operation reaches
  Location where;
};

// Types shared by the contract modules that use the pool. Each module
// registers its own copy of every type of the pool that it reaches.
struct PoolDecl {
  std::string name;
  bool ordinalFields = false;   // fields in the ordinal order of their names
  bool elementClasses = false;  // every class also declared as a global element
  bool itemNames = false;       // every array field gets its items' element name
  std::string home;             // default home of the namespaces
  std::vector<NamespaceDecl> namespaces;
  std::vector<GenericDecl> generics;
  std::vector<TypeDecl> types;  // in declaration order, which is registration order
  Location where;

  const TypeDecl& type(const TypeTarget& t) const { return types[static_cast<size_t>(t.type)]; }
  const std::string& uriOf(const TypeDecl& t) const { return namespaces[t.ns].uri; }
};

// How much of an operation's parameter list is known.
enum class ParamsKnown { Given, IntsUnnamed, NotGiven };

struct ParamDecl {
  std::string name;
  TypeRef type;
  soap::ParamDirection direction = soap::ParamDirection::In;
  bool nillable = false;
};

struct OperationDecl {
  std::string name;
  std::vector<ParamDecl> params;
  ParamsKnown known = ParamsKnown::NotGiven;
  std::optional<TypeRef> result;  // none: returns nothing
  Location where;
};

// The method and parameter entries an interface registers: none, the
// freight platform's rule by parameter kind, or the ones listed.
enum class EntryRule { None, ByParameterKind, Listed };

struct ListedEntry {
  bool method = false;  // a method entry, else a parameter entry
  std::string operation;
  std::string name;      // method: the result element name; parameter: its name
  std::string itemName;  // parameter: the items' element name
  unsigned options = 0;
  Location where;
};

struct InterfaceDecl {
  std::string name;
  std::string namespaceExpression;
  std::string uri;  // filled when resolved
  std::string encoding;
  std::string action;  // `{namespace}` stands for the interface's namespace
  bool document = false;
  EntryRule entries = EntryRule::None;
  std::vector<OperationDecl> operations;  // in declaration order
  std::vector<ListedEntry> listed;
  Location where;

  const OperationDecl* findOperation(std::string_view name) const;
};

struct ModuleDecl {
  std::string name;
  std::string poolName;
  int pool = -1;  // filled when resolved
  std::vector<InterfaceDecl> interfaces;
  Location where;
};

struct ContractModel {
  std::map<std::string, std::string> settings;
  std::vector<PoolDecl> pools;
  std::vector<ModuleDecl> modules;  // in registration order

  const PoolDecl* poolOf(const ModuleDecl& m) const {
    return m.pool < 0 ? nullptr : &pools[static_cast<size_t>(m.pool)];
  }
};

// A fault in the contract data, with where it stands.
class ContractDataError : public std::runtime_error {
 public:
  ContractDataError(const Location& where, const std::string& what)
      : std::runtime_error(where.text() + ": " + what) {}
};

}  // namespace etq::services
