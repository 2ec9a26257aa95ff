// Layout files: the program's own ".lay" text format (read and written) and
// the old ".shp" format (read only).
#pragma once

#include <string>

#include "engine/board.h"

namespace tavoru {

inline constexpr const char* kLayHeaderOld = "Tavoru 3.0";  // 144 tiles or more
inline constexpr const char* kLayHeaderNew = "Tavoru 6.0";  // fewer than 144

struct LayoutRead {
  enum class Status { Ok, UnknownHeader, IoError, BadData } status = Status::Ok;
  std::string header;   // the first line as read
  std::string name;     // ".lay" only
  LayoutMap map;
  std::string error;    // for IoError and BadData
  bool ok() const { return status == Status::Ok; }
};

// Layout files are small; anything bigger is not a layout.
inline constexpr size_t kMaxLayoutFileBytes = 1 << 20;

LayoutRead ParseLay(const std::string& content);
LayoutRead ParseShp(const std::string& content);
LayoutRead ReadLayFile(const std::string& path);
LayoutRead ReadShpFile(const std::string& path);

std::string LayText(const LayoutMap& map, const std::string& name);
// Writes the whole file or nothing (temporary file, then rename).
bool WriteLayFile(const std::string& path, const LayoutMap& map, const std::string& name, std::string& error);

}  // namespace tavoru
