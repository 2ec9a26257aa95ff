// The 3D view drawn with the OpenGL 1.1 fixed pipeline and GLU: tile boxes
// with textured faces, lighting, shadows and marks, the background cube or
// quad, the boards that games off the grid draw themselves, the extruded
// title of the welcome and pause screens, and picking in selection mode.  Every call expects the
// caller to have made the view's context current; the scene owns no window.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/board.h"
#include "graphics/picture.h"
#include "graphics/scene3d.h"
#include "graphics/textures3d.h"

namespace tavoru {

class Core;
class Game;

// A drawable object: a position, three turns and a colour.
class Tentity {
 public:
  virtual ~Tentity() = default;
  virtual void draw();
  void setColor(uint8_t r, uint8_t g, uint8_t b) { red = r, green = g, blue = b; }
  void setPosition(float x, float y, float z) { position = {x, y, z}; }
  void setRotation(float ax, float ay, float az) { rotation = {ax, ay, az}; }

  bool visible = true;
  uint8_t red = 128, green = 128, blue = 128, alpha = 255;
  Vec3 position, rotation;
  std::vector<Tentity*> parts;  // not owned

 protected:
  void applyPose() const;
};

// Text extruded from a font's outlines: one display list per character
// (0..255) from `listBase`, each ending with the step to the next one.
class T3Dtext : public Tentity {
 public:
  explicit T3Dtext(unsigned listBase);
  ~T3Dtext() override;
  T3Dtext(const T3Dtext&) = delete;
  T3Dtext& operator=(const T3Dtext&) = delete;

  void draw() override;
  void buildFont();
  void setText(const std::string& text);
  // Draws the characters through the display lists at the current matrix.
  void callLists() const;
  const std::string& text() const { return text_; }
  // Width of the text in glyph units (for centring).
  float width() const;

  float extrusion = 0.3f;
  float depth = 2;

 private:
  unsigned listBase_;
  bool built_ = false;
  std::string text_;
  std::array<float, 256> advance_{};
};

// A pair on its way out: drawn from its own copy of the places, since the
// board no longer holds the tiles.
struct VanishingPair {
  std::array<int, 2> tiles{};
  std::array<Pos, 2> places{};
  int step = 0;  // 0: none
};

class TsceneGL {
 public:
  explicit TsceneGL(const Core& core);
  ~TsceneGL();
  TsceneGL(const TsceneGL&) = delete;
  TsceneGL& operator=(const TsceneGL&) = delete;

  // Sets up the fixed pipeline on the current context: lights, material,
  // culling, depth test.  False when no usable GL answers.
  bool InitContext();
  // Frees the textures and display lists while the context is current.
  void Release();
  void Resize(int w, int h);
  // One frame into the bound framebuffer.  Returns the frame's milliseconds.
  int64_t Render();
  void DrawScene(bool full);
  void DrawTile(int n, int pass);
  // The tile (or the pick name of a game's cell) under a pointer position of the view, 0 none.
  int Pick(int x, int y);

  // Replaces all textures with the pictures of the slots (an empty picture
  // leaves its slot empty).
  void MakeTextures(const std::array<Picture, kSlotsUsed>& pictures, bool antiAlias);
  void StoreTexture(const Picture& picture, int slot, bool antiAlias);
  bool hasTextures() const { return texturesMade_; }

  // View state and the per-frame switches the window sets.
  View3D view;
  bool contemplation = false;
  VanishingPair vanish;
  int textPhase = 0;
  std::unique_ptr<T3Dtext> title;

  // Where the centre of a tile's top face projects in the view (pixels from
  // the top left), or false when it is behind the eye.  For tests.
  bool ProjectTile(int n, int& px, int& py);
  // The same for the clickable small tiles of a game off the board grid,
  // row by row, each row left to right.
  struct ProjectedCell {
    int column = 0, row = 0, px = 0, py = 0;
  };
  std::vector<ProjectedCell> ProjectCells();

 private:
  void SetProjection(bool forPick, int pickX = 0, int pickY = 0);
  void SceneRotation();
  void DrawBackgroundQuad();
  void DrawCube();
  void DrawTitle();
  void DrawTileAt(int n, const Pos& p, int pass, bool marked, bool vanishing);
  void DrawTileSides(const TileBox& b, uint8_t a);
  void DrawMarks(int n, const TileBox& b, bool vanishing);
  void DrawShadows(const Pos& p, const TileBox& b);
  class GameCanvas;
  void DrawSmallTile(int kind, float gx, float gy);
  void DrawLabel(int slot, float x0, float x1, float y0, float y1);
  void Bind(int slot);
  bool Project(const Vec3& v, int& px, int& py);

  const Core& core_;
  int width_ = 1, height_ = 1;
  float emphasis_ = 0;
  bool picking_ = false;
  bool ready_ = false;
  bool texturesMade_ = false;
  std::array<unsigned, kTextureNames> textureNames_{};
};

}  // namespace tavoru
