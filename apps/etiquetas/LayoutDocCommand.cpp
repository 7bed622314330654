#include "LayoutDocCommand.h"

#include <QGuiApplication>

#include "Counted.h"
#include "StandardOutput.h"
#include "export/ExportSettings.h"
#include "layoutdoc/LayoutDocuments.h"
#include "report/PdfOutput.h"

namespace etq::cli {
namespace {

// Fonts and PDF painting need a GUI application; the command shows no
// window, so it never needs a display.
class HeadlessGui {
 public:
  HeadlessGui() : m_app(m_argc, m_argv) {}

 private:
  char m_program[10] = "etiquetas";
  char m_platformOption[10] = "-platform";
  char m_platform[10] = "offscreen";
  char* m_argv[4] = {m_program, m_platformOption, m_platform, nullptr};
  int m_argc = 3;
  QGuiApplication m_app;
};

}  // namespace

int layoutDocument(Arguments& args) {
  const std::string key = args.required("layout");
  const auto layout = layoutByKey(key);
  if (!layout) throw UsageError("--layout must be tessaron, 203 or 127");
  const std::string output = args.required("output");
  if (output.empty()) throw UsageError("--output needs a file name");
  std::string cnpj = kDefaultCnpjDestinatario;
  if (auto given = args.option("cnpj-destinatario")) {
    if (auto problem = cnpjDestinatarioProblem(*given)) throw UsageError(*problem);
    cnpj = *given;
  }
  args.finish();

  HeadlessGui gui;
  // Without a database the "Tessaron ERP" document has no query: it is
  // printed once, as the window's one-row query prints it.
  Report report = layoutDoc(*layout, cnpj, nullptr);
  writeReportPdf(report, QString::fromStdString(output), {}, [&](int pages) {
    reportFile("Wrote " + counted(pages, "page", "pages") + " to " + output, output);
  });
  return 0;
}

}  // namespace etq::cli
