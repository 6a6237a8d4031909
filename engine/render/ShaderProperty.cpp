/*
 * Interns names as dense integer ids: the first request for a name appends it to one process-wide
 * table, later ones find it by hash, and the reverse call indexes the list.
 */
#include "engine/render/ShaderProperty.h"

#include <deque>
#include <functional>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct PropertyTable {
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
  std::deque<std::string> names;  // a deque keeps earlier names in place when it grows
};

PropertyTable& Table() {
  static PropertyTable table;
  return table;
}

}  // namespace

int PropertyToID(std::string_view name) {
  PropertyTable& table = Table();
  if (auto found = table.ids.find(name); found != table.ids.end()) return found->second;
  // The id is the count before the append, so the first name gets 0 and each id equals its index
  // in `names`; entries are never removed.
  const int id = static_cast<int>(table.names.size());
  table.names.emplace_back(name);
  table.ids.emplace(table.names.back(), id);
  return id;
}

std::string_view PropertyName(int id) {
  const PropertyTable& table = Table();
  if (id < 0 || static_cast<size_t>(id) >= table.names.size()) return {};
  return table.names[static_cast<size_t>(id)];
}

}  // namespace engine
