// The language lookup: every text shown to the user passes through
// GetMessage and comes back translated, or unchanged when the current
// language has no translation for it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace tavoru {

// Keys are found without regard to case, like every key of the language
// file.
class Messages {
 public:
  std::string get(std::string_view english) const {
    auto it = table_.find(Fold(english));
    return it == table_.end() ? std::string(english) : it->second;
  }
  void set(std::string_view english, std::string translated) { table_[Fold(english)] = std::move(translated); }
  void clear() { table_.clear(); }

 private:
  static std::string Fold(std::string_view s) {
    std::string out(s);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
  }
  std::unordered_map<std::string, std::string> table_;
};

}  // namespace tavoru
