/*
 * Holds the print form's captions, hints and message-button texts in three languages and serves
 * them by the dispatcher's active language. printFormText finds an item by its exact name and
 * picks a column by index. PrintFormLanguage follows one dispatcher at a time and passes on its
 * languageChanged signal. It also emits the signal itself on every setDispatcher, so its owner can
 * refresh.
 */
#include "print/PrintFormLanguage.h"

#include "data/LangDispatcher.h"

namespace etq {
namespace {

struct Translation {
  const char* item;
  const char* portuguese;
  const char* spanish;
  const char* english;
};

constexpr Translation kTable[] = {
    {"Caption", "Relatorio", "Reporte", "Report"},
    {"B_Visualiza.Caption", "&Visualiza", "&Ver", "&View"},
    {"B_Imprime.Caption", "&Imprime", "&Imprime", "&Print"},
    {"B_Envia.Caption", "&Envia", "&Envia", "&Send"},
    {"B_Sair.Caption", "&Sair", "&Salir", "E&xit"},
    {"B_Visualiza.Hint", "Exibir o relatório em vídeo", "Vea el informe en video",
     "View the report on video"},
    {"B_Imprime.Hint", "Imprimir o relatório", "Imprimir el informe", "Print the report"},
    {"B_Envia.Hint", "Enviar E-mail", "Enviar correo", "Send E-mail"},
    {"B_Sair.Hint", "Fechar a janela", "Cierre la ventana", "Close the window"},
    // The standard message boxes' buttons; their titles are the module's
    // (messageTitle).
    {"Msg.Yes", "&Sim", "&Sí", "&Yes"},
    {"Msg.No", "&Não", "&No", "&No"},
    {"Msg.OK", "OK", "Aceptar", "OK"},
    {"Msg.Cancel", "Cancelar", "Cancelar", "Cancel"},
};

}  // namespace

QString printFormText(std::string_view item, int index) {
  // A linear search; an unknown item gives an empty QString, so a button with no entry gets empty
  // text.
  for (const Translation& t : kTable) {
    if (item != t.item) continue;
    // Index 2 selects Spanish and 3 English; any other index, 1 included, selects Portuguese.
    switch (index) {
      case 2:
        return QString::fromUtf8(t.spanish);
      case 3:
        return QString::fromUtf8(t.english);
      default:
        return QString::fromUtf8(t.portuguese);
    }
  }
  return QString();
}

PrintFormLanguage::PrintFormLanguage(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("siLang_F_Print_Form5"));
}

void PrintFormLanguage::setDispatcher(LangDispatcher* dispatcher) {
  // The old dispatcher is disconnected first, so its changes no longer reach this object.
  if (m_dispatcher) disconnect(m_dispatcher, nullptr, this, nullptr);
  m_dispatcher = dispatcher;
  if (dispatcher)
    connect(dispatcher, &LangDispatcher::languageChanged, this,
            &PrintFormLanguage::languageChanged);
  // Emitted even when the dispatcher is null or unchanged.
  emit languageChanged();
}

int PrintFormLanguage::language() const {
  if (!m_dispatcher) return 1;
  const int active = m_dispatcher->activeLanguage();
  // An active language outside 1 to 3, such as 0 or 4, falls back to 1.
  return active >= 1 && active <= 3 ? active : 1;
}

QString PrintFormLanguage::text(std::string_view item) const {
  return printFormText(item, language());
}

}  // namespace etq
