// The installation settings file: any text either gives settings whose
// values are trimmed single lines, or fails naming the line and, at most,
// its key, so a value (a password) never shows in the message.
#include <sstream>
#include <vector>

#include "base/Errors.h"
#include "data/InstallationSettings.h"
#include "export/ExportSettings.h"
#include "support/Check.h"

namespace etq::fuzz {
namespace {

void checkValue(const std::string& value, const char* key) {
  const std::string context = std::string(" in ") + key + ": \"" + escapedBytes(value) + "\"";
  check(value.find('\n') == std::string::npos, [&] { return "a line break" + context; });
  if (value.empty()) return;
  for (char end : {value.front(), value.back()})
    check(end != ' ' && end != '\t' && end != '\r',
          [&] { return "blanks around the value" + context; });
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string trimmed(const std::string& s) {
  const size_t start = s.find_first_not_of(" \t\r");
  if (start == std::string::npos) return {};
  return s.substr(start, s.find_last_not_of(" \t\r") - start + 1);
}

// The message names the line of the file it fails on and, at most, the
// line's key: never its value.
void checkFailure(const std::string& text, const std::string& message) {
  const std::string origin = "etiquetas.conf:";
  check(message.rfind(origin, 0) == 0, [&] { return "a failure without its origin: " + message; });
  const size_t number = std::stoul(message.substr(origin.size()));
  const auto all = lines(text);
  check(number >= 1 && number <= all.size(), [&] { return "a failure names no line: " + message; });
  const std::string line = trimmed(all[number - 1]);
  const size_t eq = line.find('=');
  const std::string head = origin + std::to_string(number) + ": ";
  // Messages pass the redactor, which may mask a part of a key too.
  const std::string expected = redactSecrets(
      eq == std::string::npos ? head + "expected key = value"
                              : head + "unknown setting " + trimmed(line.substr(0, eq)));
  // what() ends at a NUL of the key.
  check(message == expected.substr(0, expected.find('\0')), [&] {
    return "the failure says \"" + escapedBytes(message) + "\", not \"" + escapedBytes(expected) +
           "\"";
  });
}

}  // namespace
}  // namespace etq::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace etq;
  using namespace etq::fuzz;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const InstallationSettings s = InstallationSettings::parse(text, "etiquetas.conf");
    checkValue(s.driver, "database.driver");
    checkValue(s.serverName, "database.server_name");
    checkValue(s.userName, "database.user_name");
    checkValue(s.password, "database.password");
    checkValue(s.rolePassword, "database.role_password");
    checkValue(s.exportSettings.codePage, "export.code_page");
    checkValue(s.exportSettings.cnpjDestinatario, "export.cnpj_destinatario");
    checkValue(s.initialFolder, "export.initial_folder");
    // Code page names are left out: each one asked is remembered for the
    // life of the process.
    if (!cnpjDestinatarioProblem(s.exportSettings.cnpjDestinatario))
      check(s.exportSettings.cnpjDestinatario.size() == 18, "a CNPJ of the wrong length passes");
  } catch (const Error& e) {
    checkFailure(text, e.what());
  }
  return 0;
}
