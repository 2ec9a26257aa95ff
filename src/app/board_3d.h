// The 3D view of the board area: an OpenGL panel over the 2D board that
// draws the scene, picks tiles, turns with the mouse and the number keys,
// and builds its textures from the pictures the 2D painter uses.  Without
// OpenGL the window simply stays in 2D.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "engine/options.h"
#include "graphics/scene3d.h"

class QKeyEvent;
class QWheelEvent;
class QMouseEvent;
class QWidget;

namespace tavoru {

class Core;
class GLPanel;
class Picture;
class TsceneGL;

// What the view needs of the window it lies in.
struct Board3DWindow {
  // The pictures the textures are made from: the tileset file (read again
  // when the window has let it go; empty before one is read), the board's
  // background and the small tileset.
  std::function<const Picture&()> tileset;
  const Picture& background;
  const Picture& smallTiles;
  // The window's choices behind those pictures (tileset file, background,
  // small tileset): the textures are made anew when the text changes.
  std::function<QString()> pictureChoices;
  // The mouse on the view, as on the 2D board.
  std::function<void(int x, int y, Qt::MouseButton b)> pressed, released;
  std::function<void(const QPoint& globalPos)> contextMenu;
  // Something in the view moves: the window's tick must run.
  std::function<void()> wakeTicks;
  // An option changed by a key of the view: the menus' checks follow.
  std::function<void()> syncChecks;
  // The view has just been raised: panels that stay above it come up again.
  std::function<void()> raisePanels;
};

class Board3D : public QObject {
 public:
  Board3D(Core& core, Board3DWindow window, QWidget* board);
  ~Board3D() override;

  // OpenGL can be used here (a context of the right kind can be made);
  // asked once, the answer is kept.
  static bool OpenGLAvailable();
  // Makes the panel and its scene; false without OpenGL.
  bool CreateGLBoard();
  // The window will want the view at start-up: its panel is made before the
  // window is first shown, so that the window is created for OpenGL at once
  // instead of being made anew (a new X window) when the view first shows.
  void PreparePanel();
  bool ready() const { return created_; }
  // The view is on and the mode shows it.
  bool shown() const;
  // Shows or hides the panel as the view and the mode say, over the whole board.
  void sync();
  // A new frame is wanted.
  void render();
  int pick(int x, int y);
  // A click on the view: the picked tile goes to the game, as a click on
  // the 2D board would.
  void click(int x, int y, bool left);
  void startVanish(int a, int b);
  // The sources of the textures changed: they are rebuilt before the next frame.
  void texturesChanged();
  // The number keys and the rest: true when the key was the view's.
  bool key(QKeyEvent* e);
  // The 12 ms tick: contemplation and the title.
  void tick();
  // Something in the view moves on the 12 ms tick (the board turning in
  // contemplation, the title of the welcome and pause screens).
  bool moving() const;
  void optionChanged(Opt o);
  QString stateLines();

  // Panel events.
  void initialized(bool ok);
  void paint();
  void pressed(QMouseEvent* e);
  void moved(QMouseEvent* e);
  void released(QMouseEvent* e);
  void wheel(QWheelEvent* e);

 private:
  void saveView();
  QString textureSignature() const;
  void rebuildTextures();
  void makePanel();
  // The OpenGL context of a view left for a while is given back (the driver
  // holds tens of megabytes for it); the next 3D frame makes it anew.
  void releasePanel();
  void hover(int x, int y);

  Core& core_;
  Board3DWindow w_;
  QWidget* board_;
  GLPanel* panel_ = nullptr;  // null while released
  GLPanel* early_ = nullptr;  // made by PreparePanel, taken by the first panel
  bool created_ = false;
  QTimer releaseTimer_;
  std::unique_ptr<TsceneGL> scene_;
  bool contextOk_ = false;
  QString builtFor_;  // the sources the textures were built from
  View3D view_;
  // right-drag
  bool dragging_ = false;
  bool dragMoved_ = false;
  int dragX_ = 0, dragY_ = 0;
  View3D dragStart_;
  bool wheelRolls_ = false;
  QTimer vanishTimer_;
  int64_t lastFrameMillis_ = 0;
  bool fpsShown_ = false;  // the status field holds the frame rate
  // The frame rate leaves the status field to the last message.
  void clearFps();
};

}  // namespace tavoru
