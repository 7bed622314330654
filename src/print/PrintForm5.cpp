/*
 * Builds the base report window: its toolbar buttons, a print dialog offering a page range, the
 * language object and the guard in front of the view and print handlers. The constructor binds the
 * two OnClick handlers to the virtual methods. FormCreate copies those bindings and connects the
 * buttons through runGuarded, so a derived window must rebind before FormCreate runs. An event
 * filter on the whole application sees Enter before the focused control and routes it through
 * FormKeyPress. The first showing the program starts centres the window.
 */
#include "print/PrintForm5.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>

#include "app/ModuleApplication.h"
#include "base/Errors.h"
#include "data/DataModule.h"
#include "forms/SpeedButton.h"
#include "forms/ToolBar.h"
#include "print/PrintFormLanguage.h"

namespace etq {
namespace {

// Return or Enter with no Alt, Meta or Ctrl; Shift and the keypad flag are still allowed.
bool isEnter(const QKeyEvent* event) {
  const bool enterKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  return enterKey &&
         !(event->modifiers() & (Qt::AltModifier | Qt::MetaModifier | Qt::ControlModifier));
}

// Without the library data module, the language object gets no dispatcher and falls back to its
// first language.
LangDispatcher* moduleDispatcher() {
  return DataModule_Library ? DataModule_Library->siLangDispatcher_Main : nullptr;
}

}  // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* parent)
    : TF_Global_Form5(parent),
      PrintDialog1(new QPrintDialog(this)),
      siLang_F_Print_Form5(new PrintFormLanguage(this)) {
  setObjectName(QStringLiteral("F_Print_Form5"));
  // CustomizeWindowHint drops the default decorations, so only a title, a system menu and a close
  // button are shown.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, Qt::black);
  setPalette(colours);
  buildToolBar();
  PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
  PrintDialog1->setOption(QAbstractPrintDialog::PrintPageRange, true);

  // Bound here so that a derived constructor can rebind them before FormCreate copies them.
  B_VisualizaOnClick = [this](QObject* sender) { B_VisualizaClick(sender); };
  B_ImprimeOnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
  // Sair is wired at once, but view and print wait for FormCreate so they pick up the final
  // bindings.
  connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

  connect(siLang_F_Print_Form5, &PrintFormLanguage::languageChanged, this,
          [this] { applyLanguage(); });
  // setDispatcher emits languageChanged, so the captions are applied here through applyLanguage.
  siLang_F_Print_Form5->setDispatcher(moduleDispatcher());
  // Key preview: the form sees Enter before the focused control.
  qApp->installEventFilter(this);
}

TF_Print_Form5::~TF_Print_Form5() = default;

void TF_Print_Form5::buildToolBar() {
  B_Visualiza = makeSpeedButton(ToolBar1, QStringLiteral("B_Visualiza"), QString(), QString());
  B_Visualiza->setIcon(themeGlyph(QStringLiteral("document-print-preview")));
  B_Imprime =
      makeSpeedButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QString());
  B_Exportar = makeSpeedButton(ToolBar1, QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"),
                               QStringLiteral("Exportar"));
  B_Exportar->setIcon(themeGlyph(QStringLiteral("document-save-as")));
  B_Envia = makeSpeedButton(ToolBar1, QStringLiteral("B_Envia"), QString(), QString());
  B_Envia->setIcon(themeGlyph(QStringLiteral("mail-send")));
  B_Sair = makeSpeedButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QString());
  int at = 0;
  // Inserting at increasing indexes puts these five buttons first, in this order, before anything
  // ToolBar1 already holds.
  for (QToolButton* b : {B_Visualiza, B_Imprime, B_Exportar, B_Envia, B_Sair})
    ToolBar1->insertWidget(at++, b);
  B_Exportar->hide();
  B_Envia->hide();
}

void TF_Print_Form5::applyLanguage() {
  const PrintFormLanguage& texts = *siLang_F_Print_Form5;
  setWindowTitle(texts.text("Caption"));
  // B_Exportar is not relabelled and keeps the caption set in buildToolBar; each key is the object
  // name plus a suffix, such as "B_Sair.Caption".
  for (QToolButton* b : {B_Visualiza, B_Imprime, B_Envia, B_Sair}) {
    const std::string name = b->objectName().toStdString();
    b->setText(texts.text(name + ".Caption"));
    b->setToolTip(texts.text(name + ".Hint"));
  }
}

void TF_Print_Form5::setLanguageDispatcher(LangDispatcher* dispatcher) {
  siLang_F_Print_Form5->setDispatcher(dispatcher);
}

void TF_Print_Form5::FormCreate() {
  QCoreApplication::processEvents();
  // These are copies: rebinding an OnClick handler after this call no longer changes what the
  // buttons do.
  EventoVisualizaFilho = B_VisualizaOnClick;
  EventoImprimeFilho = B_ImprimeOnClick;
  connectGuarded(B_Visualiza, &QToolButton::clicked, this,
                 [this] { ExecutaVisualizaFilho(B_Visualiza); });
  connectGuarded(B_Imprime, &QToolButton::clicked, this,
                 [this] { ExecutaImprimeFilho(B_Imprime); });
  BotaoClicado = false;
}

void TF_Print_Form5::FormShow() {}

void TF_Print_Form5::B_VisualizaClick(QObject*) {}

void TF_Print_Form5::B_ImprimeClick(QObject*) {}

void TF_Print_Form5::B_SairClick() { close(); }

void TF_Print_Form5::B_ConfiguraClick(QObject*) { PrintDialog1->exec(); }

void TF_Print_Form5::ExecutaVisualizaFilho(QObject* Sender) {
  runGuarded(EventoVisualizaFilho, Sender);
}

void TF_Print_Form5::ExecutaImprimeFilho(QObject* Sender) {
  runGuarded(EventoImprimeFilho, Sender);
}

void TF_Print_Form5::runGuarded(const ClickHandler& handler, QObject* Sender) {
  // The field being edited is left first, so its exit checks run.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  // A click that arrives while a handler runs, for instance from a dialog that handler opened,
  // ends here with SilentAbort.
  if (BotaoClicado) throw SilentAbort();
  BotaoClicado = true;
  // The scope guard clears the flag even when the handler throws, so a failure cannot lock both
  // buttons.
  const auto release = qScopeGuard([this] { BotaoClicado = false; });
  if (handler) handler(Sender);
}

void TF_Print_Form5::FormKeyPress(QChar& Key) {
  // Only a carriage return reaches moveOnEnter, which may set Key to QChar() to swallow it.
  if (Key == u'\r') moveOnEnter(Key);
}

bool TF_Print_Form5::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
      isEnter(static_cast<QKeyEvent*>(event))) {
    auto* target = static_cast<QWidget*>(watched);
    // Only the first delivery counts: an ignored key comes by again on its
    // way up to the window.
    if (target == QApplication::focusWidget() && target->window() == this) {
      // The window check is needed because the filter sees the keys of every window in the
      // application.
      QChar key = u'\r';
      guardEventHandler([&] { FormKeyPress(key); });
      // The key is consumed only when FormKeyPress swallowed it; otherwise it goes on to the
      // control.
      return key.isNull();
    }
  }
  return TF_Global_Form5::eventFilter(watched, event);
}

// On the screen of the window it opens from; later showings keep where the
// user moved it.
void TF_Print_Form5::centreOnScreen() {
  // Takes the screen of the parent's window, else of the active window, else the primary screen;
  // with no screen the window stays where it is.
  const QWidget* from = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
  const QScreen* screen = from ? from->screen() : QGuiApplication::primaryScreen();
  if (screen) move(screen->availableGeometry().center() - rect().center());
}

void TF_Print_Form5::showEvent(QShowEvent* event) {
  // m_placed is set before centring, so only the first showing the program starts moves the
  // window.
  if (!event->spontaneous() && !m_placed) {
    m_placed = true;
    centreOnScreen();
  }
  TF_Global_Form5::showEvent(event);
  // FormShow runs after the base class has handled the showing.
  if (!event->spontaneous()) guardEventHandler([this] { FormShow(); });
}

}  // namespace etq
