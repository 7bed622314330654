#pragma once

namespace etq {

// The widget layer's deferred start-up and finalisation, which a module
// must run itself: start-up when the module is loaded, finalisation as the
// last step of the module's release. Unloading with the finalisation still
// pending is reported ("Need call dxFinalize before free library!").
// Start-up needs the application object. It sets what the module's windows
// share process-wide: the substitutes of the fonts their layouts name, the
// icon theme of the toolbars' pictures (the application's own when it has
// one, Adwaita for what it lacks), and the C notation for numbers in the C
// library, which the application had set to the user's regional one.
class WidgetLayer {
 public:
  static void startUp();
  static void finalize();
  static bool finalizationPending();
  // The text reported when the module unloads with the finalisation pending.
  static const char* pendingFinalizationMessage();
};

}  // namespace etq
