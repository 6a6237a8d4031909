#pragma once
// The tuning fields a component lets a tuning file change, by name: a component fills the list in its
// DescribeTuning with pointers to its own public fields and the range each may take.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A value read from a tuning file: TOML's integer, float, boolean or string.
using TuningValue = std::variant<int64_t, double, bool, std::string>;

class TuningFields {
 public:
  using Target = std::variant<float*, int*, bool*, std::string*>;
  struct Field {
    std::string_view name;  // a literal of the component's: the field's name in the code
    Target target;
    double min = -std::numeric_limits<double>::infinity();  // numbers only, both ends allowed
    double max = std::numeric_limits<double>::infinity();
  };

  void Add(std::string_view name, float& field, float min = std::numeric_limits<float>::lowest(),
           float max = std::numeric_limits<float>::max());
  void Add(std::string_view name, int& field, int min = std::numeric_limits<int>::min(),
           int max = std::numeric_limits<int>::max());
  void Add(std::string_view name, bool& field);
  void Add(std::string_view name, std::string& field);

  const Field* Find(std::string_view name) const;
  const std::vector<Field>& fields() const { return fields_; }
  void Clear() { fields_.clear(); }

 private:
  std::vector<Field> fields_;
};

// Sets the field to the value. Empty when it was set; otherwise why not (a wrong type, a value out of
// the field's range), and the field keeps its value.
std::optional<std::string> AssignTuning(const TuningFields::Field& field, const TuningValue& value);

// The value as the file wrote it, for messages.
std::string DescribeTuningValue(const TuningValue& value);

}  // namespace engine
