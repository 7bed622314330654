#include "engine/Param.h"

#include "base/AsciiCase.h"
#include "base/Errors.h"

namespace etq {

Value Param::boundValue() const {
  if (m_value.isNull()) return m_value;
  if (m_value.isText() && m_value.textView().empty()) return Value();
  switch (m_type) {
    case FieldType::Float:
      if (m_value.type() == Value::Type::Integer) return m_value;
      return Value::number(m_value.asFloat());
    case FieldType::Integer:
      return Value::integer(m_value.asInteger());
    case FieldType::String:
      return m_value.isText() ? m_value : Value::text(m_value.asText());
    case FieldType::DateTime:
      return Value::dateTime(m_value.asDateTime());
    case FieldType::Unknown:
      return m_value;
  }
  return m_value;
}

Param* ParamList::find(std::string_view name) {
  for (auto& p : m_params)
    if (equalsNoCase(p.name(), name)) return &p;
  return nullptr;
}

const Param* ParamList::find(std::string_view name) const {
  return const_cast<ParamList*>(this)->find(name);
}

Param& ParamList::byName(std::string_view name) {
  if (Param* p = find(name)) return *p;
  throw DatabaseError("Parameter '" + std::string(name) + "' not found");
}

Param& ParamList::add(std::string name) {
  m_params.emplace_back(std::move(name));
  return m_params.back();
}

}  // namespace etq
