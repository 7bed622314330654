#pragma once

#include <QString>

namespace etq {

// The two formats of the report export dialog.
enum class ExportFormat { Excel, Pdf };

// The extension a format's files carry, without the dot: "xlsx", "pdf".
QString formatExtension(ExportFormat format);

// The path with the other format's extension (".pdf", or ".xlsx" and
// ".xls", in any letter case) swapped for this format's; any other path as
// it stands.
QString withFormatExtension(const QString& path, ExportFormat format);

// The file a save in `format` writes: the path with its extension
// following the format, and ".pdf" added to a PDF's name that lacks it
// ("rel" gives "rel.pdf", "rel.pdf" stays). A spreadsheet's path is
// otherwise taken as typed.
QString exportFileName(const QString& path, ExportFormat format);

}  // namespace etq
