// The extruded glyphs of the 3D title: each character's outline comes from
// a font as a painter path, its faces are tessellated by GLU and its walls
// follow the outline, all kept in one display list per character.
#include <GL/gl.h>
#include <GL/glu.h>

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <deque>

#include "graphics/gl/scene_gl.h"

namespace tavoru {

namespace {

#ifndef CALLBACK
#define CALLBACK
#endif

// Vertices the tessellator makes where outlines cross live until the list
// is compiled.
std::deque<std::array<GLdouble, 3>>* g_combined = nullptr;

void CALLBACK TessBegin(GLenum type) { glBegin(type); }
void CALLBACK TessEnd() { glEnd(); }
void CALLBACK TessVertex(void* data) { glVertex3dv(static_cast<const GLdouble*>(data)); }
void CALLBACK TessCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out) {
  g_combined->push_back({coords[0], coords[1], coords[2]});
  *out = g_combined->back().data();
}
void CALLBACK TessError(GLenum) {}

using Outline = std::vector<std::array<GLdouble, 3>>;

// One face of the glyph at height z, facing up (front) or down (back).
void TessellateFace(GLUtesselator* tess, std::vector<Outline>& outlines, GLdouble z, bool front) {
  glNormal3f(0, 0, front ? 1.0f : -1.0f);
  gluTessNormal(tess, 0, 0, front ? 1 : -1);
  gluTessBeginPolygon(tess, nullptr);
  for (Outline& o : outlines) {
    gluTessBeginContour(tess);
    for (auto& v : o) {
      v[2] = z;
      gluTessVertex(tess, v.data(), v.data());
    }
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);
}

// The walls: a strip of quads along each outline, normals pointing out of
// the filled side (the outlines' own orientation decides which side that is,
// so the walls are drawn from both sides).
void Walls(const std::vector<Outline>& outlines, GLdouble depth) {
  for (const Outline& o : outlines) {
    const size_t n = o.size();
    if (n < 2) continue;
    glBegin(GL_QUADS);
    for (size_t i = 0; i < n; ++i) {
      const auto& a = o[i];
      const auto& b = o[(i + 1) % n];
      const GLdouble dx = b[0] - a[0], dy = b[1] - a[1];
      glNormal3d(dy, -dx, 0);
      glVertex3d(a[0], a[1], 0);
      glVertex3d(a[0], a[1], -depth);
      glVertex3d(b[0], b[1], -depth);
      glVertex3d(b[0], b[1], 0);
      glNormal3d(-dy, dx, 0);
      glVertex3d(b[0], b[1], 0);
      glVertex3d(b[0], b[1], -depth);
      glVertex3d(a[0], a[1], -depth);
      glVertex3d(a[0], a[1], 0);
    }
    glEnd();
  }
}

}  // namespace

void T3Dtext::buildFont() {
  if (built_) glDeleteLists(listBase_, 256);
  built_ = false;
  // An em of one unit, as outline-font lists have.
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  font.setBold(true);
  font.setItalic(true);
  font.setPixelSize(100);
  const double scale = 1.0 / 100.0;
  const QFontMetricsF metrics(font);
  GLUtesselator* tess = gluNewTess();
  if (!tess) return;
  gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&TessBegin));
  gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&TessEnd));
  gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&TessVertex));
  gluTessCallback(tess, GLU_TESS_COMBINE, reinterpret_cast<_GLUfuncptr>(&TessCombine));
  gluTessCallback(tess, GLU_TESS_ERROR, reinterpret_cast<_GLUfuncptr>(&TessError));
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
  std::deque<std::array<GLdouble, 3>> combined;
  g_combined = &combined;
  for (int c = 0; c < 256; ++c) {
    const QChar ch = QChar::fromLatin1(static_cast<char>(c));
    const bool printable = c >= 32 && c != 127 && !(c >= 128 && c < 160);
    advance_[c] = printable ? static_cast<float>(metrics.horizontalAdvance(ch) * scale) : 0;
    std::vector<Outline> outlines;
    if (printable) {
      QPainterPath path;
      path.addText(0, 0, font, QString(ch));
      for (const QPolygonF& poly : path.toSubpathPolygons()) {
        Outline o;
        for (int i = 0; i < poly.size(); ++i) {
          // The last point of a closed subpath repeats the first.
          if (i == poly.size() - 1 && poly.size() > 1 && poly[i] == poly[0]) break;
          o.push_back({poly[i].x() * scale, -poly[i].y() * scale, 0});
        }
        if (o.size() >= 3) outlines.push_back(std::move(o));
      }
    }
    glNewList(listBase_ + c, GL_COMPILE);
    if (!outlines.empty()) {
      TessellateFace(tess, outlines, 0, true);
      TessellateFace(tess, outlines, -extrusion, false);
      Walls(outlines, extrusion);
    }
    glTranslatef(advance_[c], 0, 0);
    glEndList();
  }
  g_combined = nullptr;
  gluDeleteTess(tess);
  built_ = true;
}

}  // namespace tavoru
