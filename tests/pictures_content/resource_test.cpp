// The pictures compiled into the program: every file of the index is
// reachable as :/pictures/<name> and is the file the generator wrote.
#include "picture_index.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

using namespace pictures_test;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, which is why
// callers check for emptiness first.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// This compares index.txt, cursors.txt and every picture in the on-disk index byte for byte, each
// against its copy under ":/pictures/".
TEST(Resources, EveryPictureIsCompiledInUnchanged) {
  ASSERT_FALSE(Index().empty());
  const QByteArray index = ReadAll(QStringLiteral(":/pictures/index.txt"));
  ASSERT_FALSE(index.isEmpty()) << "the picture resource is not linked in";
  EXPECT_EQ(index, ReadAll(Dir() + QStringLiteral("index.txt")));
  EXPECT_EQ(ReadAll(QStringLiteral(":/pictures/cursors.txt")), ReadAll(Dir() + QStringLiteral("cursors.txt")));
  for (const auto& [name, entry] : Index()) {
    SCOPED_TRACE(name.toStdString());
    const QByteArray compiled = ReadAll(QStringLiteral(":/pictures/") + name);
    ASSERT_FALSE(compiled.isEmpty());
    EXPECT_EQ(compiled, ReadAll(Dir() + name));
  }
}

// The index is parsed from the resource copy itself, which must list at least 40 entries. Each
// listed resource must decode at the size given.
TEST(Resources, ThePictureIndexInTheResourceDescribesTheResource) {
  const auto index = ReadIndex(QStringLiteral(":/pictures/index.txt"));
  ASSERT_GE(index.size(), 40u);
  for (const auto& [name, entry] : index) {
    SCOPED_TRACE(name.toStdString());
    const QImage img(QStringLiteral(":/pictures/") + name);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(entry.width, entry.height));
  }
}

// Each key is matched with a leading newline so it must start a line. "\nExec=tavoru" has no
// trailing newline, so arguments may follow it.
TEST(Resources, ProgramDirectoryHasTheDesktopEntryAndIcon) {
  const QImage icon(QStringLiteral(TAVORU_PROGRAM_DIR "/tavoru.png"));
  EXPECT_EQ(icon.size(), QSize(256, 256));
  const QByteArray desktop = ReadAll(QStringLiteral(TAVORU_PROGRAM_DIR "/tavoru.desktop"));
  EXPECT_TRUE(desktop.startsWith("[Desktop Entry]\n"));
  EXPECT_TRUE(desktop.contains("\nExec=tavoru"));
  EXPECT_TRUE(desktop.contains("\nIcon=tavoru\n"));
  EXPECT_TRUE(desktop.contains("\nType=Application\n"));
}
