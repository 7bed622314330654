#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <string_view>

namespace etq {

class LangDispatcher;

// The translation table of the print form, "siLang_F_Print_Form5": its
// captions and hints, and the buttons of the standard message boxes, in
// Portuguese, Spanish and English. It follows the active language
// of the dispatcher it is attached to (Portuguese without one, and for an
// index outside the three) and announces every change. UI thread only.
class PrintFormLanguage : public QObject {
  Q_OBJECT

 public:
  explicit PrintFormLanguage(QObject* parent = nullptr);

  // Follows `dispatcher` from now on (null: Portuguese).
  void setDispatcher(LangDispatcher* dispatcher);
  // 1 Portuguese, 2 Spanish, 3 English.
  int language() const;
  // The item's text in the current language; items are named after the
  // component and property ("B_Sair.Caption") or the message box part
  // ("Msg.Yes", "Msg.OK"). An unknown item gives an empty text.
  QString text(std::string_view item) const;

 signals:
  void languageChanged();

 private:
  QPointer<LangDispatcher> m_dispatcher;
};

// One item of the table in the language `index` (1 to 3; others:
// Portuguese).
QString printFormText(std::string_view item, int index);

}  // namespace etq
