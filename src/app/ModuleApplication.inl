#pragma once

#include <QObject>
#include <type_traits>

namespace etq {

// The body takes the signal's arguments, or none.
template <typename Sender, typename Signal, typename Body>
void connectGuarded(Sender* sender, Signal signal, QObject* context, Body body) {
  QObject::connect(sender, signal, context, [body](auto&&... args) {
    guardEventHandler([&] {
      if constexpr (std::is_invocable_v<const Body&, decltype(args)...>)
        body(std::forward<decltype(args)>(args)...);
      else
        body();
    });
  });
}

}  // namespace etq
