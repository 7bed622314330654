/*
 * Implements the export and check commands and the document selection the box list shares.
 * selectionOption turns --company plus one of --romaneio, --nota-key and --nota into a
 * BoxSelection, looking up an invoice number's key in the database. exportBoxes builds an
 * ExportJob from the options and draws a TerminalProgress bar on standard error when that is a
 * terminal. checkExport reads a file back against a layout and prints each record's fields and
 * faults.
 */
#include "ExportCommands.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <optional>

#include "Counted.h"
#include "DatabaseArgs.h"
#include "StandardOutput.h"
#include "base/DateTime.h"
#include "base/Errors.h"
#include "engine/Database.h"
#include "export/CodePageRule.h"
#include "export/Exporter.h"
#include "export/FileCheck.h"
#include "export/FileText.h"
#include "export/InvoiceLookup.h"

namespace etq::cli {
namespace {

constexpr const char* kNoInvoice = "Nota Fiscal Inválida ou não cadastrada.";

LayoutId layoutOption(Arguments& args) {
  const std::string key = args.required("layout");
  // A key that names no layout is a usage error.
  if (auto id = layoutByKey(key)) return *id;
  throw UsageError("--layout must be tessaron, 203 or 127");
}

// The invoice key for an invoice number, as the window's invoice check
// finds it.
double resolveInvoice(Database& db, double company, long long number) {
  // When several invoices share the number, the error lists each one's key, series, issue date and
  // customer, so the user can retry with --nota-key.
  const auto matches = findInvoices(db, company, static_cast<double>(number));
  if (matches.empty()) throw Error(kNoInvoice);
  if (matches.size() == 1) return matches.front().key;
  std::string list = "Invoice " + std::to_string(number) +
                     " exists more than once in this company; choose one with --nota-key:";
  for (const auto& m : matches) {
    const CivilTime t = toCivil(m.issued);
    // Longer lines are cut to 200 bytes by snprintf. "%.0f" prints the key without decimals, the
    // series is padded to 3 characters, and the date reads day/month/year.
    char line[200];
    std::snprintf(line, sizeof line, "\n  --nota-key %.0f  series %-3s  issued %02d/%02d/%04d  %s",
                  m.key, m.series.c_str(), t.day, t.month, t.year, m.customer.c_str());
    list += line;
  }
  throw Error(list);
}

}  // namespace

BoxSelection selectionOption(Arguments& args, Database& db) {
  BoxSelection s;
  // 0 is accepted and means all companies; leaving the option out is a usage error.
  const auto company = args.integer("company", 0, kLargestCode, "0: all companies");
  if (!company) throw UsageError("--company is required (0 for all companies)");
  s.company = static_cast<double>(*company);
  const auto romaneio = args.integer("romaneio", 1, kLargestCode);
  const auto notaKey = args.integer("nota-key", 1, kLargestCode);
  const auto nota = args.integer("nota", 1, kLargestCode);
  // Exactly one of the three must be given; none, or more than one, is a usage error.
  if ((romaneio ? 1 : 0) + (notaKey ? 1 : 0) + (nota ? 1 : 0) != 1)
    throw UsageError("give exactly one of --romaneio, --nota-key and --nota");
  if (romaneio) {
    s.kind = BoxSelection::Kind::Romaneio;
    s.romaneio = static_cast<double>(*romaneio);
  } else {
    s.kind = BoxSelection::Kind::Nota;
    // A --nota-key is taken as given, while a --nota number goes through resolveInvoice, which
    // throws when it finds no invoice or more than one.
    s.notaKey = notaKey ? static_cast<double>(*notaKey) : resolveInvoice(db, s.company, *nota);
  }
  return s;
}

namespace {

// A one-line bar on standard error, redrawn as records are written.
class TerminalProgress {
 public:
  // The total is the record count worked out before the export starts.
  explicit TerminalProgress(int64_t total) : m_total(total) {}
  ~TerminalProgress() { end(); }
  // Ends the bar's line, so that what follows starts on a line of its own.
  void end() {
    // A newline is written only when something was drawn. Repeated calls, including the one from
    // the destructor after an exception, add no blank lines.
    if (m_drawn) std::fputc('\n', stderr);
    m_drawn = false;
  }
  void operator()(int64_t done) {
    // With a total of 400 and 150 done, the percent is 37, giving 18 '#' characters and 32 spaces.
    // A total of 0 shows 100%.
    const int percent = m_total > 0 ? static_cast<int>(done * 100 / m_total) : 100;
    // The bar is redrawn only when the percentage changes, but the final count is always drawn.
    if (percent == m_last && done != m_total) return;
    m_last = percent;
    const int filled = percent / 2;
    // "\r" overwrites the previous draw. %.*s takes the first `filled` characters of the 50 '#',
    // and %*s pads with 50 - filled spaces.
    std::fprintf(stderr, "\r[%.*s%*s] %3d%%  %lld/%lld", filled,
                 "##################################################", 50 - filled, "", percent,
                 static_cast<long long>(done), static_cast<long long>(m_total));
    m_drawn = true;
  }

 private:
  int64_t m_total;
  int m_last = -1;
  bool m_drawn = false;
};

}  // namespace

int exportBoxes(Arguments& args) {
  Database db(kModuleDatabase);
  configure(db, databaseLocation(args, false));
  ExportJob job;
  job.layout = layoutOption(args);
  if (auto output = args.option("output")) {
    if (output->empty()) throw UsageError("--output needs a file name");
    job.path = *output;
  }
  if (auto cp = args.option("code-page")) job.settings.codePage = *cp;
  if (auto cnpj = args.option("cnpj-destinatario")) {
    if (auto problem = cnpjDestinatarioProblem(*cnpj)) throw UsageError(*problem);
    job.settings.cnpjDestinatario = *cnpj;
  }
  if (auto problem = codePageProblem(job.settings.codePage)) throw UsageError(*problem);
  job.selection = selectionOption(args, db);
  args.finish();

  // The bar, and the countRecords query behind it, exist only when standard error is a terminal.
  // Otherwise progress stays empty.
  std::optional<TerminalProgress> bar;
  Progress progress;
  if (isatty(STDERR_FILENO)) {
    bar.emplace(countRecords(db, job.selection, job.layout));
    progress = [&](int64_t done) { (*bar)(done); };
  }
  const ExportOutcome outcome = runExport(db, job, progress, [&](const ExportOutcome& o) {
    // The bar's line is ended first, so the file message starts on a line of its own.
    if (bar) bar->end();
    reportFile("Wrote " + counted(o.records, "record", "records") + " to " + o.path, o.path);
  });
  // An export with no records writes the no-boxes message and exits 1.
  if (outcome.records == 0) {
    std::cerr << kNoBoxesMessage << "\n";
    return 1;
  }
  return 0;
}

int checkExport(Arguments& args) {
  const LayoutId id = layoutOption(args);
  const bool quiet = args.flag("quiet");
  // Without --code-page, the default from ExportSettings is used.
  const std::string codePage = args.option("code-page").value_or(ExportSettings().codePage);
  const std::string path = args.positional(1, "export file")[0];
  args.finish();
  if (auto problem = codePageProblem(codePage)) throw UsageError(*problem);
  // The file's bytes are shown as text of its code page, never raw.
  const FileText text(codePage);
  const Layout& l = layout(id);
  std::string lengths;
  // The record lengths are joined with " or ", so lengths 120 and 122 read "120 or 122".
  for (size_t n : recordLengths(l)) lengths += (lengths.empty() ? "" : " or ") + std::to_string(n);

  int64_t records = 0;
  const int64_t bad = checkFile(path, l, [&](const CheckedRecord& r) {
    ++records;
    // With --quiet, good records print nothing and bad ones print only their summary line.
    if (quiet && r.ok()) return;
    std::cout << "record " << r.number << ": " << r.length << " characters";
    if (r.ok()) {
      std::cout << ", ok\n";
    } else {
      if (!r.lengthOk) std::cout << ", SHIFTED (a record has " << lengths << ")";
      if (!r.hasLineEnd) std::cout << ", no CR LF at its end";
      // A negative firstBadField means no bad field. An index past the last field means there are
      // characters beyond the last field.
      if (r.firstBadField >= 0 && r.firstBadField < static_cast<int>(r.fields.size())) {
        const auto& f = r.fields[static_cast<size_t>(r.firstBadField)];
        // The positions are inclusive, so position 10 with width 5 prints 10-14.
        std::cout << ", first field that cannot be right: " << f.field->name << " at " << f.position
                  << "-" << f.position + f.field->width - 1 << " holds \"" << text.show(f.text)
                  << "\"";
      } else if (r.firstBadField >= 0) {
        std::cout << ", characters after the last field";
      }
      std::cout << "\n";
    }
    if (quiet) return;
    for (const auto& f : r.fields) {
      char head[64];
      std::snprintf(head, sizeof head, "  %-18s %3d-%-3d ", f.field->name, f.position,
                    f.position + f.field->width - 1);
      std::cout << head << "|" << text.show(f.text) << "|"
                << (f.plausible ? "" : "  <-- not plausible") << "\n";
    }
  });
  std::cout << records << " records, " << bad << " not right\n";
  // Exits 1 when any record is not right.
  return bad == 0 ? 0 : 1;
}

}  // namespace etq::cli
