// tavoru-cli sub-commands.  Each lives in a file of its own and registers
// itself with TAVORU_CLI_COMMAND; main.cpp only dispatches and prints help.
#pragma once

#include <string>
#include <vector>

namespace tavoru::cli {

using Args = std::vector<std::string>;

// Bad input: print one clear line on standard error, exit with status 2.
[[noreturn]] void Fail(const std::string& message);

struct Command {
  const char* name;
  const char* usage;  // one or more lines for --help
  int (*run)(const Args& args);  // args after the sub-command name
};

bool Register(const Command& c);
// The commands registered in this executable or module.
const std::vector<Command>& Commands();

// Small argument helpers shared by the sub-commands.
class ArgReader {
 public:
  explicit ArgReader(const Args& a) : args_(a) {}
  // Value after --name; Fail when the option is given without a value.
  bool option(const std::string& name, std::string& value);
  bool flag(const std::string& name);
  long long intOption(const std::string& name, long long def, long long lo, long long hi);
  // The remaining positional arguments; Fail on an unknown --option.
  std::vector<std::string> positional();

 private:
  Args args_;
  std::vector<bool> used_ = std::vector<bool>(args_.size(), false);
};

// The module beside the executable that holds the commands needing QtGui,
// and the function it exports to list them.
inline constexpr const char* kPictureModule = "tavoru-cli-pictures.so";
inline constexpr const char* kPictureEntry = "tavoru_cli_picture_commands";

long long ParseInt(const std::string& text, const std::string& what, long long lo, long long hi);

}  // namespace tavoru::cli

#define TAVORU_CLI_CONCAT2(a, b) a##b
#define TAVORU_CLI_CONCAT(a, b) TAVORU_CLI_CONCAT2(a, b)
#define TAVORU_CLI_COMMAND(...) \
  static const bool TAVORU_CLI_CONCAT(kRegistered_, __LINE__) = ::tavoru::cli::Register({__VA_ARGS__})
