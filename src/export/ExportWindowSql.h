#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "export/InvoiceLookup.h"

namespace etq {

class Dialect;

// The statements of the export window besides the box list. Values from
// the window (the company's code, the period's dates) are validated numbers
// and dates written as the engine's literals, never text as typed.

// The company list: the user's permitted companies and a row 0 for all of
// them, each shown as "(", the code in the format "09", ") " and the name,
// sorted by that text.
std::vector<std::string> companyListSql(const Dialect& dialect);

// What the manifest search lists: the company's manifests that some invoice
// carries, newest number first, within the period when there is one.
std::string manifestSearchSql(double company, const std::optional<Period>& period,
                              const Dialect& dialect);

// What the invoice search lists: the company's invoices that are not
// cancelled, newest first, within the period when there is one. After the
// key ("Nota"), the number, the customer and the issue date comes each
// invoice's series ("Série"), which tells apart invoices of one number.
std::string invoiceSearchSql(double company, const std::optional<Period>& period,
                             const Dialect& dialect);

// The line over the invoice search when the number typed is `invoices`
// invoices of the company (one per series): `shownNumber` as the field
// shows it, and what to do.
std::string severalSeriesNotice(const std::string& shownNumber, size_t invoices);

// The manifest check: the description ("Faturamento: dd/mm/yyyy Placa: ...")
// of :SEQUENCIAL_ROMANEIO of :CODIGO_EMPRESA when an invoice carries it.
std::vector<std::string> manifestCheckSql();

}  // namespace etq
