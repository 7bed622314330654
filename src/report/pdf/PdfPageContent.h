#pragma once

#include <functional>
#include <string>

namespace etq {

class PageList;
class PdfFonts;

// The content stream of one page: its display list in PDF operators, in
// points from the sheet's bottom left corner. Pictures are named by
// `imageName` (which also makes sure the file holds them).
std::string pdfPageContent(const PageList& pages, int index, PdfFonts& fonts,
                           const std::function<std::string(uint32_t image)>& imageName);

}  // namespace etq
