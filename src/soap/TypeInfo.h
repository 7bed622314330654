#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace etq::soap {

enum class TypeKind { Simple, Enumeration, Array, Class, Interface };

// What the run time knows of a declared type: its kind, its name in the
// declaring code and the contract module (unit) that declares it.
// Descriptors, and the texts they name, are owned by their declarer and
// must outlive every registry that refers to them; they do not change once
// built. (Declarers keep their names in static or long-lived tables, so
// descriptors hold views of them.)
class TTypeInfo {
 public:
  TTypeInfo(TypeKind kind, std::string_view name, std::string_view unitName);
  virtual ~TTypeInfo() = default;
  TTypeInfo(const TTypeInfo&) = delete;
  TTypeInfo& operator=(const TTypeInfo&) = delete;

  TypeKind kind() const { return m_kind; }
  std::string_view name() const { return m_name; }
  std::string_view unitName() const { return m_unitName; }

 private:
  TypeKind m_kind;
  std::string_view m_name;
  std::string_view m_unitName;
};

// The XML schema's built-in types, known to the run time without any
// registration. `schema` stands for an embedded XML schema document.
enum class SimpleKind {
  String,
  Int,
  Long,
  Short,
  UnsignedByte,
  Double,
  Boolean,
  Decimal,
  DateTime,
  AnyType,
  Schema,
};

class TSimpleType : public TTypeInfo {
 public:
  TSimpleType(SimpleKind simple, std::string_view xmlName);
  SimpleKind simpleKind() const { return m_simple; }
  bool isInteger() const;

 private:
  SimpleKind m_simple;
};

inline constexpr std::string_view kXMLSchemaNamespace = "http://www.w3.org/2001/XMLSchema";

const TSimpleType& simpleType(SimpleKind kind);
// The built-in type of that XML name, or null.
const TSimpleType* findSimpleType(std::string_view xmlName);

// An enumeration; each value travels as its name.
class TEnumType : public TTypeInfo {
 public:
  TEnumType(std::string_view name, std::string_view unitName, std::vector<std::string_view> values);
  const std::vector<std::string_view>& values() const { return m_values; }
  bool hasValue(std::string_view value) const;

 private:
  std::vector<std::string_view> m_values;
};

class TArrayType : public TTypeInfo {
 public:
  TArrayType(std::string_view name, std::string_view unitName, const TTypeInfo& item);
  const TTypeInfo& item() const { return m_item; }

 private:
  const TTypeInfo& m_item;
};

struct TFieldInfo {
  std::string_view name;
  const TTypeInfo* type = nullptr;
  unsigned options = 0;

  // An optional field is stored with a companion flag and only counts as
  // stored while the flag is set.
  bool hasSpecifiedFlag() const;
  std::string storageName() const { return "F" + std::string(name); }
  std::string specifiedFlagName() const { return storageName() + "_Specified"; }
};

// A data-contract class derived from TRemotable (no parent) or from another
// data-contract class. An element class is an empty subclass of the class
// that carries the fields. Classes may refer to each other, so a declarer
// creates them first and defines their fields once, before registering.
class TRemotableClass : public TTypeInfo {
 public:
  TRemotableClass(std::string_view name, std::string_view unitName, const TRemotableClass* parent,
                  std::vector<TFieldInfo> fields = {});
  // Throws SoapError if the class already has fields.
  void defineFields(std::vector<TFieldInfo> fields);
  const TRemotableClass* parent() const { return m_parent; }
  // The fields this class declares itself, in declaration order.
  const std::vector<TFieldInfo>& declaredFields() const { return m_fields; }
  // Inherited fields first, then the class's own.
  std::vector<const TFieldInfo*> allFields() const;
  const TFieldInfo* findField(std::string_view name) const;
  bool inheritsFrom(const TRemotableClass& other) const;

 private:
  const TRemotableClass* m_parent;
  std::vector<TFieldInfo> m_fields;
};

enum class ParamDirection { In, InOut, Out };

struct TParamDecl {
  std::string_view name;
  const TTypeInfo* type = nullptr;
  ParamDirection direction = ParamDirection::In;
  bool nillable = false;  // a decimal, dateTime or boolean that may be nil
};

struct TMethodDecl {
  std::string_view name;
  std::vector<TParamDecl> params;
  const TTypeInfo* result = nullptr;  // null: returns nothing

  const TParamDecl* findParam(std::string_view name) const;
};

// A service interface (derived from IInvokable) with its declared methods.
class TInterfaceType : public TTypeInfo {
 public:
  TInterfaceType(std::string_view name, std::string_view unitName,
                 std::vector<TMethodDecl> methods);
  const std::vector<TMethodDecl>& methods() const { return m_methods; }
  const TMethodDecl* findMethod(std::string_view name) const;

 private:
  std::vector<TMethodDecl> m_methods;
};

}  // namespace etq::soap
