/*
 * Turns the calls captured by RecordingRegistrar into a JSON array. Each recorded argument is
 * written by its variant alternative. For type registrations, details are looked up from the
 * registry: field lists for classes, and item or values for arrays and enumerations. jsonString
 * does the escaping for every key and string value.
 */
#include "services/RegistrationJson.h"

#include <cstdio>

namespace etq::services {

namespace {

// The variant's alternatives are string, unsigned and bool, so once the first two are ruled out,
// bool is the only one left.
std::string argumentJson(const RecordedCall::Argument& a) {
  if (const auto* s = std::get_if<std::string>(&a)) return jsonString(*s);
  if (const auto* n = std::get_if<unsigned>(&a)) return std::to_string(*n);
  return std::get<bool>(a) ? "true" : "false";
}

std::string fieldsJson(const soap::TRemotableClass& cls,
                       const soap::TRemotableTypeRegistry& types) {
  std::string out = "[";
  for (const soap::TFieldInfo& f : cls.declaredFields()) {
    // A size above 1 means something follows the opening "[", so a comma is needed before the next
    // field.
    if (out.size() > 1) out += ",";
    out += "{\"name\":" + jsonString(f.name) +
           ",\"type\":" + jsonString(types.xmlTypeName(*f.type).name) +
           ",\"options\":" + std::to_string(f.options) + "}";
  }
  return out + "]";
}

std::string typeDetailsJson(const RecordedCall& call, const soap::TRemotableTypeRegistry& types) {
  const soap::TTypeInfo& info = *call.info;
  if (call.call == "RegisterXSClass") {
    // This cast is valid because RecordingRegistrar stores AClass as info for RegisterXSClass
    // calls.
    const auto& cls = static_cast<const soap::TRemotableClass&>(info);
    std::string out = ",\"fields\":" + fieldsJson(cls, types);
    if (cls.parent()) out += ",\"parent\":" + jsonString(cls.parent()->name());
    return out;
  }
  if (call.call != "RegisterXSInfo") return {};
  if (info.kind() == soap::TypeKind::Array) {
    const auto& item = static_cast<const soap::TArrayType&>(info).item();
    return ",\"kind\":\"array\",\"item\":" + jsonString(types.xmlTypeName(item).name);
  }
  // Every RegisterXSInfo type that is not an array is read here as an enumeration.
  std::string values;
  for (std::string_view v : static_cast<const soap::TEnumType&>(info).values())
    values += (values.empty() ? "" : ",") + jsonString(v);
  return ",\"kind\":\"enum\",\"values\":[" + values + "]";
}

}  // namespace

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    // Bytes of 0x80 and above pass through unescaped, which keeps UTF-8 sequences intact.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string registrationCallsJson(const std::vector<RecordedCall>& calls,
                                  const soap::TRemotableTypeRegistry& types) {
  std::string out = "[\n";
  for (size_t i = 0; i < calls.size(); ++i) {
    const RecordedCall& call = calls[i];
    out += "{\"module\":" + jsonString(call.module) + ",\"call\":" + jsonString(call.call);
    for (const auto& [name, value] : call.arguments)
      out += "," + jsonString(name) + ":" + argumentJson(value);
    out += typeDetailsJson(call, types);
    // Every object except the last is followed by a comma. An empty list yields "[\n]\n".
    out += i + 1 < calls.size() ? "},\n" : "}\n";
  }
  return out + "]\n";
}

}  // namespace etq::services
