/*
 * Links named values from a file to typed variables inside components. Add records a pointer and,
 * for numbers, a range; Find looks a field up by name; AssignTuning lets the pointer's type choose
 * the check and writes only once it has passed. A field borrows both its name and its target, so
 * the component must outlive the use of the list.
 */
#include "engine/tuning/TuningFields.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {
namespace {

std::string OutOfRange(const TuningValue& value, const TuningFields::Field& field) {
  return fmt::format("{} is out of range [{}, {}]", DescribeTuningValue(value), field.min, field.max);
}

// Inherits the call operators of all the lambdas given, so std::visit chooses one by the type
// held. A type that no lambda takes fails to compile.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

void TuningFields::Add(std::string_view name, float& field, float min, float max) {
  fields_.push_back({name, &field, min, max});
}
void TuningFields::Add(std::string_view name, int& field, int min, int max) {
  // A double holds a 32-bit int exactly, so the limits lose nothing and one Field type serves both
  // kinds of number.
  fields_.push_back({name, &field, static_cast<double>(min), static_cast<double>(max)});
}
// The infinite default limits stay in place, and AssignTuning does not look at them for a bool or
// a text.
void TuningFields::Add(std::string_view name, bool& field) { fields_.push_back({name, &field}); }
void TuningFields::Add(std::string_view name, std::string& field) { fields_.push_back({name, &field}); }

// The first match wins, so a second field of the same name is out of reach. The pointer leads into
// the vector and is invalid after the next Add or Clear.
const TuningFields::Field* TuningFields::Find(std::string_view name) const {
  for (const Field& field : fields_) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

std::optional<std::string> AssignTuning(const TuningFields::Field& field, const TuningValue& value) {
  return std::visit(Overloaded{
                        [&](float* target) -> std::optional<std::string> {
                          double number = 0.0;
                          // A whole number is welcome in a float field, so 2 works like 2.0. The
                          // int branch does not allow the reverse.
                          if (const auto* whole = std::get_if<int64_t>(&value)) {
                            number = static_cast<double>(*whole);
                          } else if (const auto* real = std::get_if<double>(&value)) {
                            number = *real;
                          } else {
                            return "expects a number, not " + DescribeTuningValue(value);
                          }
                          // Must come before the range test: NaN compares false with both limits
                          // and would pass it. TOML can write both nan and inf.
                          if (!std::isfinite(number)) return DescribeTuningValue(value) + " is not a finite number";
                          if (number < field.min || number > field.max) return OutOfRange(value, field);
                          *target = static_cast<float>(number);
                          return std::nullopt;
                        },
                        [&](int* target) -> std::optional<std::string> {
                          // The type in the file decides, not the amount: 3.0 arrives as a double
                          // and is refused.
                          const auto* whole = std::get_if<int64_t>(&value);
                          if (!whole) return "expects a whole number, not " + DescribeTuningValue(value);
                          // Add takes these limits as int, so a number within them fits the cast
                          // below. With the default limits 3000000000 stops here, being above
                          // 2147483647.
                          if (static_cast<double>(*whole) < field.min || static_cast<double>(*whole) > field.max) {
                            return OutOfRange(value, field);
                          }
                          *target = static_cast<int>(*whole);
                          return std::nullopt;
                        },
                        [&](bool* target) -> std::optional<std::string> {
                          const auto* flag = std::get_if<bool>(&value);
                          if (!flag) return "expects true or false, not " + DescribeTuningValue(value);
                          *target = *flag;
                          return std::nullopt;
                        },
                        [&](std::string* target) -> std::optional<std::string> {
                          const auto* text = std::get_if<std::string>(&value);
                          if (!text) return "expects a text in quotes, not " + DescribeTuningValue(value);
                          *target = *text;
                          return std::nullopt;
                        },
                    },
                    field.target);
}

// The quotes around a text let a message tell "5" from the number 5.
std::string DescribeTuningValue(const TuningValue& value) {
  return std::visit(Overloaded{
                        [](int64_t whole) { return fmt::format("{}", whole); },
                        [](double real) { return fmt::format("{}", real); },
                        [](bool flag) { return std::string(flag ? "true" : "false"); },
                        [](const std::string& text) { return fmt::format("\"{}\"", text); },
                    },
                    value);
}

}  // namespace engine
