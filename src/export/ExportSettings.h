#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "export/Layouts.h"

namespace etq {

// The receiving establishment's CNPJ written in every "127 Posições"
// record when the installation sets none. A placeholder of the right form,
// meant to be replaced.
inline constexpr const char* kDefaultCnpjDestinatario = "11.222.333/0001-81";

// Installation settings of the export file.
struct ExportSettings {
  std::string codePage = "WINDOWS-1252";
  std::string cnpjDestinatario = kDefaultCnpjDestinatario;
};

// Why the CNPJ cannot fill its field of the "127 Posições" records (18
// characters, 99.999.999/9999-99), or nothing when it can.
std::optional<std::string> cnpjDestinatarioProblem(std::string_view cnpj);

// Throws Error naming the first setting a file of the layout cannot be
// written with: a value that does not fit its field of the layout, or a
// code page that breaks the rule of codePageProblem(). Every export checks
// this before it starts, whatever the settings came from.
void checkExportSettings(const ExportSettings& settings, LayoutId layout);

}  // namespace etq
