// What the sub-commands share: the registry, the argument helpers and the
// one way bad input ends the tool.  The picture module holds a copy, with a
// registry of its own.
#include "command.h"

#include <cstdlib>
#include <iostream>

namespace tavoru::cli {

// Exit status 2 marks bad input. std::exit ends the process without unwinding the stack.
[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "tavoru-cli: " << message << "\n";
  std::exit(2);
}

// A function-local static, so commands that register during static initialisation in other files
// find it built, whatever the order of those files.
static std::vector<Command>& Registry() {
  static std::vector<Command> commands;
  return commands;
}

bool Register(const Command& c) {
  Registry().push_back(c);
  return true;
}

const std::vector<Command>& Commands() { return Registry(); }

// Takes the first unused occurrence and marks both the name and its value as used. A repeated
// option can then be read again, and neither word is left as positional.
bool ArgReader::option(const std::string& name, std::string& value) {
  for (size_t i = 0; i < args_.size(); ++i) {
    if (used_[i] || args_[i] != name) continue;
    // A name given as the last word has no value after it and fails.
    if (i + 1 >= args_.size()) Fail("option " + name + " needs a value");
    used_[i] = used_[i + 1] = true;
    value = args_[i + 1];
    return true;
  }
  return false;
}

bool ArgReader::flag(const std::string& name) {
  for (size_t i = 0; i < args_.size(); ++i)
    if (!used_[i] && args_[i] == name) {
      used_[i] = true;
      return true;
    }
  return false;
}

long long ArgReader::intOption(const std::string& name, long long def, long long lo, long long hi) {
  std::string v;
  if (!option(name, v)) return def;
  return ParseInt(v, name, lo, hi);
}

std::vector<std::string> ArgReader::positional() {
  std::vector<std::string> out;
  for (size_t i = 0; i < args_.size(); ++i) {
    if (used_[i]) continue;
    // A lone "-" counts as positional. Any longer leftover word starting with '-' is an option or
    // flag nobody read.
    if (args_[i].size() > 1 && args_[i][0] == '-') Fail("unknown option " + args_[i]);
    out.push_back(args_[i]);
  }
  return out;
}

long long ParseInt(const std::string& text, const std::string& what, long long lo, long long hi) {
  // At most 18 characters keeps any accepted text within long long, so std::stoll cannot overflow.
  // A bare sign and any non-digit are refused.
  if (text.empty() || text.size() > 18) Fail(what + ": not a number: '" + text + "'");
  size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (i == text.size()) Fail(what + ": not a number: '" + text + "'");
  for (size_t k = i; k < text.size(); ++k)
    if (text[k] < '0' || text[k] > '9') Fail(what + ": not a number: '" + text + "'");
  const long long v = std::stoll(text);
  if (v < lo || v > hi)
    Fail(what + ": " + text + " is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
  return v;
}

}  // namespace tavoru::cli
