#include "services/CompiledSource.h"

#include <cstdio>
#include <string>

namespace etq::services {

namespace {

using namespace compiled;

// The string table as concatenated literals; every byte that is not plain
// printable ASCII becomes a three-digit octal escape.
void writeStrings(std::ostream& out, std::string_view strings) {
  out << "const char kStrings[] =\n    \"";
  size_t column = 0;
  for (const char c : strings) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f && c != '"' && c != '\\' && c != '?') {
      out << c;
      ++column;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\%03o", u);
      out << escaped;
      column += 4;
    }
    if (c == '\0' && column > 80) {
      out << "\"\n    \"";
      column = 0;
    }
  }
  out << "\";\n\n";
}

const char* kindName(Kind k) {
  switch (k) {
    case Kind::Class:
      return "Kind::Class";
    case Kind::Array:
      return "Kind::Array";
    case Kind::Enumeration:
      return "Kind::Enumeration";
  }
  return "";
}

const char* boolean(bool b) { return b ? "true" : "false"; }

std::string ref(Ref r) { return r == kNothing ? "kNothing" : std::to_string(r); }

template <typename T, typename Row>
void writeTable(std::ostream& out, const char* type, const char* name, std::span<const T> rows,
                Row row) {
  if (rows.empty()) return;
  out << "const " << type << " " << name << "[] = {\n";
  for (const T& r : rows) out << "    {" << row(r) << "},\n";
  out << "};\n\n";
}

template <typename T>
std::string span(const char* name, std::span<const T> rows) {
  return rows.empty() ? "{}" : name;
}

}  // namespace

void writeCompiledSource(std::ostream& out, const Contracts& c) {
  out << "// Generated from src/services/contracts by contracts_compiler; do not edit.\n"
         "#include \"services/CompiledContracts.h\"\n\n"
         "namespace etq::services::compiled {\n"
         "namespace {\n\n";
  writeStrings(out, c.strings);
  using std::to_string;
  writeTable(out, "Module", "kModules", c.modules, [](const Module& m) {
    return to_string(m.name) + ", " + to_string(m.firstType) + ", " + to_string(m.typeCount) +
           ", " + to_string(m.firstInterface) + ", " + to_string(m.interfaceCount);
  });
  writeTable(out, "Interface", "kInterfaces", c.interfaces, [](const Interface& i) {
    return to_string(i.name) + ", " + to_string(i.uri) + ", " + to_string(i.encoding) + ", " +
           to_string(i.action) + ", " + boolean(i.document) + ", " + to_string(i.firstMethod) +
           ", " + to_string(i.methodCount) + ", " + to_string(i.firstEntry) + ", " +
           to_string(i.entryCount);
  });
  writeTable(out, "Method", "kMethods", c.methods, [](const Method& m) {
    return to_string(m.name) + ", " + to_string(m.firstParam) + ", " + to_string(m.paramCount) +
           ", " + ref(m.result) + ", " + boolean(m.paramsListed);
  });
  writeTable(out, "Param", "kParams", c.params, [](const Param& p) {
    return to_string(p.name) + ", " + ref(p.type) + ", " + to_string(p.direction) + ", " +
           boolean(p.nillable);
  });
  writeTable(out, "Entry", "kEntries", c.entries, [](const Entry& e) {
    return std::string(boolean(e.method)) + ", " + to_string(e.operation) + ", " +
           to_string(e.param) + ", " + to_string(e.attribute) + ", " + to_string(e.options);
  });
  writeTable(out, "Type", "kTypes", c.types, [](const Type& t) {
    return std::string(kindName(t.kind)) + ", " + boolean(t.element) + ", " + boolean(t.complete) +
           ", " + to_string(t.name) + ", " + to_string(t.elementName) + ", " +
           to_string(t.xmlName) + ", " + to_string(t.uri) + ", " + to_string(t.first) + ", " +
           to_string(t.count) + ", " + ref(t.item);
  });
  writeTable(out, "Field", "kFields", c.fields, [](const Field& f) {
    return to_string(f.name) + ", " + ref(f.type) + ", " + to_string(f.options) + ", " +
           to_string(f.externalName);
  });
  writeTable(out, "Text", "kValues", c.values, [](const Text& v) { return to_string(v); });
  out << "}  // namespace\n\n"
         "const Contracts& builtInContracts() {\n"
         "  static const Contracts contracts{\n"
         "      std::string_view(kStrings, sizeof kStrings - 1),\n"
      << "      " << span("kModules", c.modules) << ",\n"
      << "      " << span("kInterfaces", c.interfaces) << ",\n"
      << "      " << span("kMethods", c.methods) << ",\n"
      << "      " << span("kParams", c.params) << ",\n"
      << "      " << span("kEntries", c.entries) << ",\n"
      << "      " << span("kTypes", c.types) << ",\n"
      << "      " << span("kFields", c.fields) << ",\n"
      << "      " << span("kValues", c.values) << "};\n"
      << "  return contracts;\n"
         "}\n\n"
         "}  // namespace etq::services::compiled\n";
}

}  // namespace etq::services
