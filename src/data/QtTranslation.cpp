#include "data/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace etq {

QtTranslation::QtTranslation() {
  if (QCoreApplication::instance()) QCoreApplication::installTranslator(this);
}

QString QtTranslation::fileBaseName(const QString& language) {
  if (language == QLatin1String("Spanish")) return QStringLiteral("qtbase_es");
  if (language == QLatin1String("English")) return QStringLiteral("qtbase_en");
  return QStringLiteral("qtbase_pt_BR");
}

bool QtTranslation::setLanguage(const QString& language) {
  m_language = language;
  // Loading in place keeps this translator's place among the installed
  // ones; a failed load leaves it empty.
  return load(fileBaseName(language), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace etq
