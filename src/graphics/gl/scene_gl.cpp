/*
 * Draws the board in 3D with fixed-function OpenGL: tiles as boxes with textured tops, marks and
 * shadows, a background cube or quad, the pause or welcome title, and the boards that off-grid
 * games draw through a Canvas3D. Render clears the frame, draws the scene once and then forces
 * every pixel's alpha to opaque. Pick draws the same scene in selection mode, loading a name for
 * each tile or grid cell, and hands the hit records to NearestPickName. Project, ProjectTile and
 * ProjectCells map scene points to window pixels through the same camera and rotation. Render,
 * Pick and MakeTextures do nothing until InitContext has set ready_, and textures live in fixed
 * slots that MakeTextures fills and Bind selects.
 */
#include "graphics/gl/scene_gl.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>

#include "engine/core.h"
#include "games/game.h"
#include "graphics/board_painter.h"

namespace tavoru {

namespace {

// Field of view in degrees and near and far clip distances for gluPerspective; kCube is the
// half-edge of the background cube, so it spans -41..41 on every axis.
constexpr float kFieldOfView = 30, kNear = 1, kFar = 200;
constexpr float kCube = 41;

// The alpha only shows while GL_BLEND is enabled.
void Color4(Rgb3 c, uint8_t a) { glColor4ub(c.r, c.g, c.b, a); }

// Emits the four corners in the given order; the caller supplies glBegin(GL_QUADS), the normal and
// glEnd.
void Quad(const std::array<Vec3, 4>& q) {
  for (const Vec3& v : q) glVertex3f(v.x, v.y, v.z);
}

// A quad spanning the whole texture, corners in the order of the box faces.
void TexturedQuad(const std::array<Vec3, 4>& q) {
  static const float tc[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    glTexCoord2f(tc[i][0], tc[i][1]);
    glVertex3f(q[i].x, q[i].y, q[i].z);
  }
}

// A flat quad at height z over x0..x1, y0..y1, facing up, upright texture.
void FlatQuad(float x0, float x1, float y0, float y1, float z, bool textured) {
  // The corners run (x1,y1), (x0,y1), (x0,y0), (x1,y0), counter-clockwise seen from +z, so the
  // quad survives back-face culling. Texture u is 0 at x1 and 1 at x0.
  glNormal3f(0, 0, 0.1f);
  if (textured) glTexCoord2f(0, 1);
  glVertex3f(x1, y1, z);
  if (textured) glTexCoord2f(1, 1);
  glVertex3f(x0, y1, z);
  if (textured) glTexCoord2f(1, 0);
  glVertex3f(x0, y0, z);
  if (textured) glTexCoord2f(0, 0);
  glVertex3f(x1, y0, z);
}

}  // namespace

// ---- entities ----------------------------------------------------------------------

void Tentity::applyPose() const {
  // OpenGL post-multiplies, so a vertex is turned about z first, then y, then x, and only then
  // moved to position.
  glTranslatef(position.x, position.y, position.z);
  glRotatef(rotation.x, 1, 0, 0);
  glRotatef(rotation.y, 0, 1, 0);
  glRotatef(rotation.z, 0, 0, 1);
}

// An invisible entity hides its parts as well. The push and pop keep this pose from leaking into
// siblings, while parts are drawn inside this entity's frame.
void Tentity::draw() {
  if (!visible) return;
  glPushMatrix();
  applyPose();
  for (Tentity* p : parts) p->draw();
  glPopMatrix();
}

// listBase_ is the first of 256 display lists, one per byte value, which the destructor frees once
// built_ is set.
T3Dtext::T3Dtext(unsigned listBase) : listBase_(listBase) {
  red = 255, green = 150, blue = 50;
  setText("OpenGL");
  buildFont();
}

T3Dtext::~T3Dtext() {
  // Deleting display lists needs the context that built them to be current.
  if (built_) glDeleteLists(listBase_, 256);
}

// Text is cut to at most 255 bytes.
void T3Dtext::setText(const std::string& text) { text_ = text.substr(0, 255); }

// Parts are drawn before the colour is set, so the colour applies to the text and stays set
// afterwards.
void T3Dtext::draw() {
  if (!visible) return;
  glPushMatrix();
  applyPose();
  for (Tentity* p : parts) p->draw();
  glColor3ub(red, green, blue);
  callLists();
  glPopMatrix();
}

// glListBase offsets every byte, so byte c runs display list listBase_ + c.
void T3Dtext::callLists() const {
  if (!built_ || text_.empty()) return;
  glListBase(listBase_);
  glCallLists(static_cast<GLsizei>(text_.size()), GL_UNSIGNED_BYTE, text_.data());
}

// The width is the plain sum of each byte's advance_, with no kerning; an empty text gives 0.
float T3Dtext::width() const {
  float w = 0;
  for (unsigned char c : text_) w += advance_[c];
  return w;
}

// ---- the scene ---------------------------------------------------------------------------

// A game off the board grid draws its board through the scene.
class TsceneGL::GameCanvas final : public Canvas3D {
 public:
  // Holds a reference to the scene, so it must not outlive the DrawScene call that creates it.
  explicit GameCanvas(TsceneGL& scene) : s_(scene) {}
  void smallTile(int kind, float gx, float gy, int column, int row) override {
    // Kinds outside 1..kSmallKinds draw nothing. While picking, only a cell with a positive column
    // loads its own CellPickName; others keep whatever name was loaded last.
    if (kind < 1 || kind > kSmallKinds) return;
    if (s_.picking_ && column > 0) glLoadName(static_cast<GLuint>(CellPickName(column, row)));
    s_.DrawSmallTile(kind, gx, gy);
  }
  void wall(float x0, float x1, float y0, float y1) override;
  void label(int index, float x0, float x1, float y0, float y1) override;
  void number(int32_t value, float y) override;

 private:
  TsceneGL& s_;
};

TsceneGL::TsceneGL(const Core& core) : core_(core) {}

TsceneGL::~TsceneGL() = default;

bool TsceneGL::InitContext() {
  // glGetString returns null when no context is current, so this is how a missing context is
  // detected.
  const GLubyte* version = glGetString(GL_VERSION);
  if (!version) return false;
  glDisable(GL_FOG);
  glDisable(GL_TEXTURE_1D);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  const GLfloat ambient[] = {0.6f, 0.6f, 0.6f, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glEnable(GL_LIGHTING);
  // A w of 0 makes LIGHT0 directional, shining from +z.
  const GLfloat position[] = {0, 0, 1, 0};
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glEnable(GL_LIGHT0);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
  // A strong white light: lit faces come out at their texture's colours.
  const GLfloat bright[] = {5, 5, 5, 1};
  // Lights 1 to 3 receive the same diffuse value, but only LIGHT0 is enabled here.
  for (GLenum light : {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2, GL_LIGHT3}) glLightfv(light, GL_DIFFUSE, bright);
  glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, bright);
  glMaterialfv(GL_FRONT, GL_SPECULAR, bright);
  glMaterialf(GL_FRONT, GL_SHININESS, 128);
  // Flat shading gives each face a single colour.
  glShadeModel(GL_FLAT);
  glDepthRange(0, 1);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  // The title uses display lists from 1000 upward. Its text follows the mode at the moment the
  // context is set up.
  title = std::make_unique<T3Dtext>(1000);
  title->setColor(255, 150, 50);
  title->setPosition(-1, 0, -5);
  title->setRotation(0, 0, 0);
  title->setText(core_.mode == Mode::Paused ? "Pause" : "Tavoru");
  title->depth = 2;
  ready_ = true;
  return ready_;
}

// Release deletes the texture names only if they were made, and resetting the title frees its
// display lists, so the context must still be current. Clearing ready_ makes Render and Pick
// return 0 until InitContext runs again.
void TsceneGL::Release() {
  if (texturesMade_) glDeleteTextures(kTextureNames, textureNames_.data());
  texturesMade_ = false;
  title.reset();
  ready_ = false;
}

void TsceneGL::Resize(int w, int h) {
  // Both sizes are clamped to at least 1, so the aspect ratio in SetProjection never divides by
  // zero.
  width_ = std::max(1, w);
  height_ = std::max(1, h);
  SetProjection(false);
  glViewport(0, 0, width_, height_);
}

void TsceneGL::SetProjection(bool forPick, int pickX, int pickY) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // gluPickMatrix narrows the projection to the 1 x 1 pixel under the pointer. Window y grows
  // downward but GL y grows upward, so with height 600 a pickY of 100 becomes GL y 500.
  if (forPick) {
    GLint viewport[4] = {0, 0, width_, height_};
    gluPickMatrix(pickX, height_ - pickY, 1, 1, viewport);
  }
  gluPerspective(kFieldOfView, static_cast<double>(width_) / height_, kNear, kFar);
  // The eye sits on +z at distance + 1 looking at the origin with y up. The camera is multiplied
  // into the projection matrix, so loading identity into the modelview matrix keeps it.
  gluLookAt(0, 0, view.distance + 1, 0, 0, 0, 0, 1, 0);
  glMatrixMode(GL_MODELVIEW);
}

// Returns the milliseconds spent, at least 1, so a result of 0 only means the scene was not ready.
int64_t TsceneGL::Render() {
  if (!ready_) return 0;
  QElapsedTimer clock;
  clock.start();
  const Options& o = core_.options;
  // emphasis_ is the extra spacing TileBoxAt applies: 0.3 with Emphasize3D set, otherwise none.
  emphasis_ = o[Opt::Emphasize3D] ? 0.3f : 0;
  glViewport(0, 0, width_, height_);
  SetProjection(false);
  glLoadIdentity();
  const Color solid = static_cast<Color>(core_.settings.solidColor);
  glClearColor(RedOf(solid) / 255.0f, GreenOf(solid) / 255.0f, BlueOf(solid) / 255.0f, 1);
  glClearDepth(1);
  // The cube covers the whole view; without it the colour is cleared too,
  // so that nothing of an earlier frame stays.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The background quad is drawn first with depth writes off, so every tile drawn afterwards
  // covers it.
  if (o[Opt::NormalBack3D]) DrawBackgroundQuad();
  glEnable(GL_COLOR_MATERIAL);
  if (o[Opt::Lighting])
    glEnable(GL_LIGHTING);
  else
    glDisable(GL_LIGHTING);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glPushMatrix();
  // With picking_ false no names are loaded and the title and vanishing tiles are drawn.
  picking_ = false;
  // LEQUAL lets a face at exactly the depth of an earlier one still pass.
  glDepthFunc(GL_LEQUAL);
  DrawScene(true);
  glPopMatrix();
  // The frame is shown opaque whatever the blending left in alpha.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glFlush();
  return std::max<int64_t>(1, clock.elapsed());
}

void TsceneGL::Bind(int slot) {
  // An invalid slot, or no textures yet, leaves the previously bound texture in place.
  if (texturesMade_ && slot >= 0 && slot < kTextureNames) glBindTexture(GL_TEXTURE_2D, textureNames_[slot]);
}

// Draws the background texture over the whole window in window pixels. Both matrices are pushed
// and popped, so the perspective from SetProjection survives. Depth testing and writes are off, so
// the quad never hides a tile. Lighting is left disabled here, and Render re-enables it right
// after according to Opt::Lighting.
void TsceneGL::DrawBackgroundQuad() {
  glDisable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  Bind(kSlotBackground);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluOrtho2D(0, width_, 0, height_);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glColor3f(1, 1, 1);
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 1);
  glVertex2f(w, h);
  glTexCoord2f(1, 1);
  glVertex2f(0, h);
  glTexCoord2f(1, 0);
  glVertex2f(0, 0);
  glTexCoord2f(0, 0);
  glVertex2f(w, 0);
  glEnd();
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glDisable(GL_TEXTURE_2D);
}

void TsceneGL::SceneRotation() {
  // Pitch and roll are three degrees per unit, and yaw comes from YawDegrees with contemplation.
  // Vertices are turned by roll first, then yaw, then pitch.
  glRotatef(3.0f * view.pitch, 1, 0, 0);
  glRotatef(YawDegrees(view, contemplation), 0, 1, 0);
  glRotatef(3.0f * view.roll, 0, 0, 1);
}

// Every face winds counter-clockwise as seen from the centre, so with back-face culling the cube
// is visible from inside, where the eye is. All six faces use the background texture. Lighting is
// off while drawing, so the normals do not shade it, and it is turned back on only when
// Opt::Lighting is set.
void TsceneGL::DrawCube() {
  glDisable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  Bind(kSlotBackground);
  glColor3ub(255, 255, 255);
  const float k = kCube;
  struct Face {
    Vec3 normal;
    float tc[4][2];
    Vec3 corner[4];
  };
  static const Face faces[6] = {
      {{0, 0, -1}, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {{k, k, -k}, {-k, k, -k}, {-k, -k, -k}, {k, -k, -k}}},
      {{0, 0, 1}, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}, {{k, -k, k}, {-k, -k, k}, {-k, k, k}, {k, k, k}}},
      {{1, 0, 0}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {{k, -k, k}, {k, k, k}, {k, k, -k}, {k, -k, -k}}},
      {{-1, 0, 0}, {{1, 1}, {1, 0}, {0, 0}, {0, 1}}, {{-k, k, k}, {-k, -k, k}, {-k, -k, -k}, {-k, k, -k}}},
      {{0, 1, 0}, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {{k, k, k}, {-k, k, k}, {-k, k, -k}, {k, k, -k}}},
      {{0, -1, 0}, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {{k, -k, -k}, {-k, -k, -k}, {-k, -k, k}, {k, -k, k}}},
  };
  glBegin(GL_QUADS);
  for (const Face& f : faces) {
    glNormal3f(f.normal.x, f.normal.y, f.normal.z);
    for (int i = 0; i < 4; ++i) {
      glTexCoord2f(f.tc[i][0], f.tc[i][1]);
      glVertex3f(f.corner[i].x, f.corner[i].y, f.corner[i].z);
    }
  }
  glEnd();
  if (core_.options[Opt::Lighting]) glEnable(GL_LIGHTING);
}

void TsceneGL::DrawScene(bool full) {
  const Options& o = core_.options;
  SceneRotation();
  // The cube is drawn only for a full scene, and only when neither the plain background nor the
  // no-background option is chosen.
  if (o[Opt::Cube3D] && !o[Opt::NoBack3D] && !o[Opt::NormalBack3D] && full) DrawCube();
  glDisable(GL_TEXTURE_2D);
  glFrontFace(GL_CCW);
  glEnable(GL_CULL_FACE);
  const Mode mode = core_.mode;
  // The title is skipped while picking, so it can never be hit.
  if ((mode == Mode::Welcome || mode == Mode::Paused) && o[Opt::AnimatePause] && !picking_) DrawTitle();
  const Game* const game = core_.Playing();
  if (!game) return;
  if (PlayingTraits(core_).boardGrid) {
    // The scan stops at kMaxTiles even when the layout holds more tiles.
    const int last = std::min<int>(core_.board.tilesInLayout, kMaxTiles);
    auto marked = [this](int n) {
      return n == core_.selA || n == core_.selB || n == core_.hoverTile || n == core_.hintA || n == core_.hintB;
    };
    const bool vanishing = vanish.step > 0;
    for (int n = 1; n <= last; ++n) {
      const Pos& p = core_.board.pos(n);
      // A tile with any coordinate of 0 or less is off the board and is skipped.
      if (p.x <= 0 || p.y <= 0 || p.z <= 0) continue;
      const bool m = marked(n);
      // While a vanish animation runs, marked tiles are held back for the second pass so they draw
      // over the rest.
      if (!m || !vanishing) DrawTileAt(n, p, 1, m, false);
    }
    if (vanishing) {
      for (int n = 1; n <= last; ++n) {
        const Pos& p = core_.board.pos(n);
        if (p.x <= 0 || p.y <= 0 || p.z <= 0) continue;
        if (marked(n)) DrawTileAt(n, p, 2, true, false);
      }
      // The two vanishing tiles are drawn last, at the places they left, and never while picking.
      if (!picking_)
        for (int i = 0; i < 2; ++i)
          if (vanish.tiles[i] > 0) DrawTileAt(vanish.tiles[i], vanish.places[i], 2, true, true);
    }
  } else {
    // A game off the board grid issues its own small tiles, walls, labels and numbers through
    // GameCanvas.
    GameCanvas canvas(*this);
    game->draw3D(canvas);
  }
}

// Draws a single tile on its own, using the same marking test as DrawScene.
void TsceneGL::DrawTile(int n, int pass) {
  const Pos& p = core_.board.pos(n);
  if (p.x <= 0 || p.y <= 0 || p.z <= 0) return;
  const bool marked =
      n == core_.selA || n == core_.selB || n == core_.hoverTile || n == core_.hintA || n == core_.hintB;
  DrawTileAt(n, p, pass, marked, false);
}

// Animation applies only when the tile is vanishing and Animations3D is set; otherwise a vanishing
// tile is drawn as a plain box. The tile is then lifted by VanishLift, turned by VanishTilt about
// the axis (1,1,1) through the current origin, and faded to VanishAlpha.
void TsceneGL::DrawTileAt(int n, const Pos& p, int pass, bool marked, bool vanishing) {
  const Options& o = core_.options;
  if (picking_) glLoadName(static_cast<GLuint>(n));
  TileBox b = TileBoxAt(p.x, p.y, p.z, emphasis_);
  const bool animate = vanishing && o[Opt::Animations3D];
  bool rotated = false;
  uint8_t a = 255;
  if (animate) {
    glEnable(GL_BLEND);
    b.Z += VanishLift(vanish.step);
    glPushMatrix();
    glRotatef(VanishTilt(vanish.step), 1, 1, 1);
    rotated = true;
    a = VanishAlpha(vanish.step);
  }
  const Rgb3 border = FromColor(static_cast<Color>(core_.settings.borderColor));
  // With Progressive set, each layer gets its own tint from LayerColor; otherwise the default Rgb3
  // is used.
  const Rgb3 white = o[Opt::Progressive] ? LayerColor(p.z) : Rgb3{};
  // The top face.
  if (o[Opt::TopTexture] && texturesMade_) {
    glEnable(GL_TEXTURE_2D);
    Color4(white, a);
    // In face-down games the top shows the back texture, except for a selected tile or a vanishing
    // one. Faces are numbered from 1, so face f uses texture slot f - 1.
    const bool faceDown = PlayingTraits(core_).faceDown && n != core_.selA && n != core_.selB && !vanishing;
    Bind(faceDown ? kSlotBack : faceOfTile(n) - 1);
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 0.1f);
    TexturedQuad(b.top());
    glEnd();
  } else {
    glDisable(GL_TEXTURE_2D);
    // Without a top texture the top uses the darkened border colour, and the tint is then reset
    // for the sides.
    Color4(Darker30(border), a);
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 0.1f);
    Quad(b.top());
    glEnd();
    Color4(white, a);
  }
  // The sides and the bottom.
  if (o[Opt::TexturedTiles] && texturesMade_ && !core_.startingUp) {
    glEnable(GL_TEXTURE_2D);
    Color4(white, a);
    DrawTileSides(b, a);
    glDisable(GL_TEXTURE_2D);
  } else {
    glDisable(GL_TEXTURE_2D);
    DrawTileSides(b, a);
  }
  // DrawMarks receives animate so it leaves alone the blending that the animation enabled.
  if (marked) DrawMarks(n, b, animate);
  // Shadows fall only in the first pass, and not on marked tiles while a vanish runs.
  if (pass == 1 && !(marked && vanish.step > 0)) DrawShadows(p, b);
  glColor3ub(255, 255, 255);
  // The matrix is popped and blending turned off only if this call pushed and enabled them.
  if (rotated) glPopMatrix();
  if (animate) glDisable(GL_BLEND);
}

void TsceneGL::DrawTileSides(const TileBox& b, uint8_t a) {
  const Options& o = core_.options;
  // Whether the sides are textured is read from the current GL state, so the caller chooses by
  // enabling or disabling GL_TEXTURE_2D before the call.
  const bool textured = glIsEnabled(GL_TEXTURE_2D);
  const Rgb3 border = FromColor(static_cast<Color>(core_.settings.borderColor));
  const auto top = b.top();
  const auto bottom = b.bottom();
  // The bottom face, seen from below: the reversed order faces down.
  if (textured) Bind(kSlotBack);
  else Color4(Darker30(border), a);
  glBegin(GL_QUADS);
  glNormal3f(0, 0, -0.1f);
  const std::array<Vec3, 4> under = {bottom[2], bottom[1], bottom[0], bottom[3]};
  static const float utc[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    if (textured) glTexCoord2f(utc[i][0], utc[i][1]);
    glVertex3f(under[i].x, under[i].y, under[i].z);
  }
  glEnd();
  // Sides use the marble texture when MarbleBorders is set and the back texture otherwise;
  // untextured, they take the plain border colour.
  if (textured) Bind(o[Opt::MarbleBorders] ? kSlotMarble : kSlotBack);
  else Color4(border, a);
  // Each side between a top edge (i, j) and the bottom edge below it,
  // counter-clockwise seen from outside.
  struct Side {
    int i, j;
    Vec3 normal;
  };
  // Each entry pairs two top-corner indices with the outward normal of the side below them.
  static const Side sides[4] = {{0, 1, {0, 0.1f, 0}}, {2, 3, {0, -0.1f, 0}}, {3, 0, {0.1f, 0, 0}}, {1, 2, {-0.1f, 0, 0}}};
  glBegin(GL_QUADS);
  for (const Side& s : sides) {
    glNormal3f(s.normal.x, s.normal.y, s.normal.z);
    const Vec3 q[4] = {top[s.i], top[s.j], bottom[s.j], bottom[s.i]};
    static const float tc[4][2] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    // Top edge runs (i -> j) clockwise seen from outside, so walk it backwards.
    const int order[4] = {1, 0, 3, 2};
    for (int k : order) {
      if (textured) glTexCoord2f(tc[k][0], tc[k][1]);
      glVertex3f(q[k].x, q[k].y, q[k].z);
    }
  }
  glEnd();
}

void TsceneGL::DrawMarks(int n, const TileBox& b, bool vanishing) {
  const Options& o = core_.options;
  glDisable(GL_TEXTURE_2D);
  if (!vanishing) glEnable(GL_BLEND);
  const bool selected = n == core_.selA || n == core_.selB;
  const bool hinted = n == core_.hintA || n == core_.hintB;
  // Marks sit just above the top face at b.Z + 0.6, lifted a little more the larger the view
  // distance.
  const float z = b.Z + 0.6f + 0.001f * static_cast<float>(view.distance);
  // Selected tiles get a dark translucent quad and hinted ones a light quad, 2 wide and 2.5 tall
  // around the tile centre; neither appears in face-down games.
  if ((selected || hinted) && !PlayingTraits(core_).faceDown) {
    glDisable(GL_LIGHTING);
    if (selected)
      glColor4ub(0, 0, 0, 50);
    else
      glColor4ub(255, 255, 255, 100);
    glBegin(GL_QUADS);
    FlatQuad(b.X - 1, b.X + 1, b.Y - 1.25f, b.Y + 1.25f, z, false);
    glEnd();
    if (o[Opt::Lighting]) glEnable(GL_LIGHTING);
  }
  // The hover frame is four strips around the same 2 x 2.5 face: 0.2 wide on the left and right,
  // 0.25 tall on the top and bottom, tinted by HoverFrameColor of the highlight mode.
  if (n == core_.hoverTile && o[Opt::Highlight3D]) {
    const Rgb3 c = HoverFrameColor(core_.settings.highlightMode);
    glDisable(GL_LIGHTING);
    glColor4ub(c.r, c.g, c.b, 120);
    glBegin(GL_QUADS);
    const float X = b.X, Y = b.Y;
    FlatQuad(X + 0.8f, X + 1, Y - 1.25f, Y + 1.25f, z, false);
    FlatQuad(X - 1, X - 0.8f, Y - 1.25f, Y + 1.25f, z, false);
    FlatQuad(X - 0.8f, X + 0.8f, Y + 1, Y + 1.25f, z, false);
    FlatQuad(X - 0.8f, X + 0.8f, Y - 1.25f, Y - 1, z, false);
    glEnd();
    if (o[Opt::Lighting]) glEnable(GL_LIGHTING);
  }
  // Blending is turned off only if this call turned it on.
  if (!vanishing) glDisable(GL_BLEND);
}

void TsceneGL::DrawShadows(const Pos& p, const TileBox& b) {
  if (!core_.options[Opt::Shadows]) return;
  // ProcessShadows takes the layer below, so passing p.z - 1 asks for the pieces cast onto this
  // tile at p.z; 0 means nothing falls on it.
  const ShadowPieces pieces = ProcessShadows(core_.board, p.x, p.y, p.z - 1);
  if (pieces == 0) return;
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glColor4ub(0, 0, 0, 100);
  const float top = b.Z + 0.6f;
  for (const ShadowShape& s : ShadowShapes(pieces)) {
    const bool square = s.points.size() == 4;
    // Square pieces are lifted by the same view-dependent amount as the marks, while triangles use
    // a fixed 0.001.
    const float z = top + (square ? 0.001f * static_cast<float>(view.distance) : 0.001f);
    glBegin(square ? GL_QUADS : GL_TRIANGLES);
    glNormal3f(0, 0, 0.1f);
    // Counter-clockwise seen from above whatever order the shape lists.
    const auto& pts = s.points;
    // This is the shoelace sum: it is positive for counter-clockwise points. For (0,0), (1,0),
    // (0,1) it is 1, so those points are kept in order, while a negative sum sends them out
    // reversed.
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
      const auto& u = pts[i];
      const auto& v = pts[(i + 1) % pts.size()];
      area += u[0] * v[1] - v[0] * u[1];
    }
    if (area >= 0)
      for (const auto& q : pts) glVertex3f(b.X + q[0], b.Y + q[1], z);
    else
      for (auto it = pts.rbegin(); it != pts.rend(); ++it) glVertex3f(b.X + (*it)[0], b.Y + (*it)[1], z);
    glEnd();
  }
  glDisable(GL_BLEND);
}

// ---- the boards games draw themselves ----------------------------------------------------------

void TsceneGL::DrawSmallTile(int kind, float gx, float gy) {
  const Options& o = core_.options;
  const SmallBox s = SmallBoxAt(gx, gy);
  const float top = 0.6f;
  glEnable(GL_TEXTURE_2D);
  glColor3ub(255, 255, 255);
  Bind(kSlotMaroon + kind);
  glBegin(GL_QUADS);
  FlatQuad(s.x0, s.x1, s.y0, s.y1, top, true);
  glEnd();
  const Rgb3 border = FromColor(static_cast<Color>(core_.settings.borderColor));
  // Border textures are used only with TexturedTiles set and textures made; otherwise the sides
  // take the plain border colour.
  const bool textured = o[Opt::TexturedTiles] && texturesMade_;
  if (textured) {
    Bind(o[Opt::MarbleBorders] ? kSlotMarble : kSlotBack);
  } else {
    glDisable(GL_TEXTURE_2D);
    Color4(border, 255);
  }
  const Vec3 t[4] = {{s.x1, s.y1, top}, {s.x0, s.y1, top}, {s.x0, s.y0, top}, {s.x1, s.y0, top}};
  const Vec3 d[4] = {{s.x1, s.y1, 0}, {s.x0, s.y1, 0}, {s.x0, s.y0, 0}, {s.x1, s.y0, 0}};
  struct Side {
    int i, j;
    Vec3 n;
  };
  static const Side sides[4] = {{0, 1, {0, 0.1f, 0}}, {2, 3, {0, -0.1f, 0}}, {3, 0, {0.1f, 0, 0}}, {1, 2, {-0.1f, 0, 0}}};
  glBegin(GL_QUADS);
  // Each side runs top j, top i, bottom i, bottom j, using the same corner pairs as DrawTileSides.
  for (const Side& sd : sides) {
    glNormal3f(sd.n.x, sd.n.y, sd.n.z);
    if (textured) glTexCoord2f(0, 1);
    glVertex3f(t[sd.j].x, t[sd.j].y, t[sd.j].z);
    if (textured) glTexCoord2f(1, 1);
    glVertex3f(t[sd.i].x, t[sd.i].y, t[sd.i].z);
    if (textured) glTexCoord2f(1, 0);
    glVertex3f(d[sd.i].x, d[sd.i].y, d[sd.i].z);
    if (textured) glTexCoord2f(0, 0);
    glVertex3f(d[sd.j].x, d[sd.j].y, d[sd.j].z);
  }
  glEnd();
  glDisable(GL_TEXTURE_2D);
  glColor3ub(255, 255, 255);
}

// A wall is a slab from z -0.1 to 0.7 with a marble top and four sides and no bottom.
void TsceneGL::GameCanvas::wall(float x0, float x1, float y0, float y1) {
  const float z0 = -0.1f, z1 = 0.7f;
  glEnable(GL_TEXTURE_2D);
  glColor3ub(255, 255, 255);
  s_.Bind(kSlotMarble);
  glBegin(GL_QUADS);
  FlatQuad(x0, x1, y0, y1, z1, true);
  // The four sides, counter-clockwise from outside.
  auto side = [&](Vec3 a, Vec3 b, Vec3 n) {
    glNormal3f(n.x, n.y, n.z);
    glTexCoord2f(0, 1);
    glVertex3f(a.x, a.y, z1);
    glTexCoord2f(0, 0);
    glVertex3f(a.x, a.y, z0);
    glTexCoord2f(1, 0);
    glVertex3f(b.x, b.y, z0);
    glTexCoord2f(1, 1);
    glVertex3f(b.x, b.y, z1);
  };
  // The sides follow the rectangle x0y0, x1y0, x1y1, x0y1, counter-clockwise from above, and each
  // has its outward normal.
  side({x0, y0, 0}, {x1, y0, 0}, {0, -0.1f, 0});
  side({x1, y0, 0}, {x1, y1, 0}, {0.1f, 0, 0});
  side({x1, y1, 0}, {x0, y1, 0}, {0, 0.1f, 0});
  side({x0, y1, 0}, {x0, y0, 0}, {-0.1f, 0, 0});
  glEnd();
  glDisable(GL_TEXTURE_2D);
}

void TsceneGL::GameCanvas::label(int index, float x0, float x1, float y0, float y1) {
  s_.DrawLabel(kSlotLabelFirst + index, x0, x1, y0, y1);
}

// Blending is on so the label texture's alpha shows. The label sits at 0.6, the height of the
// small-tile tops, and lighting is restored afterwards only when Opt::Lighting is set.
void TsceneGL::DrawLabel(int slot, float x0, float x1, float y0, float y1) {
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
  glColor4ub(255, 255, 255, 255);
  Bind(slot);
  glBegin(GL_QUADS);
  FlatQuad(x0, x1, y0, y1, 0.6f, true);
  glEnd();
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  if (core_.options[Opt::Lighting]) glEnable(GL_LIGHTING);
}

void TsceneGL::GameCanvas::number(int32_t value, float y) {
  // Digits run left to right from x = 7, each 0.4 wide and 0.5 tall with its top at y. For 42, the
  // 4 covers 7..7.4 and the 2 covers 7.4..7.8.
  const std::string digits = DigitsOf(value);
  float x = 7;
  for (char d : digits) {
    s_.DrawLabel(kSlotDigitFirst + (d - '0'), x, x + 0.4f, y - 0.5f, y);
    x += 0.4f;
  }
}

// ---- the title ---------------------------------------------------------------------------------

void TsceneGL::DrawTitle() {
  if (!title) return;
  glEnable(GL_LIGHTING);
  const GLfloat grey[] = {0.5f, 0.5f, 0.5f, 1};
  glMaterialfv(GL_FRONT, GL_DIFFUSE, grey);
  glPushMatrix();
  // Loading identity keeps the title out of SceneRotation, so only the camera in the projection
  // matrix places it. It is then scaled five times.
  glLoadIdentity();
  glTranslatef(title->position.x, title->position.y, title->position.z);
  glRotatef(title->rotation.x, 1, 0, 0);
  glRotatef(title->rotation.y, 0, 1, 0);
  glRotatef(title->rotation.z, 0, 0, 1);
  glScalef(5, 5, 5);
  glColor3ub(title->red, title->green, title->blue);
  title->callLists();
  glPopMatrix();
  const GLfloat one[] = {1, 1, 1, 1};
  glMaterialfv(GL_FRONT, GL_DIFFUSE, one);
  // Lighting, forced on for the title, is switched back off unless Opt::Lighting is set.
  if (!core_.options[Opt::Lighting]) glDisable(GL_LIGHTING);
}

// ---- picking ------------------------------------------------------------------------------------

int TsceneGL::Pick(int x, int y) {
  if (!ready_) return 0;
  // picking_ is saved and restored so a pick made during drawing leaves the flag as it was.
  const bool was = picking_;
  picking_ = true;
  std::array<GLuint, kPickBufferSize> buffer{};
  glSelectBuffer(kPickBufferSize, buffer.data());
  glRenderMode(GL_SELECT);
  glInitNames();
  // The base name puts one entry on the name stack for each glLoadName to replace.
  glPushName(kPickBaseName);
  SetProjection(true, x, y);
  glLoadIdentity();
  // emphasis_ is recomputed so the pick geometry matches what Render draws, even if options
  // changed since the last frame.
  emphasis_ = core_.options[Opt::Emphasize3D] ? 0.3f : 0;
  glPushMatrix();
  DrawScene(true);
  glPopMatrix();
  // Leaving selection mode returns the hit count, which is negative when the buffer overflowed; no
  // hits or an overflow returns 0.
  const GLint hits = glRenderMode(GL_RENDER);
  picking_ = was;
  SetProjection(false);
  if (hits <= 0) return 0;
  return NearestPickName(buffer.data(), kPickBufferSize, hits);
}

// Rebuilds the modelview matrix Render uses (identity, then SceneRotation) just long enough to
// read it.
bool TsceneGL::Project(const Vec3& v, int& px, int& py) {
  SetProjection(false);
  glPushMatrix();
  glLoadIdentity();
  SceneRotation();
  GLdouble model[16], proj[16];
  GLint viewport[4] = {0, 0, width_, height_};
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, proj);
  glPopMatrix();
  GLdouble wx = 0, wy = 0, wz = 0;
  if (gluProject(v.x, v.y, v.z, model, proj, viewport, &wx, &wy, &wz) != GL_TRUE) return false;
  // Points outside the depth range 0..1, in front of the near plane or past the far one, are
  // rejected.
  if (wz < 0 || wz > 1) return false;
  px = static_cast<int>(std::lround(wx));
  // y is flipped to top-down window pixels: with height 600, a wy of 450.4 gives py 150.
  py = height_ - static_cast<int>(std::lround(wy));
  return true;
}

bool TsceneGL::ProjectTile(int n, int& px, int& py) {
  const Pos& p = core_.board.pos(n);
  if (p.x <= 0 || p.y <= 0 || p.z <= 0) return false;
  const TileBox b = TileBoxAt(p.x, p.y, p.z, core_.options[Opt::Emphasize3D] ? 0.3f : 0);
  // Projects the centre of the top face, using the same emphasis Render uses.
  return Project({b.X, b.Y, b.Z + 0.6f}, px, py);
}

std::vector<TsceneGL::ProjectedCell> TsceneGL::ProjectCells() {
  // The recorder collects cell centres through draw3D without drawing anything. It keeps only the
  // cells that would get a pick name: a valid kind and a positive column.
  struct Recorder final : Canvas3D {
    std::vector<std::pair<GridCell, Vec3>> cells;
    void smallTile(int kind, float gx, float gy, int column, int row) override {
      if (kind < 1 || kind > kSmallKinds || column <= 0) return;
      const SmallBox s = SmallBoxAt(gx, gy);
      cells.push_back({{column, row}, {(s.x0 + s.x1) / 2, (s.y0 + s.y1) / 2, 0.6f}});
    }
    void wall(float, float, float, float) override {}
    void label(int, float, float, float, float) override {}
    void number(int32_t, float) override {}
  } recorder;
  if (const Game* game = core_.Playing()) game->draw3D(recorder);
  // Cells are sorted by row, then column, and any cell whose centre fails to project is left out.
  std::sort(recorder.cells.begin(), recorder.cells.end(), [](const auto& a, const auto& b) {
    return std::pair(a.first.row, a.first.column) < std::pair(b.first.row, b.first.column);
  });
  std::vector<ProjectedCell> out;
  for (const auto& [cell, centre] : recorder.cells) {
    ProjectedCell p{cell.column, cell.row};
    if (Project(centre, p.px, p.py)) out.push_back(p);
  }
  return out;
}

// ---- textures -----------------------------------------------------------------------------------

void TsceneGL::StoreTexture(const Picture& picture, int slot, bool antiAlias) {
  // Does nothing without texture names, with a slot out of range, or with an empty picture.
  if (!texturesMade_ || slot < 0 || slot >= kTextureNames || picture.empty()) return;
  const bool alpha = TextureHasAlpha(slot);
  const std::vector<uint8_t> bytes = TextureBytes(picture, alpha);
  glBindTexture(GL_TEXTURE_2D, textureNames_[slot]);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  const GLint filter = antiAlias ? GL_LINEAR : GL_NEAREST;
  // Setting a non-mipmap minifying filter keeps the single-level texture complete, since GL's
  // default minifying filter expects mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  // An alignment of 1 lets rows of three-byte pixels be packed with no padding, whatever the
  // width.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_RGBA : GL_RGB, picture.width(), picture.height(), 0,
               alpha ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, bytes.data());
}

void TsceneGL::MakeTextures(const std::array<Picture, kSlotsUsed>& pictures, bool antiAlias) {
  if (!ready_) return;
  // Old names are freed before new ones are generated, so repeated calls do not leak. Only slots
  // 0..kSlotsUsed-1 receive images.
  if (texturesMade_) glDeleteTextures(kTextureNames, textureNames_.data());
  glGenTextures(kTextureNames, textureNames_.data());
  texturesMade_ = true;
  for (int s = 0; s < kSlotsUsed; ++s) StoreTexture(pictures[s], s, antiAlias);
  glDisable(GL_TEXTURE_2D);
  // Resize restores the viewport and projection after the texture work.
  Resize(width_, height_);
}

}  // namespace tavoru
