/*
 * Remembers the last forward search, so a scan that asks again from a later position rarely
 * searches twice.
 */
#include "base/SecretFormText.h"

namespace etq::secret_forms {

size_t FormText::ForwardFind::from(std::string_view text, size_t from) {
  // Example: searched from 3, hit at 10; from 7 returns 10 unsearched, from 11 searches again; a
  // miss answers any later start.
  const bool answered = m_searchedFrom != std::string_view::npos && from >= m_searchedFrom &&
                        (m_found == std::string_view::npos || m_found >= from);
  if (!answered) {
    m_searchedFrom = from;
    m_found = text.find(m_what, from);
  }
  return m_found;
}

}  // namespace etq::secret_forms
