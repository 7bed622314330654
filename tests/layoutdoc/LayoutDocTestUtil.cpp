/*
 * Builds the texts that the layout-document tests compare against PDF output. docPages picks a
 * layout's page table, and collapsedBlanks reduces whitespace the way text extracted from a PDF
 * comes back. expectedPageText composes a page's text in drawing order from that table.
 * writeReportPdf generates a report and writes it as a PDF.
 */
#include "LayoutDocTestUtil.h"

#include <QString>

#include "layoutdoc/DocPages.h"
#include "report/PdfOutput.h"
#include "report/Report.h"
#include "report/ReportGenerator.h"

namespace etq::test {

std::span<const layoutdoc::DocPage> docPages(LayoutId layout) {
  switch (layout) {
    case LayoutId::Tessaron:
      return layoutdoc::tessaronDocPages();
    case LayoutId::Posicoes203:
      return layoutdoc::posicoes203DocPages();
    case LayoutId::Posicoes127:
      return layoutdoc::posicoes127DocPages();
  }
  // Reached only for a LayoutId outside the three cases, which gives an empty span.
  return {};
}

std::string collapsedBlanks(const std::string& text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      blank = true;
      continue;
    }
    // A blank is written only before the next visible character, and only once something has been
    // written, so runs at either end vanish: "  a \n b " gives "a b".
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

std::string expectedPageText(const layoutdoc::DocPage& page, const std::string& cnpj) {
  std::string text;
  auto add = [&](std::string piece) {
    const std::string mark = layoutdoc::kCnpjDestinatarioMark;
    // Only the first occurrence of the mark in each piece is replaced.
    if (auto at = piece.find(mark); at != std::string::npos) piece.replace(at, mark.size(), cnpj);
    text += piece + " ";
  };
  for (const layoutdoc::DocLine& line : page.lines) add(line.text);
  for (const layoutdoc::DocColumn& column : page.columns) add(column.title);
  for (size_t r = 0; r < page.rows.size(); ++r)
    for (size_t c = 0; c < page.columns.size(); ++c) {
      // If several notes cover the same cell, the last one in page.notes wins.
      const layoutdoc::DocNote* note = nullptr;
      for (const layoutdoc::DocNote& n : page.notes)
        if (static_cast<size_t>(n.column) == c && static_cast<int>(r) >= n.firstRow &&
            static_cast<int>(r) <= n.lastRow)
          note = &n;
      // A cell a note covers gives the note's text once, at the note's first row, and nothing at
      // its later rows; the cell's own text is never added.
      if (!note)
        add(page.rows[r][c]);
      else if (static_cast<int>(r) == note->firstRow)
        add(note->text);
    }
  // This also drops the trailing blank that each add leaves.
  return collapsedBlanks(text);
}

void writeReportPdf(Report& report, const std::string& path) {
  writePdf(*generateReport(report), QString::fromStdString(path), report.documentName);
}

}  // namespace etq::test
