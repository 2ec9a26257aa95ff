// The entry of the picture module: hands the tool the commands registered
// in this module (render, stretch).
#include "command.h"

extern "C" __attribute__((visibility("default"))) const std::vector<tavoru::cli::Command>* tavoru_cli_picture_commands() {
  return &tavoru::cli::Commands();
}
