#include "data/LangDispatcher.h"

namespace etq {

LangDispatcher::LangDispatcher(QObject* parent) : QObject(parent) {
  setObjectName("siLangDispatcher_Main");
  m_qtTexts.setLanguage(effectiveLanguage());
}

void LangDispatcher::setActiveLanguage(int index) {
  if (index == m_active) return;
  m_active = index;
  m_qtTexts.setLanguage(effectiveLanguage());
  emit languageChanged(index);
}

QString LangDispatcher::effectiveLanguage() const {
  if (m_active >= 1 && m_active <= m_languages.size()) return m_languages[m_active - 1];
  return m_languages.front();
}

}  // namespace etq
