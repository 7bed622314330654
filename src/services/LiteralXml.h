#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

// What the literal message writer and reader share.
namespace etq::services::literal {

inline QString q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string s(QStringView v) { return v.toString().toStdString(); }

QString envelopeNamespace();
QString instanceNamespace();

// The item element name an attribute text gives, or empty.
std::string arrayItemName(std::string_view attributeText);

// Where an element goes and what its items are called.
struct Element {
  QString uri;  // empty: unqualified
  QString name;
  unsigned options = 0;
  std::string itemName;  // of an array; empty: the item type's XML name
};

}  // namespace etq::services::literal
