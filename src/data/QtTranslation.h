#pragma once

#include <QString>
#include <QTranslator>

namespace etq {

// Qt's own texts (standard buttons, file and print dialogs, edit menus) in
// one of the module's languages, from the translations Qt ships
// (qtbase_pt_BR, qtbase_es, qtbase_en). It installs itself in the running
// application when created and is only reloaded in place afterwards, so a
// translator installed after it (the translation file's) keeps the last
// word. A language without an installed translation leaves Qt's English.
// User-interface thread only.
class QtTranslation : public QTranslator {
 public:
  QtTranslation();

  // Switches to `language` ("Portuguese", "Spanish" or "English"); false
  // when Qt's translation for it is missing, and Qt's texts are English.
  bool setLanguage(const QString& language);
  const QString& language() const { return m_language; }

  // The Qt translation file for one of the module's languages.
  static QString fileBaseName(const QString& language);

 private:
  QString m_language;
};

}  // namespace etq
