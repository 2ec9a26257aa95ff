// The language lookup: every text shown to the user passes through
// GetMessage and comes back translated, or unchanged when the current
// language has no translation for it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace tavoru {

class Messages {
 public:
  std::string get(std::string_view english) const {
    auto it = table_.find(std::string(english));
    return it == table_.end() ? std::string(english) : it->second;
  }
  void set(std::string english, std::string translated) { table_[std::move(english)] = std::move(translated); }
  void clear() { table_.clear(); }

 private:
  std::unordered_map<std::string, std::string> table_;
};

}  // namespace tavoru
