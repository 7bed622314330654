#pragma once

#include <QString>

namespace etq {

// The module's fixed texts are UTF-8 byte strings, so that accented
// letters read the same in every layer; this is such a text as Qt shows it.
inline QString u(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace etq
