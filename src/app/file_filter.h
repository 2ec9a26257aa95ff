// The file dialogs' filters: the program writes them as description|patterns
// pairs ("Background files (*.bmp; *.jpg)|*.bmp;*.jpg"); Qt wants
// "Background files (*.bmp *.jpg)", the patterns separated by blanks and the
// pairs by ";;".
#pragma once

#include <QString>
#include <string>

namespace tavoru {

QString QtFileFilter(const std::string& filter);

}  // namespace tavoru
