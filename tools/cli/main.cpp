// tavoru-cli: dispatches a sub-command.  The commands that make pictures
// (render, stretch, preview) live in a module loaded only when one of them is
// run, so that dealing, listing moves, playing and every --help never load
// QtGui and its libraries.
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <iostream>

#include "command.h"
#include "picture_commands.h"

namespace {

using tavoru::cli::Command;

// The directory of this executable, with a trailing '/'.
std::string OwnDirectory() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  std::string path(buf, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/') + 1);
}

// The picture commands, from the module beside the executable; empty with
// `error` set when it cannot be loaded.
const std::vector<Command>& PictureCommands(std::string& error) {
  static const std::vector<Command>* commands = nullptr;
  static std::string loadError;
  static bool tried = false;
  if (!tried) {
    tried = true;
    // Beside the tool in the program directory, in a library folder once installed.
    std::string path = OwnDirectory() + tavoru::cli::kPictureModule;
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      loadError = ::dlerror();
      const std::string installed = OwnDirectory() + TAVORU_CLI_MODULE_RELATIVE + "/" + tavoru::cli::kPictureModule;
      if ((module = ::dlopen(installed.c_str(), RTLD_NOW | RTLD_LOCAL))) {
        path = installed;
        loadError.clear();
      }
    }
    if (module) {
      using Entry = const std::vector<Command>* (*)();
      if (auto entry = reinterpret_cast<Entry>(::dlsym(module, tavoru::cli::kPictureEntry)))
        commands = entry();
      else
        loadError = path + ": " + ::dlerror();
    }
  }
  static const std::vector<Command> none;
  error = loadError;
  return commands ? *commands : none;
}

const Command* Find(const std::vector<Command>& list, const std::string& name) {
  for (const auto& c : list)
    if (name == c.name) return &c;
  return nullptr;
}

// Whether the module's file lies where PictureCommands looks for it, so
// that --help can say the picture commands are missing without loading it.
bool PictureModulePresent() {
  for (const std::string& path : {OwnDirectory() + tavoru::cli::kPictureModule,
                                  OwnDirectory() + TAVORU_CLI_MODULE_RELATIVE + "/" + tavoru::cli::kPictureModule})
    if (::access(path.c_str(), R_OK) == 0) return true;
  return false;
}

void PrintHelp() {
  std::cout << "Usage: tavoru-cli COMMAND [ARGUMENTS]\n"
               "The headless Tavoru tool: deals, renders and plays boards without a window.\n\n"
               "Commands:\n";
  for (const auto& c : tavoru::cli::Commands()) std::cout << c.usage << "\n";
  for (const auto& c : tavoru::cli::kPictureCommands) std::cout << c.usage << "\n";
  if (!PictureModulePresent())
    std::cout << "(the picture commands are missing: " << OwnDirectory() << tavoru::cli::kPictureModule
              << ": cannot open shared object file: No such file or directory)\n";
  std::cout << "\nBad input prints one line on standard error and exits with status 2.\n";
}

const tavoru::cli::PictureCommandText* FindPictureCommand(const std::string& name) {
  for (const auto& c : tavoru::cli::kPictureCommands)
    if (name == c.name) return &c;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tavoru::cli;
  if (argc < 2) {
    PrintHelp();
    return 2;
  }
  const std::string name = argv[1];
  // "help" alone is the usage; "help FILE" the command that reads a help page.
  if (name == "--help" || name == "-h" || (name == "help" && argc == 2)) {
    PrintHelp();
    return 0;
  }
  Args args(argv + 2, argv + argc);
  const bool help = std::find(args.begin(), args.end(), "--help") != args.end();
  const Command* c = Find(Commands(), name);
  const PictureCommandText* picture = c ? nullptr : FindPictureCommand(name);
  if (picture && help) {
    std::cout << picture->usage << "\n";
    return 0;
  }
  std::string error;
  if (picture) c = Find(PictureCommands(error), name);
  if (!c) {
    if (picture && !error.empty()) Fail("the picture commands are missing: " + error);
    Fail("unknown command '" + name + "' (try --help)");
  }
  if (help) {
    std::cout << c->usage << "\n";
    return 0;
  }
  try {
    return c->run(args);
  } catch (const std::exception& e) {
    Fail(e.what());
  }
}
