// The 3D view at 1280 x 960: one frame of a full 144-tile board with every
// effect (textured sides, marble, lighting, shadows, the background cube,
// a hover frame and a hinted pair) rendered into an off-screen framebuffer,
// beside the 2D painter's full repaint of the same deal at the same size,
// and one pick at the centre of the view.  Times are CPU time of the whole
// process (Mesa's llvmpipe draws on worker threads), min and median of
// repeated rounds.  Needs an X display with GLX: scripts/bench.sh starts one.
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "null_host.h"
#include "engine/core.h"
#include "graphics/background.h"
#include "graphics/board_painter.h"
#include "graphics/gl/scene_gl.h"
#include "graphics/picture_file.h"
#include "graphics/textures3d.h"
#include "graphics/tileset.h"

namespace {

using namespace tavoru;

constexpr int kWidth = 1280, kHeight = 960;

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

Picture TilesetFile() {
  const PictureResult r = LoadPicture(std::string(TAVORU_PROGRAM_DIR) + "/Tilesets/Ivory.bmp");
  if (r.ok()) return r.picture;
  Picture p(9 * 80, 5 * 100);
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) p.setPixel(x, y, Rgb(x * 7, y * 5, (x ^ y) & 0xFF));
  return p;
}

// 144 places on three layers, as the 2D painter's benchmark uses.
LayoutMap Pyramid() {
  LayoutMap m;
  for (int x = 6; x <= 28; x += 2)
    for (int y = 3; y <= 17; y += 2) m.set(x, y, 1, 1);
  for (int x = 12; x <= 22; x += 2)
    for (int y = 5; y <= 15; y += 2) m.set(x, y, 2, 1);
  for (int x = 14; x <= 20; x += 2)
    for (int y = 7; y <= 11; y += 2) m.set(x, y, 3, 1);
  return m;
}

struct Times {
  double min = 0, median = 0;
};

// Milliseconds of CPU time per call of `run`, over rounds of `per` calls.
Times Measure(const std::function<void()>& run, int rounds, int per) {
  run();  // warm up
  std::vector<double> ms;
  for (int r = 0; r < rounds; ++r) {
    const double t0 = ProcessCpuSeconds();
    for (int i = 0; i < per; ++i) run();
    ms.push_back(1000.0 * (ProcessCpuSeconds() - t0) / per);
  }
  std::sort(ms.begin(), ms.end());
  return {ms.front(), ms[ms.size() / 2]};
}

void Print(const char* what, Times t) { std::printf("%-52s %9.2f ms %9.2f ms\n", what, t.min, t.median); }

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    std::printf("bench_scene3d: needs an X display with GLX (scripts/bench.sh starts one)\n");
    return 0;
  }
  QGuiApplication app(argc, argv);
  QSurfaceFormat format;
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  format.setDepthBufferSize(24);
  QOpenGLContext context;
  context.setFormat(format);
  QOffscreenSurface surface;
  surface.setFormat(format);
  surface.create();
  if (!context.create() || !context.makeCurrent(&surface)) {
    std::printf("bench_scene3d: no OpenGL context\n");
    return 0;
  }
  QOpenGLFramebufferObject fbo(kWidth, kHeight, QOpenGLFramebufferObject::Depth);
  fbo.bind();

  NullHost host;
  Core core(host);
  core.boardWidth = kWidth;
  core.boardHeight = kHeight;
  core.board.layoutMap = Pyramid();
  core.randomSeed = true;
  core.seed = 1;
  core.options.set(Opt::AnimateTiles, false);
  for (Opt o : {Opt::Shadows, Opt::TexturedTiles, Opt::AntiAlias, Opt::Lighting, Opt::Cube3D, Opt::MarbleBorders,
                Opt::TopTexture, Opt::Highlight3D, Opt::Progressive})
    core.options.set(o, true);
  core.options.set(Opt::NoBack3D, false);
  core.options.set(Opt::NormalBack3D, false);
  BoardPainter painter;
  painter.setSize(kWidth, kHeight);
  TilesetOptions t;
  const Picture tileset = TilesetFile();
  if (!ChangeTexture(tileset, kWidth, kHeight, t, painter.sheets())) return 1;
  painter.backImage() = SolidBackground(kDefaultSolidColor, kWidth, kHeight, true);
  painter.sheets().applyTo(core.geo);
  if (!core.BeginGame() || core.board.tilesInLayout != kMaxTiles) return 1;
  core.mode = Mode::Solitaire;
  core.hoverTile = 1;
  core.hintA = 2;
  core.hintB = 3;

  TsceneGL scene(core);
  if (!scene.InitContext()) return 1;
  scene.Resize(kWidth, kHeight);
  std::array<Picture, kSlotsUsed> pictures;
  Picture marble(64, 32, Rgb(230, 230, 230)), digits(180, 44);
  TextureSources in;
  in.tileset = &tileset;
  in.background = &painter.backImage();
  in.marble = &marble;
  in.digits = &digits;
  BuildTexturePictures(in, {}, pictures);
  scene.MakeTextures(pictures, true);

  std::printf("%-52s %12s %12s\n", "1280 x 960, 144 tiles, CPU time of the process", "min", "median");
  QOpenGLFunctions* f = context.functions();
  Print("3D frame, all effects (llvmpipe)", Measure([&] {
          scene.Render();
          f->glFinish();
        }, 9, 3));
  core.options.set(Opt::Cube3D, false);
  core.options.set(Opt::NoBack3D, true);
  core.options.set(Opt::TexturedTiles, false);
  core.options.set(Opt::Lighting, false);
  Print("3D frame, effects off (Fast)", Measure([&] {
          scene.Render();
          f->glFinish();
        }, 9, 3));
  core.options.set(Opt::Cube3D, true);
  core.options.set(Opt::NoBack3D, false);
  Print("2D full repaint of the same board", Measure([&] { painter.FullRedraw(core); }, 9, 3));
  int picked = 0;
  Print("3D pick at the centre (selection mode)", Measure([&] { picked = scene.Pick(kWidth / 2, kHeight / 2); }, 9, 5));
  std::printf("picked tile %d\n", picked);
  scene.Release();
  fbo.release();
  context.doneCurrent();
  return 0;
}
