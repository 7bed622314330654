#pragma once

#include <climits>
#include <cstdint>
#include <span>
#include <string_view>

namespace etq::services::compiled {

// The contracts as flat tables that the module walks at load: each contract
// module's types already reached, ordered and named, each entry's attribute
// text already composed. Compiled from the data files when the module is
// built (contracts_compiler), or in memory from any files.

// A text: the offset of a NUL-terminated string in Contracts::strings;
// offset 0 is the empty text.
using Text = std::uint32_t;

// A type: a built-in one, -1 - its soap::SimpleKind; or one of the same
// contract module's types, its index * 2, plus 1 for its element declaration.
using Ref = std::int32_t;
inline constexpr Ref kNothing = INT32_MIN;  // an operation that returns nothing

enum class Kind : std::uint8_t { Class, Array, Enumeration };

struct Field {
  Text name;
  Ref type;
  std::uint16_t options;
  Text externalName;  // attribute text naming an array field's items; 0: none
};

struct Type {
  Kind kind;
  bool element;   // also registered as its element declaration
  bool complete;  // the field list is the whole of the service's
  Text name;
  Text elementName;
  Text xmlName;
  Text uri;
  std::uint32_t first;  // fields of a class, values of an enumeration
  std::uint32_t count;
  Ref item;  // of an array
};

struct Param {
  Text name;
  Ref type;
  std::uint8_t direction;  // soap::ParamDirection
  bool nillable;
};

struct Method {
  Text name;
  std::uint32_t firstParam;
  std::uint32_t paramCount;
  Ref result;
  bool paramsListed;  // the parameter list is known
};

// A method entry (ReturnName attribute) or a parameter entry (Namespace
// attribute), in registration order.
struct Entry {
  bool method;
  Text operation;
  Text param;
  Text attribute;
  std::uint16_t options;
};

struct Interface {
  Text name;
  Text uri;
  Text encoding;
  Text action;
  bool document;
  std::uint32_t firstMethod;
  std::uint32_t methodCount;
  std::uint32_t firstEntry;
  std::uint32_t entryCount;
};

struct Module {
  Text name;
  std::uint32_t firstType;
  std::uint32_t typeCount;
  std::uint32_t firstInterface;
  std::uint32_t interfaceCount;
};

struct Contracts {
  std::string_view strings;
  std::span<const Module> modules;  // in registration order
  std::span<const Interface> interfaces;
  std::span<const Method> methods;
  std::span<const Param> params;
  std::span<const Entry> entries;
  std::span<const Type> types;
  std::span<const Field> fields;
  std::span<const Text> values;

  std::string_view text(Text t) const { return std::string_view(strings.data() + t); }
};

// The module's own contracts, compiled from the data files at build time.
const Contracts& builtInContracts();

}  // namespace etq::services::compiled
