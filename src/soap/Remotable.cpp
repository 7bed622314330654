/*
 * Validates and stores the values of data-contract objects. TXSDecimal and TXSDateTime check their
 * text on construction with the lexical scanners below. checkValue dispatches on the descriptor's
 * kind and recurses into array items, and checkSimple matches the variant alternative that each
 * built-in type accepts. A TRemotable holds one slot per field of its class, inherited fields
 * first, each starting at defaultValue. set runs checkValue before storing and marks the field
 * specified, unset restores the default, and a static counter tracks the objects alive.
 */
#include "soap/Remotable.h"

#include <cctype>
#include <limits>
#include <utility>

#include "soap/SoapError.h"
#include "soap/XMLOptions.h"

namespace etq::soap {

// Raised in every constructor and lowered in the destructor; it is atomic so the count stays exact
// when objects are built on different threads.
std::atomic<long> TRemotable::s_instances{0};

namespace {

// Consumes exactly count digits from position i, advancing i past each one; it fails at the end of
// the text or at the first non-digit, leaving i where it stopped.
bool digits(std::string_view s, size_t& i, size_t count) {
  for (size_t n = 0; n < count; ++n, ++i)
    if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// Consumes c at position i and moves i only on a match, so an optional piece such as the fraction
// point can be probed without side effects.
bool literal(std::string_view s, size_t& i, char c) {
  if (i >= s.size() || s[i] != c) return false;
  ++i;
  return true;
}

// Accepts an optional sign, then digits, then optionally a point and more digits, with at least
// one digit overall. "5.", ".5" and "-12.30" pass; "+", "." and "1e3" fail because the whole text
// must be consumed.
bool isDecimal(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  size_t whole = 0, fraction = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++whole;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++fraction;
  }
  return i == s.size() && whole + fraction > 0;
}

// Reads count digits at a fixed offset; callers use it only after digits() has confirmed those
// positions.
int number(std::string_view s, size_t at, size_t count) {
  int n = 0;
  for (size_t i = at; i < at + count; ++i) n = n * 10 + (s[i] - '0');
  return n;
}

bool isDateTime(std::string_view s) {
  size_t i = 0;
  if (!(digits(s, i, 4) && literal(s, i, '-') && digits(s, i, 2) && literal(s, i, '-') &&
        digits(s, i, 2) && literal(s, i, 'T') && digits(s, i, 2) && literal(s, i, ':') &&
        digits(s, i, 2) && literal(s, i, ':') && digits(s, i, 2)))
    return false;
  // The fixed part is 19 characters long, so the month sits at offsets 5–6, the day at 8–9, the
  // hour at 11–12, the minute at 14–15 and the second at 17–18.
  const int month = number(s, 5, 2), day = number(s, 8, 2);
  if (month < 1 || month > 12 || day < 1 || day > 31 || number(s, 11, 2) > 23 ||
      number(s, 14, 2) > 59 || number(s, 17, 2) > 59)
    return false;
  // A point must be followed by at least one digit; when there is no point, this step consumes
  // nothing.
  if (literal(s, i, '.') && !digits(s, i, 1)) return false;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  // After the seconds, the end of the text means no zone, and Z must be the last character.
  // Otherwise a sign and hh:mm must end the text, so "+0200" and "Z+01:00" both fail.
  if (i == s.size()) return true;
  if (s[i] == 'Z') return i + 1 == s.size();
  if (s[i] != '+' && s[i] != '-') return false;
  ++i;
  return digits(s, i, 2) && literal(s, i, ':') && digits(s, i, 2) && i == s.size();
}

// Bounds the narrow integer kinds only; Long and every other kind pass, because the int64
// alternative already limits them. Example: 40000 fails Short (maximum 32767) but fits Int.
bool fitsInteger(SimpleKind kind, std::int64_t v) {
  switch (kind) {
    case SimpleKind::Int:
      return v >= std::numeric_limits<std::int32_t>::min() &&
             v <= std::numeric_limits<std::int32_t>::max();
    case SimpleKind::Short:
      return v >= std::numeric_limits<std::int16_t>::min() &&
             v <= std::numeric_limits<std::int16_t>::max();
    case SimpleKind::UnsignedByte:
      return v >= 0 && v <= 255;
    default:
      return true;
  }
}

// It never returns, so callers may dereference a pointer right after the null test that calls it.
[[noreturn]] void mismatch(const TTypeInfo& type, const std::string& what) {
  throw SoapError(what + ": not a value of type " + std::string(type.name()));
}

// All integer kinds travel as int64 and are then range-checked; every other kind must hold exactly
// its own alternative.
void checkSimple(const TSimpleType& type, const TValue& value, const std::string& what) {
  const SimpleKind kind = type.simpleKind();
  if (type.isInteger()) {
    const auto* v = std::get_if<std::int64_t>(&value);
    if (!v) mismatch(type, what);
    if (!fitsInteger(kind, *v))
      throw SoapError(what + ": " + std::to_string(*v) + " is out of range for " +
                      std::string(type.name()));
    return;
  }
  switch (kind) {
    case SimpleKind::String:
    case SimpleKind::Schema:
      if (!std::holds_alternative<std::string>(value)) mismatch(type, what);
      return;
    case SimpleKind::Double:
      if (!std::holds_alternative<double>(value)) mismatch(type, what);
      return;
    case SimpleKind::Boolean:
      if (!std::holds_alternative<bool>(value)) mismatch(type, what);
      return;
    case SimpleKind::Decimal: {
      // Decimal and dateTime values are owned pointers, and an empty pointer counts as a mismatch
      // rather than as nil.
      const auto* v = std::get_if<std::unique_ptr<TXSDecimal>>(&value);
      if (!v || !*v) mismatch(type, what);
      return;
    }
    case SimpleKind::DateTime: {
      const auto* v = std::get_if<std::unique_ptr<TXSDateTime>>(&value);
      if (!v || !*v) mismatch(type, what);
      return;
    }
    // anyType accepts any scalar alternative, but no owned object, array, decimal or dateTime.
    case SimpleKind::AnyType:
      if (!std::holds_alternative<std::string>(value) &&
          !std::holds_alternative<std::int64_t>(value) && !std::holds_alternative<double>(value) &&
          !std::holds_alternative<bool>(value))
        mismatch(type, what);
      return;
    default:
      mismatch(type, what);
  }
}

}  // namespace

// The text is stored first so that the error message can quote it.
TXSDecimal::TXSDecimal(std::string_view text) : m_text(text) {
  if (!isDecimal(text)) throw SoapError("Not a decimal number: '" + m_text + "'");
}

TXSDateTime::TXSDateTime(std::string_view text) : m_text(text) {
  if (!isDateTime(text)) throw SoapError("Not a schema date and time: '" + m_text + "'");
}

// Decimal, dateTime, classes and arrays have no plain default and start as nil, as does an
// enumeration without values.
TValue defaultValue(const TTypeInfo& type) {
  if (type.kind() == TypeKind::Enumeration) {
    const auto& values = static_cast<const TEnumType&>(type).values();
    return values.empty() ? TValue{} : TValue{std::string(values.front())};
  }
  if (type.kind() != TypeKind::Simple) return {};
  const auto& simple = static_cast<const TSimpleType&>(type);
  if (simple.isInteger()) return std::int64_t{0};
  switch (simple.simpleKind()) {
    case SimpleKind::String:
    case SimpleKind::Schema:
    case SimpleKind::AnyType:
      return std::string{};
    case SimpleKind::Double:
      return 0.0;
    case SimpleKind::Boolean:
      return false;
    default:
      return {};
  }
}

void checkValue(const TTypeInfo& type, const TValue& value, const std::string& what) {
  switch (type.kind()) {
    case TypeKind::Simple:
      checkSimple(static_cast<const TSimpleType&>(type), value, what);
      return;
    case TypeKind::Enumeration: {
      const auto* v = std::get_if<std::string>(&value);
      if (!v) mismatch(type, what);
      if (!static_cast<const TEnumType&>(type).hasValue(*v))
        throw SoapError(what + ": '" + *v + "' is not a value of " + std::string(type.name()));
      return;
    }
    // The object's own class may be the declared class or any descendant of it; a null pointer is
    // refused.
    case TypeKind::Class: {
      const auto* v = std::get_if<std::unique_ptr<TRemotable>>(&value);
      if (!v || !*v || !(*v)->classType().inheritsFrom(static_cast<const TRemotableClass&>(type)))
        mismatch(type, what);
      return;
    }
    // Each item is checked against the item type, with the place extended by its index (for
    // example Order.lines[2]). No kind accepts monostate, so a nil item is always refused.
    case TypeKind::Array: {
      const auto* v = std::get_if<std::unique_ptr<TArray>>(&value);
      if (!v || !*v) mismatch(type, what);
      const TTypeInfo& item = static_cast<const TArrayType&>(type).item();
      for (size_t i = 0; i < (*v)->items.size(); ++i)
        checkValue(item, (*v)->items[i], what + "[" + std::to_string(i) + "]");
      return;
    }
    // No value can stand for a service interface, so every value is refused.
    case TypeKind::Interface:
      mismatch(type, what);
  }
}

// Slots follow allFields order, inherited fields first, and each starts at its type's default and
// not yet specified.
TRemotable::TRemotable(const TRemotableClass& cls) : m_class(cls) {
  for (const TFieldInfo* f : cls.allFields()) m_slots.push_back({f, defaultValue(*f->type), false});
  ++s_instances;
}

// Works in two passes, in the order the header documents. First every non-array value is released,
// which destroys nested objects, decimals and dateTimes. Then each array's items are cleared one
// by one before the array itself.
TRemotable::~TRemotable() {
  for (Slot& s : m_slots)
    if (!std::holds_alternative<std::unique_ptr<TArray>>(s.value)) s.value = std::monostate{};
  for (Slot& s : m_slots) {
    if (auto* array = std::get_if<std::unique_ptr<TArray>>(&s.value); array && *array)
      for (TValue& item : (*array)->items) item = std::monostate{};
    s.value = std::monostate{};
  }
  --s_instances;
}

// Reuses the const lookup and casts the constness back off, which is valid because *this is
// non-const here.
TRemotable::Slot& TRemotable::slot(std::string_view field) {
  return const_cast<Slot&>(std::as_const(*this).slot(field));
}

// A linear search by name in slot order; if a subclass repeats an inherited name, the inherited
// slot is found first.
const TRemotable::Slot& TRemotable::slot(std::string_view field) const {
  for (const Slot& s : m_slots)
    if (s.field->name == field) return s;
  throw SoapError("The class " + std::string(m_class.name()) + " has no field " +
                  std::string(field));
}

void TRemotable::set(std::string_view field, TValue value) {
  Slot& s = slot(field);
  const std::string what = std::string(m_class.name()) + "." + std::string(s.field->name);
  // Nil needs the xoNillable option, and any other value must pass checkValue. Both checks run
  // before the move, so a refused value leaves the slot and its flag unchanged.
  if (std::holds_alternative<std::monostate>(value)) {
    if (!hasOption(s.field->options, xoNillable)) throw SoapError(what + " is not nillable");
  } else {
    checkValue(*s.field->type, value, what);
  }
  s.value = std::move(value);
  s.specified = true;
}

void TRemotable::unset(std::string_view field) {
  Slot& s = slot(field);
  // The flag is cleared even for a plain field, whose isStored result stays true regardless.
  s.value = defaultValue(*s.field->type);
  s.specified = false;
}

const TValue& TRemotable::get(std::string_view field) const { return slot(field).value; }

bool TRemotable::isStored(std::string_view field) const {
  const Slot& s = slot(field);
  // A plain field is always stored; an optional one is stored only after set and before unset.
  return !s.field->hasSpecifiedFlag() || s.specified;
}

bool TRemotable::specified(std::string_view field) const {
  const Slot& s = slot(field);
  if (!s.field->hasSpecifiedFlag())
    throw SoapError(std::string(m_class.name()) + "." + std::string(s.field->name) +
                    " is not optional: it has no " + s.field->specifiedFlagName());
  return s.specified;
}

}  // namespace etq::soap
