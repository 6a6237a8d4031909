#pragma once
// Named messages: an object's components receive a message by the name of one of their operations.
// No receiver is required; a message to nobody is dropped.

#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class GameObject;

// The one argument a message carries.
using MessageArg = std::variant<std::monostate, bool, int, float, std::string_view, GameObject*>;

using MessageHandler = std::function<void(const MessageArg&)>;

struct MessageListener {
  std::string name;
  MessageHandler handler;
};

namespace detail {
// Reads `arg` as A; numbers convert between int and float, a missing argument reads as A{}.
template <class A>
A MessageArgAs(const MessageArg& arg) {
  if (const A* exact = std::get_if<A>(&arg)) return *exact;
  if constexpr (std::is_arithmetic_v<A>) {
    if (const int* i = std::get_if<int>(&arg)) return static_cast<A>(*i);
    if (const float* f = std::get_if<float>(&arg)) return static_cast<A>(*f);
    if (const bool* b = std::get_if<bool>(&arg)) return static_cast<A>(*b);
  }
  return A{};
}
}  // namespace detail

}  // namespace engine
