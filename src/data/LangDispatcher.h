#pragma once

#include <QObject>
#include <QStringList>

#include "data/QtTranslation.h"

namespace etq {

// The translation dispatcher: the list of the module's languages and the
// active one (1-based, "Portuguese" at start). Windows with translated
// captions follow languageChanged(). An index outside the list is kept as
// given, and such windows show their first language. Qt's own texts
// (standard buttons and dialogs) follow the language that applies, from the
// dispatcher's creation on; the application must exist by then.
class LangDispatcher : public QObject {
  Q_OBJECT

 public:
  explicit LangDispatcher(QObject* parent = nullptr);

  const QStringList& languages() const { return m_languages; }
  int activeLanguage() const { return m_active; }
  // Setting the index that is already active changes nothing.
  void setActiveLanguage(int index);
  // The language whose texts apply: the active one, or the first when the
  // index is outside the list.
  QString effectiveLanguage() const;

 signals:
  void languageChanged(int index);

 private:
  QStringList m_languages{"Portuguese", "Spanish", "English"};
  int m_active = 1;
  QtTranslation m_qtTexts;
};

}  // namespace etq
