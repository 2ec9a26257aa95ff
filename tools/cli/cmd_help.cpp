// tavoru-cli help: the text the help viewer's reader takes from a rich-text
// page, for tests and for checking the pages by eye.
#include <iostream>

#include "command.h"
#include "persist/rtf_reader.h"

namespace tavoru::cli {
namespace {

int Run(const Args& args) {
  ArgReader reader(args);
  const std::vector<std::string> files = reader.positional();
  if (files.size() != 1) Fail("help: expected one RTF file (try --help)");
  const rtf::Document doc = rtf::ReadRtfFile(files[0]);
  if (!doc.ok) Fail(doc.error);
  std::cout << rtf::PlainText(doc, true);
  if (doc.truncated) std::cerr << files[0] << ": the file ends before its groups are closed\n";
  return 0;
}

TAVORU_CLI_COMMAND("help",
                   "  help FILE.rtf\n"
                   "      Print the text of a rich-text help page in UTF-8, one paragraph a line,\n"
                   "      bold runs between \"**\".  Exits with 2 when the file cannot be opened or\n"
                   "      is not RTF.",
                   Run);

}  // namespace
}  // namespace tavoru::cli
