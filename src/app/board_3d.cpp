/*
 * Drives a GL widget laid over the 2D board widget and a TsceneGL scene. CreateGLBoard makes the
 * scene and the first panel once, and only when OpenGLAvailable. sync shows or hides the panel
 * from core_.view3D and IAM3D. A hidden panel is deleted by releasePanel when a 10 s single-shot
 * timer fires, and a later sync makes a new one. The panel forwards its GL callbacks and mouse
 * events here. paint rebuilds the textures whenever textureSignature differs from builtFor_, then
 * renders. GL work outside paintGL is wrapped in makeCurrent/doneCurrent, and every render or
 * projection first resizes the scene to the panel's device pixels.
 */
#include "app/board_3d.h"

#include <malloc.h>

#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <utility>
#include <QSurfaceFormat>
#include <QWheelEvent>

#include "engine/core.h"
#include "games/game.h"
#include "graphics/board_painter.h"
#include "graphics/animations.h"
#include "graphics/gl/scene_gl.h"
#include "graphics/textures3d.h"

namespace tavoru {

namespace {
// How long the hidden view keeps its context: switching back and forth, or
// a dialog over a game in 3D, costs no new context.
constexpr int kReleaseAfterMillis = 10'000;
}  // namespace

namespace {

// Desktop GL 2.1 compatibility with a 24-bit depth buffer and 8-bit RGB, double buffered. The
// probe context and the panel use the same format.
QSurfaceFormat Format3D() {
  QSurfaceFormat f;
  f.setRenderableType(QSurfaceFormat::OpenGL);
  f.setProfile(QSurfaceFormat::CompatibilityProfile);
  f.setVersion(2, 1);
  f.setDepthBufferSize(24);
  f.setRedBufferSize(8);
  f.setGreenBufferSize(8);
  f.setBlueBufferSize(8);
  f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  return f;
}

}  // namespace

// The panel: a GL widget over the board that hands everything to Board3D.
class GLPanel : public QOpenGLWidget {
 public:
  GLPanel(Board3D& owner, QWidget* parent) : QOpenGLWidget(parent), owner_(owner) {
    setObjectName("GLPanel");
    setFormat(Format3D());
    setMouseTracking(true);
    // The right button turns the view; the board's menu is opened from released instead.
    setContextMenuPolicy(Qt::PreventContextMenu);
  }

 protected:
  // A context that is invalid or OpenGL ES reports failure.
  void initializeGL() override { owner_.initialized(context() && context()->isValid() && !context()->isOpenGLES()); }
  // Nothing is done on resize, because paint, pick and stateLines call Resize themselves.
  void resizeGL(int, int) override {}
  void paintGL() override { owner_.paint(); }
  void mousePressEvent(QMouseEvent* e) override { owner_.pressed(e); }
  void mouseMoveEvent(QMouseEvent* e) override { owner_.moved(e); }
  void mouseReleaseEvent(QMouseEvent* e) override { owner_.released(e); }
  void wheelEvent(QWheelEvent* e) override { owner_.wheel(e); }

 private:
  Board3D& owner_;
};

Board3D::Board3D(Core& core, Board3DWindow window, QWidget* board)
    : core_(core), w_(std::move(window)), board_(board) {
  releaseTimer_.setSingleShot(true);
  releaseTimer_.setInterval(kReleaseAfterMillis);
  connect(&releaseTimer_, &QTimer::timeout, this, [this] {
    // Checked again when the timer fires, because the panel may have been shown since it started.
    if (!shown()) releasePanel();
  });
  vanishTimer_.setInterval(15);
  connect(&vanishTimer_, &QTimer::timeout, this, [this] {
    if (!scene_) return;
    // startVanish sets the step to 1, and each 15 ms tick adds one. Past kVanishSteps the vanish
    // state is cleared and the timer stops. Every tick also asks for a frame.
    if (++scene_->vanish.step > kVanishSteps) {
      scene_->vanish = {};
      vanishTimer_.stop();
    }
    render();
  });
}

Board3D::~Board3D() {
  // GL objects are freed with the context current, and only when it was valid; otherwise the
  // unique_ptr frees the scene without GL calls.
  if (panel_ && scene_ && contextOk_) {
    panel_->makeCurrent();
    scene_->Release();
    scene_.reset();
    panel_->doneCurrent();
  }
}

void Board3D::makePanel() {
  // The first panel takes over the one PreparePanel made; panels made after a release are new.
  panel_ = early_ ? std::exchange(early_, nullptr) : new GLPanel(*this, board_);
  panel_->setGeometry(board_->rect());
  // The panel stays hidden until sync decides to show it.
  panel_->hide();
}

void Board3D::releasePanel() {
  if (!panel_) return;
  if (scene_ && contextOk_) {
    panel_->makeCurrent();
    scene_->Release();
    panel_->doneCurrent();
  }
  delete panel_;
  panel_ = nullptr;
  // The next panel starts without a valid context or textures, so initializeGL and the first paint
  // rebuild both.
  contextOk_ = false;
  builtFor_.clear();
  // The driver's buffers are many small blocks: without a trim the heap
  // would keep their pages.
  malloc_trim(0);
}

bool Board3D::OpenGLAvailable() {
  static const bool available = [] {
    // The environment variable turns the view off without probing.
    if (qEnvironmentVariableIsSet("TAVORU_NO_OPENGL")) return false;
    QOpenGLContext ctx;
    ctx.setFormat(Format3D());
    if (!ctx.create() || ctx.isOpenGLES()) return false;
#if QT_CONFIG(xcb_glx_plugin)
    // Under X the view draws through the server's GLX, as desktop OpenGL
    // does; a context made some other way (EGL on a server without GLX)
    // is not used.
    if (QGuiApplication::platformName() == QLatin1String("xcb") &&
        !ctx.nativeInterface<QNativeInterface::QGLXContext>())
      return false;
#endif
    QOffscreenSurface surface;
    surface.setFormat(ctx.format());
    surface.create();
    // A current context that returns a GL_VERSION string counts as working.
    if (!surface.isValid() || !ctx.makeCurrent(&surface)) return false;
    const bool ok = ctx.functions() && ctx.functions()->glGetString(GL_VERSION) != nullptr;
    ctx.doneCurrent();
    return ok;
  }();
  return available;
}

bool Board3D::CreateGLBoard() {
  // Once a panel exists, this is false only after its context was initialized and rejected; before
  // initialization the panel is not valid yet, so it counts as success.
  if (panel_) return contextOk_ || !panel_->isValid();
  // Created but released: sync will make a new panel.
  if (created_) return true;
  if (!OpenGLAvailable()) return false;
  const SettingsValues& s = core_.settings;
  // Only the distance is clamped; the angles are taken as stored.
  view_ = {s.yaw3D, s.pitch3D, s.roll3D, std::clamp(s.distance3D, kMinDistance3D, kMaxDistance3D)};
  scene_ = std::make_unique<TsceneGL>(core_);
  scene_->view = view_;
  scene_->contemplation = core_.options[Opt::Contemplation];
  makePanel();
  created_ = true;
  return true;
}

void Board3D::PreparePanel() {
  // Does nothing once the board is created, when an early panel already exists, or without OpenGL.
  if (created_ || early_ || !OpenGLAvailable()) return;
  early_ = new GLPanel(*this, board_);
  early_->hide();
}

bool Board3D::shown() const {
  return panel_ && core_.view3D && IAM3D(core_) && panel_->isVisible();
}

void Board3D::sync() {
  if (!created_) return;
  const bool show = core_.view3D && IAM3D(core_);
  if (show) {
    releaseTimer_.stop();
    if (!panel_) makePanel();
    panel_->setGeometry(board_->rect());
    // The title follows the pause state each time the view is shown.
    if (scene_ && scene_->title) scene_->title->setText(core_.mode == Mode::Paused ? "Pause" : "Tavoru");
    if (!panel_->isVisible()) panel_->show();
    panel_->raise();
    // The panel is raised first, then the window's own panels are raised above it.
    w_.raisePanels();
    panel_->update();
    w_.wakeTicks();
  } else if (panel_) {
    if (panel_->isVisible()) {
      panel_->hide();
      clearFps();
    }
    // A running timer is not restarted, so the release comes 10 s after the first hide.
    if (!releaseTimer_.isActive()) releaseTimer_.start();
  }
}

void Board3D::clearFps() {
  if (!fpsShown_) return;
  fpsShown_ = false;
  // Uses the same statusPosition() condition under which paint writes the frame rate.
  if (core_.statusPosition() <= 1) core_.host.setStatusField(StatusField::Message, core_.lastStatus());
}

void Board3D::render() {
  if (panel_ && panel_->isVisible()) panel_->update();
}

void Board3D::initialized(bool ok) {
  // Needs a valid desktop context, a scene and a successful InitContext. Textures from any earlier
  // context are marked stale.
  contextOk_ = ok && scene_ && scene_->InitContext();
  builtFor_.clear();
  w_.wakeTicks();  // the title may turn now
}

QString Board3D::textureSignature() const {
  const Options& o = core_.options;
  // Any change in these values rebuilds the textures at the next paint. The tile width counts only
  // as below 40 or not, so only crossing 40 forces a rebuild.
  return QString("%1|%2|%3|%4|%5|%6|%7|%8")
      .arg(w_.pictureChoices())
      .arg(QString::fromStdString(core_.settings.lastLoadedBackground))
      .arg(core_.settings.solidColor)
      .arg(o[Opt::AntiAlias])
      .arg(o[Opt::ShowRomanized])
      .arg(core_.geo.tileWidth < 40)
      .arg(w_.background.empty());
}

void Board3D::texturesChanged() {
  builtFor_.clear();
  render();
}

void Board3D::rebuildTextures() {
  // The built-in pictures are loaded on the first rebuild and shared by all later ones.
  static const Picture marble = BuiltInPicture(":/pictures/bitmap4.bmp", 64, 32);
  static const Picture labels[4] = {BuiltInPicture(":/pictures/bitmap40.bmp", 64, 16),
                                    BuiltInPicture(":/pictures/bitmap41.bmp", 64, 16),
                                    BuiltInPicture(":/pictures/bitmap42.bmp", 128, 32),
                                    BuiltInPicture(":/pictures/bitmap43.bmp", 64, 16)};
  static const Picture digits = BuiltInPicture(":/pictures/bitmap100.bmp", 180, 44);
  TextureSources in;
  const Picture& tileset = w_.tileset();
  // An empty tileset is passed as null.
  in.tileset = tileset.empty() ? nullptr : &tileset;
  in.background = &w_.background;
  in.smallTileset = &w_.smallTiles;
  in.marble = &marble;
  for (int i = 0; i < 4; ++i) in.labels[i] = &labels[i];
  in.digits = &digits;
  TextureOptions opt;
  opt.antiAlias = core_.options[Opt::AntiAlias];
  opt.showRomanized = core_.options[Opt::ShowRomanized];
  opt.tileWidth = core_.geo.tileWidth;
  std::array<Picture, kSlotsUsed> pictures;
  if (!BuildTexturePictures(in, opt, pictures)) return;  // no tileset yet: try again next frame
  scene_->MakeTextures(pictures, opt.antiAlias);
  builtFor_ = textureSignature();
}

void Board3D::paint() {
  if (!scene_ || !contextOk_) return;
  // Nothing is drawn while the core is starting up.
  if (core_.startingUp) return;
  const qreal dpr = panel_->devicePixelRatioF();
  // Sizes are in device pixels: an 800 x 600 panel at ratio 1.5 renders at 1200 x 900.
  scene_->Resize(static_cast<int>(panel_->width() * dpr), static_cast<int>(panel_->height() * dpr));
  if (builtFor_ != textureSignature()) rebuildTextures();
  scene_->view = view_;
  scene_->contemplation = core_.options[Opt::Contemplation];
  lastFrameMillis_ = scene_->Render();
  // The frame time goes to the status field only when the benchmark option is on.
  if (core_.options[Opt::Benchmark3D] && core_.statusPosition() <= 1) {
    core_.host.setStatusField(StatusField::Message, FpsText(lastFrameMillis_));
    fpsShown_ = true;
  }
}

int Board3D::pick(int x, int y) {
  // Returns 0 when the view is hidden or has no context. Coordinates are scaled to device pixels,
  // as in paint.
  if (!shown() || !contextOk_) return 0;
  panel_->makeCurrent();
  const qreal dpr = panel_->devicePixelRatioF();
  scene_->Resize(static_cast<int>(panel_->width() * dpr), static_cast<int>(panel_->height() * dpr));
  scene_->view = view_;
  const int name = scene_->Pick(static_cast<int>(x * dpr), static_cast<int>(y * dpr));
  panel_->doneCurrent();
  return name;
}

void Board3D::click(int x, int y, bool left) {
  Game* const game = core_.Playing();
  // Ignored while memoryWait is positive, for buttons other than the left one, and with no game
  // playing.
  if (core_.memoryWait > 0 || !left || !game) return;
  const int name = pick(x, y);
  // For board-grid games the pick name is the tile. For other games it decodes to a cell, which is
  // passed on only when its column is positive.
  if (game->traits().boardGrid) {
    core_.ChoisitPai(name);
  } else if (const GridCell cell = CellOfPickName(name); cell.column > 0) {
    game->click3D(cell.column, cell.row);
  }
}

void Board3D::startVanish(int a, int b) {
  if (!scene_ || !shown()) return;
  scene_->vanish.tiles = {a, b};
  // The two tiles' board positions are stored with them for the vanish animation.
  scene_->vanish.places = {core_.board.pos(a), core_.board.pos(b)};
  scene_->vanish.step = 1;
  vanishTimer_.start();
}

// The view goes into the settings, where CreateGLBoard reads it the next time.
void Board3D::saveView() {
  SettingsValues& s = core_.settings;
  s.yaw3D = view_.yaw;
  s.pitch3D = view_.pitch;
  s.roll3D = view_.roll;
  s.distance3D = view_.distance;
}

// ---- the mouse -----------------------------------------------------------------------------

void Board3D::pressed(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  // A right press starts a drag and remembers the start point and view; other buttons go to the
  // window.
  if (e->button() == Qt::RightButton) {
    dragging_ = true;
    dragMoved_ = false;
    dragX_ = p.x();
    dragY_ = p.y();
    dragStart_ = view_;
    return;
  }
  w_.pressed(p.x(), p.y(), e->button());
}

void Board3D::moved(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (dragging_ && (e->buttons() & Qt::RightButton)) {
    // Moving more than 3 pixels on either axis marks a real drag, so the release will not open the
    // menu. The view is recomputed from the start view and the total offset each time.
    if (std::abs(p.x() - dragX_) > 3 || std::abs(p.y() - dragY_) > 3) dragMoved_ = true;
    const View3D before = view_;
    ApplyDrag3D(view_, dragStart_, dragX_, dragY_, p.x(), p.y());
    // The view is saved and redrawn only when the drag actually changed it.
    if (!(view_ == before)) {
      saveView();
      render();
    }
    return;
  }
  // Any move without the right button ends a drag; hover runs only when no button is held.
  dragging_ = false;
  if (e->buttons() == Qt::NoButton) hover(p.x(), p.y());
}

void Board3D::released(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (e->button() == Qt::MiddleButton) {
    // A middle click switches what the wheel does, through the flag passed to ApplyWheel3D.
    wheelRolls_ = !wheelRolls_;
    return;
  }
  if (e->button() == Qt::RightButton) {
    const bool wasDrag = dragging_ && dragMoved_;
    dragging_ = false;
    // A right click that did not turn the view opens the board's menu.
    if (!wasDrag) w_.contextMenu(e->globalPosition().toPoint());
    return;
  }
  w_.released(p.x(), p.y(), e->button());
}

void Board3D::wheel(QWheelEvent* e) {
  // One notch is 120. Each event is divided on its own: 240 gives 2, and 60 gives 0, so the event
  // is dropped and its remainder is lost.
  const int notches = e->angleDelta().y() / 120;
  if (notches == 0) return;
  ApplyWheel3D(view_, notches, (e->modifiers() & Qt::ShiftModifier) != 0, wheelRolls_);
  saveView();
  render();
  e->accept();
}

void Board3D::hover(int x, int y) {
  Core& c = core_;
  if (!c.options[Opt::Highlight3D] || !PlayingTraits(c).boardGrid) return;
  int a = pick(x, y);
  // Names outside 0..kMaxTiles mean no tile. With OnlyPossibleMoves on, a tile that is not Dispo
  // also means none.
  if (a < 0 || a > kMaxTiles) a = 0;
  if (c.options[Opt::OnlyPossibleMoves] && a != 0 && !c.Dispo(a)) a = 0;
  if (a != c.hoverTile) {
    c.hoverTile = static_cast<uint8_t>(a);
    // Redrawn only when the hovered tile changes, and not while contemplation is on.
    if (!c.options[Opt::Contemplation]) render();
  }
}

// ---- keys and the tick ---------------------------------------------------------------------

bool Board3D::key(QKeyEvent* e) {
  if (!shown()) return false;
  const QString t = e->text();
  // Only keys that give a single character are handled, taken as Latin-1.
  if (t.size() != 1) return false;
  const char k = t[0].toLatin1();
  const Key3D r = ApplyKey3D(view_, k, core_.options[Opt::Contemplation]);
  if (r == Key3D::Ignored) return false;
  if (r == Key3D::ToggleFaces) {
    core_.options.flip(Opt::TopTexture);
    // The menus' checks are updated after a key flips TopTexture.
    w_.syncChecks();
  }
  saveView();
  render();
  return true;
}

bool Board3D::moving() const {
  if (!shown() || !scene_) return false;
  const Core& c = core_;
  // Same conditions under which tick draws: contemplation in a game that supports it, or the
  // welcome and pause screens with AnimatePause.
  if (c.options[Opt::Contemplation] && PlayingTraits(c).contemplation) return true;
  return (c.mode == Mode::Welcome || c.mode == Mode::Paused) && c.options[Opt::AnimatePause];
}

void Board3D::tick() {
  if (!shown()) return;
  Core& c = core_;
  if (c.options[Opt::Contemplation] && PlayingTraits(c).contemplation) {
    // Contemplation turns the board one yaw unit per tick and saves the view.
    ++view_.yaw;
    saveView();
    render();
  }
  // The title turns on the welcome and pause screens; a still screen is
  // not drawn again, so an idle window costs nothing.
  if ((c.mode == Mode::Welcome || c.mode == Mode::Paused) && c.options[Opt::AnimatePause] && scene_ &&
      scene_->title) {
    ++scene_->textPhase;
    const TitlePose pose = TitlePoseAt(scene_->textPhase);
    scene_->title->setPosition(pose.position.x, pose.position.y, pose.position.z);
    scene_->title->setRotation(pose.rotation.x, pose.rotation.y, pose.rotation.z);
    render();
  }
}

void Board3D::optionChanged(Opt o) {
  if (o == Opt::Contemplation) {
    SetContemplation3D(view_, core_.options[Opt::Contemplation]);
    saveView();
  }
  // AntiAlias is part of the signature; clearing builtFor_ here forces the rebuild anyway.
  if (o == Opt::AntiAlias) texturesChanged();
  // Turning the benchmark off gives the status field back to the last message.
  if (o == Opt::Benchmark3D && !core_.options[Opt::Benchmark3D]) clearFps();
  render();
}

// Where tiles show in the 3D view, for tests: the centre of each tile's top
// face (or each cell of a game's own grid) in screen coordinates.
QString Board3D::stateLines() {
  // The view3d line is always written; tile and cell lines are written only when the view is shown
  // with a working context.
  QString out = QString("view3d %1 %2 %3 %4 %5 %6\n")
                    .arg(shown() ? 1 : 0)
                    .arg(view_.yaw)
                    .arg(view_.pitch)
                    .arg(view_.roll)
                    .arg(view_.distance)
                    .arg(scene_ && scene_->hasTextures() ? 1 : 0);
  if (!shown() || !contextOk_) return out;
  panel_->makeCurrent();
  const qreal dpr = panel_->devicePixelRatioF();
  scene_->Resize(static_cast<int>(panel_->width() * dpr), static_cast<int>(panel_->height() * dpr));
  scene_->view = view_;
  const Core& c = core_;
  // Projected points are in device pixels, so they are divided by the ratio before being mapped to
  // global coordinates.
  auto global = [this, dpr](int x, int y) { return panel_->mapToGlobal(QPoint(int(x / dpr), int(y / dpr))); };
  if (c.Playing() && !PlayingTraits(c).boardGrid) {
    for (const TsceneGL::ProjectedCell& p : scene_->ProjectCells()) {
      const QPoint g = global(p.px, p.py);
      out += QString("cell3d %1 %2 %3 %4\n").arg(p.column).arg(p.row).arg(g.x()).arg(g.y());
    }
  } else {
    // Only the two hint tiles are reported, skipping any that are zero or negative and any
    // ProjectTile cannot place.
    for (int n : {static_cast<int>(c.hintA), static_cast<int>(c.hintB)}) {
      int x = 0, y = 0;
      if (n <= 0 || !scene_->ProjectTile(n, x, y)) continue;
      const QPoint g = global(x, y);
      out += QString("tile3d %1 %2 %3\n").arg(n).arg(g.x()).arg(g.y());
    }
  }
  panel_->doneCurrent();
  return out;
}

}  // namespace tavoru
