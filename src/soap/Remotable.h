#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "soap/TypeInfo.h"

namespace etq::soap {

// A decimal number as the schema writes it: an optional sign, digits and
// an optional fraction. Kept as text so no digit is lost.
class TXSDecimal {
 public:
  explicit TXSDecimal(std::string_view text);  // throws SoapError on anything else
  const std::string& DecimalString() const { return m_text; }

 private:
  std::string m_text;
};

// A date and time as the schema writes it: YYYY-MM-DDThh:mm:ss, an optional
// fraction of a second and an optional zone (Z or +hh:mm).
class TXSDateTime {
 public:
  explicit TXSDateTime(std::string_view text);  // throws SoapError on anything else
  const std::string& NativeToXS() const { return m_text; }

 private:
  std::string m_text;
};

class TRemotable;
struct TArray;

// The value of a field or an array item. std::monostate is nil. Text also
// carries enumeration values (by name), variants and embedded documents;
// the integer alternative carries every integer type.
using TValue = std::variant<std::monostate, std::string, std::int64_t, double, bool,
                            std::unique_ptr<TXSDecimal>, std::unique_ptr<TXSDateTime>,
                            std::unique_ptr<TRemotable>, std::unique_ptr<TArray>>;

struct TArray {
  std::vector<TValue> items;
};

// An object of a data-contract class. It owns what its fields hold: nested
// objects, TXSDecimal and TXSDateTime objects, arrays and every object in
// them; assigning hands the value over. Not thread-safe.
class TRemotable {
 public:
  explicit TRemotable(const TRemotableClass& cls);
  // Destroys each owned object, then each array element in turn, then the
  // arrays, in field order.
  ~TRemotable();
  TRemotable(const TRemotable&) = delete;
  TRemotable& operator=(const TRemotable&) = delete;

  const TRemotableClass& classType() const { return m_class; }

  // Stores the value, after checking it against the field's type, and sets
  // the field's _Specified flag. Nil only for a nillable field.
  void set(std::string_view field, TValue value);
  // Clears the _Specified flag and puts the field's default value back.
  void unset(std::string_view field);
  const TValue& get(std::string_view field) const;
  // Whether the field is written into a message: always for a plain field,
  // while its _Specified flag is set for an optional one.
  bool isStored(std::string_view field) const;
  // The _Specified flag of an optional field; throws for a plain field.
  bool specified(std::string_view field) const;

  // Objects alive in the process, to observe ownership.
  static long instances() { return s_instances.load(); }

 private:
  struct Slot {
    const TFieldInfo* field;
    TValue value;
    bool specified = false;
  };
  Slot& slot(std::string_view field);
  const Slot& slot(std::string_view field) const;

  const TRemotableClass& m_class;
  std::vector<Slot> m_slots;
  static std::atomic<long> s_instances;
};

// The value a plain field holds before any assignment: empty text, zero,
// false, the first enumeration value, or nil for objects and arrays.
TValue defaultValue(const TTypeInfo& type);
// Throws SoapError unless the value fits the type; `what` names the place.
void checkValue(const TTypeInfo& type, const TValue& value, const std::string& what);

}  // namespace etq::soap
