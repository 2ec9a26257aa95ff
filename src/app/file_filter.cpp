/*
 * Rewrites each description|patterns pair as the description up to its first parenthesis, then its
 * trimmed, non-empty patterns in parentheses, separated by blanks; the pairs are joined by ;;.
 */
#include "app/file_filter.h"

#include <QStringList>

namespace tavoru {

QString QtFileFilter(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts))
      if (!p.trimmed().isEmpty()) patterns << p.trimmed();
    out << parts[i].section('(', 0, 0).trimmed() + " (" + patterns.join(' ') + ")";
  }
  return out.join(";;");
}

}  // namespace tavoru
