/*
 * Checks the installation's export settings against one layout before a file is written. The CNPJ
 * is checked only when the layout has a cnpj_destinatario field, and its shape comes from that
 * field of the "127 Posições" layout. The code page is checked for every layout.
 */
#include "export/ExportSettings.h"

#include <cstring>

#include "base/Errors.h"
#include "export/CodePageRule.h"
#include "export/FileCheck.h"

namespace etq {
namespace {

// Looks the field up by name; null when the layout has none.
const LayoutField* cnpjField(const Layout& l) {
  for (const LayoutField& f : l.fields)
    if (std::strcmp(f.name, "cnpj_destinatario") == 0) return &f;
  return nullptr;
}

}  // namespace

std::optional<std::string> cnpjDestinatarioProblem(std::string_view cnpj) {
  // Dereferenced unchecked, which holds only while the "127 Posições" layout keeps this field.
  const LayoutField& field = *cnpjField(layout(LayoutId::Posicoes127));
  if (hasShape(field, cnpj)) return std::nullopt;
  return "The CNPJ \"" + std::string(cnpj) + "\" does not fit the field " + field.name +
         ": it takes " + std::to_string(field.width) + " characters in the form 99.999.999/9999-99";
}

// The CNPJ is checked first, so when both settings are bad, the CNPJ is the one reported.
void checkExportSettings(const ExportSettings& settings, LayoutId id) {
  if (cnpjField(layout(id)))
    if (auto problem = cnpjDestinatarioProblem(settings.cnpjDestinatario)) throw Error(*problem);
  if (auto problem = codePageProblem(settings.codePage)) throw Error(*problem);
}

}  // namespace etq
