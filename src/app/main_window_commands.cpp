// Menu, toolbar and welcome-panel commands: each flips its option when it
// has one, then hands the work to the core or the part that does it.
#include <QAction>
#include <QColorDialog>
#include <QFileDialog>
#include <QToolButton>

#include "app/action_registry.h"
#include "app/board_3d.h"
#include "app/board_widget.h"
#include "app/main_window.h"
#include "app/panels.h"
#include "app/random_window.h"
#include "graphics/background.h"

namespace tavoru {

// Runs the "specific game" dialog on the core through execModal; its result is not read here, and
// the caller begins the game itself.
void TTavoru::specificGameDialog() {
  TRandomWindow dialog(core_, this);
  execModal(dialog);
}

// Runs the handler of the first command row whose act matches, with no source action, so handlers
// that set a check on their source leave the menu alone. Enabling is refreshed even when no row
// matched.
void TTavoru::startGame(Act act) {
  for (const CommandDef& def : CommandTable())
    if (def.act == act) {
      commandHandlers().run(def, nullptr);
      break;
    }
  applyEnabling();
}

// The registry is filled on the first call and returned as is afterwards; every path that runs a
// command goes through here, so none can find it empty.
const ActionRegistry& TTavoru::commandHandlers() {
  if (handlers_.empty()) registerCommands();
  return handlers_;
}

// Binds each act or option to its handler. Option handlers run after runCommand has copied the
// item's check into the option, except AnimateTiles and AnimatePause, which flip their options
// themselves; options with no handler of their own fall through to onOtherOption.
void TTavoru::registerCommands() {
  ActionRegistry& r = handlers_;
  using Row = const CommandDef&;
  // Games: the levels come from the games' level tables; the solitaire
  // commands that ask or deal in their own way have handlers.
  r.onLevel([this]() -> const std::vector<Game*>& { return core_.games; },
            [this](const GameLevel& level) {
              // A level only passes its board code on; before gameStarter_ is set, choosing a
              // level does nothing.
              if (gameStarter_) gameStarter_(level.boardCode);
            });
  r.on(Act::NewGame, [this](Row, QAction*) { core_.NewGame(); });
  r.on(Act::SolitaireRandom, [this](Row, QAction*) { core_.RandomSolitaireGame1Click(); });
  // The order matters: randomSeed is set before the dialog opens, and the generator is seeded from
  // the time of day only after the dialog closes, just before the game begins.
  r.on(Act::SolitaireSpecific, [this](Row, QAction*) {
    core_.randomSeed = true;
    specificGameDialog();
    core_.rng.Randomize(timeOfDay());
    core_.BeginGame();
  });
  r.on(Act::TwoPlayers, [this](Row, QAction*) { core_.TwoPlayers(); });
  r.on(Act::Exit, [this](Row, QAction*) { close(); });

  // Play
  r.on(Act::Back, [this](Row, QAction*) {
    // The mouse-over mark comes off its tile before the core takes the move back.
    dropHover();
    core_.Back();
  });
  r.on(Act::Hint, [this](Row, QAction*) { core_.Hint(); });
  r.on(Act::WinningHint, [this](Row, QAction*) { winningHint(); });
  r.on(Act::BackToWinnable, [this](Row, QAction*) { backToWinnable(); });
  r.on(Act::Pause, [this](Row, QAction*) { core_.PauseClick(); });
  r.on(Act::Shuffle, [this](Row, QAction*) { core_.Shuffle1Click(); });
  r.on(Act::Stop, [this](Row, QAction*) { core_.Stop(); });
  r.on(Act::Restart, [this](Row, QAction*) { core_.Restart(); });
  // runCommand never copies the check for Vertical: VerticalClick flips the option itself, and the
  // check then follows the core's value; with a null source, as from startGame, no check is
  // touched.
  r.on(Act::Vertical, [this](Row, QAction* source) {
    core_.VerticalClick();
    if (source) source->setChecked(core_.options[Opt::Vertical]);
  });
  r.on({Act::PlayerName, Act::HallOfFame}, [this](Row, QAction*) { ShowScores(); });
  r.on(Act::SaveGame, [this](Row, QAction*) { saved_->SaveGameClick(false); });
  r.on(Act::LoadGame, [this](Row, QAction*) { LoadGameClick(); });

  // View
  r.on(Act::FullScreen, [this](Row, QAction*) {
    messageBox(core_.GetMessage("You need to restart Tavoru before changes are applied."), "Tavoru", MsgButtons::Ok,
               MsgIcon::Information);
  });
  r.on({Act::Total, Act::ShowMenu}, [this](Row, QAction*) { applyViewOptions(); });
  r.on(Act::Highlight, [this](Row def, QAction*) {
    // The hovered tile is remembered and cleared first, so that after the mode and pen change only
    // that one tile is redrawn, without its old mark.
    const int t = core_.hoverTile;
    core_.hoverTile = 0;
    core_.settings.highlightMode = def.value;
    view_.painter().highlightPen = HighlightPenColor(def.value);
    if (t) core_.RedrawTile(t);
    applyEnabling();
  });
  r.on(Act::AnimationSpeed, [this](Row def, QAction*) { view_.animations().AniSpeedClick(core_, def.value); });
  r.on(Act::AnimationType, [this](Row def, QAction*) {
    view_.animations().AnimTypeClick(core_, static_cast<AnimationType>(def.value));
  });
  r.on(Act::FallSpeed, [this](Row def, QAction*) {
    // The row's value picks the speed: value 0 gives 0.5, value 2 gives 2.
    static const double speeds[4] = {0.5, 1, 2, 3};
    core_.settings.fallSpeed = speeds[def.value];
  });
  // The colour dialog opens only while a mode is on; the solid background is chosen either way,
  // and a cancelled dialog keeps the old colour.
  r.on(Act::SolidBackground, [this](Row, QAction*) {
    if (core_.mode != Mode::None) {
      // The setting packs red in the low byte, then green, then blue: 0x00336699 opens the dialog
      // at red 0x99, green 0x66, blue 0x33, and the choice is packed back the same way.
      const int32_t c = core_.settings.solidColor;
      const QColor chosen =
          runModal([&] { return QColorDialog::getColor(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF), this); });
      if (chosen.isValid()) core_.settings.solidColor = chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16);
    }
    resources_.chooseBackground(1);
  });
  r.on(Act::LoadBackground, [this](Row, QAction*) { resources_.loadBackgroundFromDisk(); });
  r.on(Act::LoadTileset, [this](Row, QAction*) { resources_.loadTilesetFromDisk(); });
  r.on({Act::SetMainColor, Act::SetEdgeColor}, [this](Row def, QAction*) {
    // One handler serves both rows: the act picks which border setting the reference edits.
    int32_t& value = def.act == Act::SetMainColor ? core_.settings.borderColor : core_.settings.borderEdgeColor;
    const QColor start(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    const QColor c = runModal([&] { return QColorDialog::getColor(start, this); });
    // Only a confirmed colour rebuilds the tile sheet and repaints; a cancelled dialog changes
    // nothing.
    if (c.isValid()) {
      value = c.red() | (c.green() << 8) | (c.blue() << 16);
      rebuildSheet();
      core_.FullRedraw();
    }
  });
  r.on(Act::SetMainFont, [this](Row, QAction*) { SetMainFontClick(); });
  r.on(Act::Redraw, [this](Row, QAction*) {
    // The selection is cleared unless the game being played keeps its selection through a redraw.
    if (const Game* g = core_.Playing(); !(g && g->traits().keepsSelection)) core_.selA = core_.selB = 0;
    core_.hoverTile = 0;
    core_.FullRedraw();
    refreshSidePanel();
  });
  r.on(Act::About, [this](Row, QAction*) { About1Click(); });
  r.on(Act::SelectLayout, [this](Row, QAction*) { SelectLayout1Click(); });
  r.on({Act::HelpContents, Act::WhatsNew, Act::Problems, Act::ViewTiles}, [this](Row def, QAction*) { CallHelp(def.act); });
  r.on(Act::Music, [this](Row, QAction*) { music_.SetMusicClick(); });
  r.on(Act::Go3D, [this](Row, QAction*) {
    Set3DClick();
    show3DChecks();  // a refused switch takes back the check the click gave
  });
  r.on(Act::Nicest, [this](Row, QAction*) { NicestClick(); });
  r.on(Act::Fastest, [this](Row, QAction*) { FastestClick(); });
  r.on(Act::Background3D, [this](Row, QAction*) { SelectBackground3D(); });
  r.on(Act::CreateLayout, [this](Row, QAction*) { CreateLayout1Click(); });
  r.on(Act::EditLayout, [this](Row, QAction*) { Editlayout1Click(); });
  r.on(Act::ImportLayouts, [this](Row, QAction*) { ImportLayouts1Click(); });
  r.on({Act::EditorSave, Act::EditorSaveAs, Act::EditorTry, Act::EditorExit, Act::MoveLeft, Act::MoveRight,
        Act::MoveTop, Act::MoveBottom},
       [this](Row def, QAction*) { editorCommand(def.act); });

  // Options: each row has flipped its option already; what goes with it.
  r.onOption(Opt::AnimateTiles, [this](Row, QAction* source) {
    // The board goes back on the screen, wiping a flight in progress.
    view_.animations().AnimateTilesClick(core_, view_.painter(), view_.presenter());
    // AnimateTiles is self-toggled, so the item's check is set from the core's option after the
    // click, not the other way round.
    if (source) source->setChecked(core_.options[Opt::AnimateTiles]);
  });
  r.onOption(Opt::AnimatePause, [this](Row, QAction* source) {
    // The paused or welcome board is put back without the words or letters.
    view_.present(view_.painter().boardImage(), view_.animations().AnimatePauseClick(core_, view_.painter()));
    if (source) source->setChecked(core_.options[Opt::AnimatePause]);
  });
  r.onOption(Opt::EnableGL, [this](Row, QAction*) { EnableGLClick(false); });
  r.onOptions({Opt::TexturedTiles, Opt::AntiAlias, Opt::Animations3D, Opt::Lighting, Opt::MarbleBorders,
               Opt::TopTexture, Opt::Emphasize3D, Opt::Progressive, Opt::Benchmark3D, Opt::Contemplation,
               Opt::Highlight3D},
              [this](Row def, QAction*) { board3D_->optionChanged(def.option); });
  r.onOptions({Opt::PlaySounds, Opt::PlayMusic, Opt::RandomMusic, Opt::StartMusic, Opt::EnableMOD},
              [this](Row def, QAction*) { music_.OptionChanged(def.option); });
  r.onOptions({Opt::GradientTiles, Opt::EnableTopEdges, Opt::DeuxEtages, Opt::StretchTileset, Opt::KeepRatio,
               Opt::HighQuality, Opt::ShowRomanized},
              [this](Row, QAction*) {
                // These options change how the tiles are drawn, so the sheet is built again before
                // the full redraw.
                rebuildSheet();
                core_.FullRedraw();
              });
  r.onOptions({Opt::StretchBackground, Opt::CoolBackground}, [this](Row, QAction*) {
    resources_.reloadBackground(false);
    core_.FullRedraw();
  });
  r.onOptions({Opt::Shadows, Opt::Invert}, [this](Row, QAction*) { core_.FullRedraw(); });
  // The small-tile games: Clicks' field, the Slider boxes, Hashira's next column.
  r.onOptions({Opt::Small3D, Opt::ShowNext, Opt::HighlightSlider}, [this](Row, QAction*) {
    core_.FullRedraw();
    // Only a game that has boxes hears about the option; gameBox makes them if they were not made
    // yet, and returns null for a game without.
    if (GameBox* box = gameBox(core_.Playing())) box->optionsChanged();
  });
  // "View All Layouts" is the row without an option of its own.
  r.onOptions({Opt::ShowFave, Opt::Count}, [this](Row, QAction*) { ShowLayouts(); });
  r.onOptions({Opt::Moves, Opt::ShowTime}, [this](Row, QAction*) { core_.WriteScore(); });
  r.onOtherOption([this](Row, QAction*) { applyViewOptions(); });
}

void TTavoru::runCommand(const CommandDef& def, QAction* source) {
  // An animated move is finished first, so the command sees the board at the move's end.
  finishAnimations();
  // These two flip their options themselves, with what goes with it.
  const bool selfToggled = def.option == Opt::AnimateTiles || def.option == Opt::AnimatePause;
  // A checkable item's check becomes its option's value: clicking "Shadows" sets Shadows to the
  // new check before its handler redraws. Rows with the Count option, Vertical and the two
  // self-toggled options are skipped.
  if (def.option != Opt::Count && source && source->isCheckable() && def.act != Act::Vertical && !selfToggled)
    core_.options.set(def.option, source->isChecked());
  // "View All Layouts" has no option of its own: it is the other half of
  // "View Favorites Only".
  if (def.name == "ViewAllLayouts") core_.options.set(Opt::ShowFave, false);
  // Whether the row starts a game is decided before its handler runs.
  const bool startsGame = def.act != Act::OptionChanged && LevelOfCommand(core_.games, def.name);
  commandHandlers().run(def, source);
  if (startsGame || def.act == Act::NewGame) applyEnabling();
  // These rows change what the side panel shows, so it is rebuilt after the handler.
  if (def.act == Act::Total || def.option == Opt::ShowHallFame || def.option == Opt::ShowGirls ||
      def.option == Opt::ShowCurrentTile)
    refreshSidePanel();
  // The solver is checked after every command, since any of them may have changed the position;
  // enabling is refreshed again afterwards, and the ticks are woken because a command may start a
  // movement.
  checkSolverPosition();
  applyEnabling();
  wakeTicks();
}

}  // namespace tavoru
