/*
 * Shared drawing helpers for the picture generator: box-filtered supersampling, colour-key and
 * flattening conversions, font registration and fitting, seeded value noise, and tile drawing.
 * Most pictures are drawn through Supersample, which hands a painter already scaled to target
 * units to a callback and then averages the large canvas down with BoxDown. LoadFonts must succeed
 * before Font, FitFont or any glyph drawing, because it fills the family names those functions
 * look up. DrawTile draws a three-layer tile body and calls DrawTileFace, which scales the painter
 * so every face is drawn in one 30 × 40 box whatever the tile's size.
 */
#include "contact.h"

#include "kit.h"

#include <QFileInfo>

#include <algorithm>
#include <map>

namespace gen {

// Builds a single review sheet from the generated files: a flowing grid that wraps to new rows,
// with headings, labels and zoomed copies. ContactSheet looks up items by file name, rebuilds the
// side-panel cast the way the program stacks its overlays, shows masked pictures both through
// their masks and as stored, and ends with every item. Sheet only records rectangles and labels
// while Add and Heading advance a layout cursor; nothing is painted until Render.
QImage KeyedOver(const QImage& base, const QImage& overlay, QColor key) {
  QImage out = base.convertToFormat(QImage::Format_RGB32);
  // Only the RGB bits are compared, so the key matches whatever the overlay's alpha byte holds.
  const QRgb k = key.rgb() & 0xffffff;
  // Only the area both images cover is visited; overlay pixels beyond the base are dropped and the
  // rest of the base stays as it was.
  for (int y = 0; y < std::min(out.height(), overlay.height()); ++y)
    for (int x = 0; x < std::min(out.width(), overlay.width()); ++x) {
      const QRgb px = overlay.pixel(x, y);
      if ((px & 0xffffff) != k) out.setPixel(x, y, px);
    }
  return out;
}

namespace {

// A flowing layout: Heading and Add move a cursor left to right and wrap to a new row, storing
// items and labels; Render paints them all at the end.
class Sheet {
 public:
  explicit Sheet(int width) : width_(width) {}

  // Always begins a fresh row, then leaves 8 pixels above the text and 28 pixels for the heading
  // itself.
  void Heading(const QString& text) {
    NewLine();
    y_ += 8;
    texts_.push_back({QPointF(16, y_ + 18), text, true});
    y_ += 28;
  }

  void Add(const QString& label, const QImage& img, int zoom) {
    const int w = img.width() * zoom, h = img.height() * zoom;
    // Each cell is at least 70 wide so short pictures still leave room for their label.
    const int cellW = std::max(w, 70);
    // Wraps when the cell would cross the 16-pixel right margin; a cell wider than the whole sheet
    // still goes on a row of its own.
    if (x_ + cellW > width_ - 16) NewLine();
    items_.push_back({QRect(x_, y_, w, h), img});
    texts_.push_back({QPointF(x_, y_ + h + 13), label, false});
    x_ += cellW + 16;
    // 22 pixels under the picture hold its label, which is drawn 13 pixels below the image.
    rowH_ = std::max(rowH_, h + 22);
  }

  QImage Render() {
    // Closes the last row so y_ counts its height, which makes the image exactly tall enough plus
    // a 16-pixel bottom margin.
    NewLine();
    QImage out(width_, y_ + 16, QImage::Format_RGB32);
    out.fill(QColor(54, 56, 64));
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    for (const auto& it : items_) {
      p.setPen(QColor(30, 30, 34));
      p.drawRect(it.rect.adjusted(-1, -1, 0, 0));
      p.drawImage(it.rect, it.img);  // nearest neighbour: zoomed pixels stay sharp
    }
    for (const auto& t : texts_) {
      p.setPen(t.heading ? QColor(255, 214, 120) : QColor(226, 228, 236));
      p.setFont(Font(t.heading ? Face::SansBold : Face::Sans, t.heading ? 16 : 10));
      p.drawText(t.at, t.text);
    }
    return out;
  }

 private:
  void NewLine() {
    // Moves down only if the row holds something, so calling it twice in a row does not add an
    // empty row.
    if (x_ > 16) y_ += rowH_ + 10;
    x_ = 16;
    rowH_ = 0;
  }
  struct Item { QRect rect; QImage img; };
  struct Text { QPointF at; QString text; bool heading; };
  int width_, x_ = 16, y_ = 8, rowH_ = 0;
  std::vector<Item> items_;
  std::vector<Text> texts_;
};

// Shows a masked picture the way the program does: AND the mask, OR the art.
QImage ThroughMask(const QImage& masked, const QImage& backdrop) {
  // The input stacks the art in the top half and the mask in the bottom half, so the shown result
  // is half the stored height; the backdrop is stretched to that size.
  const int w = masked.width(), h = masked.height() / 2;
  QImage out = backdrop.scaled(w, h).convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      out.setPixel(x, y, (out.pixel(x, y) & masked.pixel(x, y + h)) | masked.pixel(x, y));
  return out;
}

}  // namespace

QImage ContactSheet(const std::vector<ContactItem>& items) {
  // Duplicate file names keep the last item; get throws std::out_of_range from map::at when a name
  // is missing.
  std::map<QString, const ContactItem*> byName;
  for (const auto& it : items) byName[it.file] = &it;
  auto get = [&](const QString& name) -> const ContactItem& { return *byName.at(name); };

  Sheet sheet(1400);
  sheet.Heading(QStringLiteral("Splash, side panel, welcome pictures"));
  for (const char* name : {"bitmap50.bmp", "bitmap1.bmp"}) sheet.Add(name, get(name).image, 1);
  for (int g = 1; g <= 6; ++g) {
    const QString name = QStringLiteral("SCREEN%1.jpg").arg(g);
    sheet.Add(name + QStringLiteral(" x2"), get(name).image, 2);
  }

  sheet.Heading(QStringLiteral("Side panel cast as composed by the program (pictures 0-18 of the list)"));
  const QImage& panel = get("bitmap1.bmp").image;
  auto onPanel = [&](const QImage& girl, QColor key) {
    // The cast sits on the panel at rows 134 to 299, so the bottom 166 rows of a 300-high area are
    // cut out at 92 pixels wide and the character is keyed over them.
    return KeyedOver(panel.copy(0, 300 - 166, 92, 166), girl, key);
  };
  auto bmp = [&](int n) -> const ContactItem& { return get(QStringLiteral("bitmap%1.bmp").arg(n)); };
  int index = 0;
  // Each of these four sets is a base and two overlays applied cumulatively: for first = 14,
  // picture 0 is 14, picture 1 is 14 with 15, picture 2 is 14 with 15 and 16, giving pictures 0 to
  // 11.
  for (int first : {14, 17, 20, 23}) {
    const QColor key = *bmp(first).key;
    QImage pic = bmp(first).image;
    for (int k = 0; k < 3; ++k) {
      if (k > 0) pic = KeyedOver(pic, bmp(first + k).image, key);
      sheet.Add(QStringLiteral("%1 x2").arg(index++), onPanel(pic, key).scaled(184, 332), 1);
    }
  }
  // Bitmaps 30 to 33 are full pictures shown without overlays, each with its own key, as pictures
  // 12 to 15.
  for (int n = 30; n <= 33; ++n)
    sheet.Add(QStringLiteral("%1 x2").arg(index++), onPanel(bmp(n).image, *bmp(n).key).scaled(184, 332), 1);
  // Unlike the loop above, pic is reset every time, so 38 and 39 each go straight onto 37 rather
  // than stacking, giving pictures 16 to 18.
  for (int k = 0; k < 3; ++k) {
    QImage pic = bmp(37).image;
    if (k > 0) pic = KeyedOver(pic, bmp(37 + k).image, *bmp(37).key);
    sheet.Add(QStringLiteral("%1 x2").arg(index++), onPanel(pic, *bmp(37).key).scaled(184, 332), 1);
  }

  sheet.Heading(QStringLiteral("Masked pictures through their masks, and as stored"));
  const QImage backdrop = get("VIOLET.jpg").image;
  for (const char* name : {"bitmap36.bmp", "bitmap51.bmp", "bitmap100.bmp"}) {
    sheet.Add(QStringLiteral("%1 shown x2").arg(QLatin1String(name)), ThroughMask(get(name).image, backdrop), 2);
    sheet.Add(name, get(name).image, 2);
  }

  sheet.Heading(QStringLiteral("Every file as stored"));
  for (const auto& it : items) {
    // Tiny files (20 pixels wide or less) are shown at ×6, those up to 100 wide at ×2, larger ones
    // at their own size.
    const int zoom = it.image.width() <= 20 ? 6 : it.image.width() <= 100 ? 2 : 1;
    sheet.Add(zoom > 1 ? QStringLiteral("%1 x%2").arg(it.file).arg(zoom) : it.file, it.image, zoom);
  }
  return sheet.Render();
}

}  // namespace gen
