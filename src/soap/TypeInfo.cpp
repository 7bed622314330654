/*
 * Implements the type descriptors: built-in simple types held in one shared table, enumerations,
 * arrays, data-contract classes with single-parent inheritance, and service interfaces with their
 * methods. Class lookups walk the parent chain, and every name lookup is a linear scan in
 * declaration order.
 */
#include "soap/TypeInfo.h"

#include <algorithm>
#include <array>

#include "soap/SoapError.h"
#include "soap/XMLOptions.h"

namespace etq::soap {

TTypeInfo::TTypeInfo(TypeKind kind, std::string_view name, std::string_view unitName)
    : m_kind(kind), m_name(name), m_unitName(unitName) {}

TSimpleType::TSimpleType(SimpleKind simple, std::string_view xmlName)
    : TTypeInfo(TypeKind::Simple, xmlName, {}), m_simple(simple) {}

bool TSimpleType::isInteger() const {
  // These are the four kinds that a TValue carries in its int64 alternative.
  return m_simple == SimpleKind::Int || m_simple == SimpleKind::Long ||
         m_simple == SimpleKind::Short || m_simple == SimpleKind::UnsignedByte;
}

namespace {

struct SimpleTypes {
  // Entries must stay in SimpleKind's order, because simpleType indexes this array by the
  // enumerator's value: String is 0, Int is 1 and Schema is 10.
  std::array<TSimpleType, 11> types{{
      {SimpleKind::String, "string"},
      {SimpleKind::Int, "int"},
      {SimpleKind::Long, "long"},
      {SimpleKind::Short, "short"},
      {SimpleKind::UnsignedByte, "unsignedByte"},
      {SimpleKind::Double, "double"},
      {SimpleKind::Boolean, "boolean"},
      {SimpleKind::Decimal, "decimal"},
      {SimpleKind::DateTime, "dateTime"},
      {SimpleKind::AnyType, "anyType"},
      {SimpleKind::Schema, "schema"},
  }};
};

const SimpleTypes& simpleTypes() {
  // Built once on first use; function-local static initialisation is thread-safe, and each entry's
  // address stays fixed for the life of the process.
  static const SimpleTypes all;
  return all;
}

}  // namespace

const TSimpleType& simpleType(SimpleKind kind) {
  return simpleTypes().types[static_cast<size_t>(kind)];
}

// Compares against the XML name, such as "unsignedByte"; any unknown name yields null.
const TSimpleType* findSimpleType(std::string_view xmlName) {
  for (const TSimpleType& t : simpleTypes().types)
    if (t.name() == xmlName) return &t;
  return nullptr;
}

TEnumType::TEnumType(std::string_view name, std::string_view unitName,
                     std::vector<std::string_view> values)
    : TTypeInfo(TypeKind::Enumeration, name, unitName), m_values(std::move(values)) {}

bool TEnumType::hasValue(std::string_view value) const {
  return std::find(m_values.begin(), m_values.end(), value) != m_values.end();
}

TArrayType::TArrayType(std::string_view name, std::string_view unitName, const TTypeInfo& item)
    : TTypeInfo(TypeKind::Array, name, unitName), m_item(item) {}

// Optionality is the xoOptional bit of the field's options.
bool TFieldInfo::hasSpecifiedFlag() const { return hasOption(options, xoOptional); }

TRemotableClass::TRemotableClass(std::string_view name, std::string_view unitName,
                                 const TRemotableClass* parent, std::vector<TFieldInfo> fields)
    : TTypeInfo(TypeKind::Class, name, unitName), m_parent(parent), m_fields(std::move(fields)) {}

void TRemotableClass::defineFields(std::vector<TFieldInfo> fields) {
  // A class that was built with fields, or whose fields are already defined, refuses a second
  // definition.
  if (!m_fields.empty())
    throw SoapError("The fields of " + std::string(name()) + " are already defined");
  m_fields = std::move(fields);
}

// Recurses to the root first, so with parent fields a and b and own field c the result is a, b, c.
// The pointers stay valid while the classes live.
std::vector<const TFieldInfo*> TRemotableClass::allFields() const {
  std::vector<const TFieldInfo*> fields =
      m_parent ? m_parent->allFields() : std::vector<const TFieldInfo*>{};
  for (const TFieldInfo& f : m_fields) fields.push_back(&f);
  return fields;
}

const TFieldInfo* TRemotableClass::findField(std::string_view name) const {
  // Searches the class's own fields before its parents', so an own field shadows an inherited one
  // of the same name.
  for (const TRemotableClass* c = this; c; c = c->m_parent)
    for (const TFieldInfo& f : c->m_fields)
      if (f.name == name) return &f;
  return nullptr;
}

bool TRemotableClass::inheritsFrom(const TRemotableClass& other) const {
  // A class counts as inheriting from itself.
  for (const TRemotableClass* c = this; c; c = c->m_parent)
    if (c == &other) return true;
  return false;
}

const TParamDecl* TMethodDecl::findParam(std::string_view wanted) const {
  for (const TParamDecl& p : params)
    if (p.name == wanted) return &p;
  return nullptr;
}

TInterfaceType::TInterfaceType(std::string_view name, std::string_view unitName,
                               std::vector<TMethodDecl> methods)
    : TTypeInfo(TypeKind::Interface, name, unitName), m_methods(std::move(methods)) {}

const TMethodDecl* TInterfaceType::findMethod(std::string_view wanted) const {
  for (const TMethodDecl& m : m_methods)
    if (m.name == wanted) return &m;
  return nullptr;
}

}  // namespace etq::soap
