// Menu, toolbar and welcome-panel commands: each flips its option when it
// has one, then hands the work to the core or the part that does it.
#include <QAction>
#include <QColorDialog>
#include <QFileDialog>
#include <QToolButton>

#include "app/board_3d.h"
#include "app/board_widget.h"
#include "app/hashira_view.h"
#include "app/main_window.h"
#include "app/panels.h"
#include "app/random_window.h"
#include "graphics/background.h"

namespace tavoru {

namespace {

bool IsTileOption(Opt o) {
  return o == Opt::GradientTiles || o == Opt::EnableTopEdges || o == Opt::DeuxEtages || o == Opt::StretchTileset ||
         o == Opt::KeepRatio || o == Opt::HighQuality || o == Opt::ShowRomanized;
}
bool Is3DOption(Opt o) {
  return o == Opt::TexturedTiles || o == Opt::AntiAlias || o == Opt::Animations3D || o == Opt::Lighting ||
         o == Opt::MarbleBorders || o == Opt::TopTexture || o == Opt::Emphasize3D || o == Opt::Progressive ||
         o == Opt::Benchmark3D || o == Opt::Contemplation || o == Opt::Highlight3D;
}
}  // namespace

void TTavoru::specificGameDialog() {
  TRandomWindow dialog(core_, this);
  execModal(dialog);
}

void TTavoru::startGame(Act act) {
  switch (act) {
    case Act::NewGame:
      core_.NewGame();
      break;
    case Act::SolitaireRandom:
      core_.RandomSolitaireGame1Click();
      break;
    case Act::SolitaireSpecific:
      core_.randomSeed = true;
      specificGameDialog();
      core_.rng.Randomize(timeOfDay());
      core_.BeginGame();
      break;
    case Act::TwoPlayers:
      core_.TwoPlayers();
      break;
    default:
      // A level of a game: its level table names the command row.
      for (const CommandDef& def : CommandTable())
        if (def.act == act)
          if (const GameLevel* level = LevelOfCommand(core_.games, def.name); level && gameStarter_)
            gameStarter_(level->boardCode);
      break;
  }
  applyEnabling();
}

void TTavoru::runCommand(const CommandDef& def, QAction* source) {
  finishAnimations();
  // These two flip their options themselves, with what goes with it.
  const bool selfToggled = def.option == Opt::AnimateTiles || def.option == Opt::AnimatePause;
  if (def.option != Opt::Count && source && source->isCheckable() && def.act != Act::Vertical && !selfToggled)
    core_.options.set(def.option, source->isChecked());
  // "View All Layouts" has no option of its own: it is the other half of
  // "View Favorites Only".
  if (def.name == "ViewAllLayouts") core_.options.set(Opt::ShowFave, false);
  switch (def.act) {
    case Act::NewGame:
    case Act::SolitaireRandom:
    case Act::SolitaireSpecific:
    case Act::TwoPlayers:
    case Act::RiversEasy:
    case Act::RiversHard:
    case Act::MemoryEasy:
    case Act::MemoryHard:
    case Act::ClicksEasy:
    case Act::ClicksNormal:
    case Act::ClicksHard:
    case Act::SliderEasy:
    case Act::SliderHard:
    case Act::Hashira:
      startGame(def.act);
      break;
    case Act::Exit:
      close();
      break;
    case Act::Back:
      dropHover();
      core_.Back();
      break;
    case Act::Hint:
      core_.Hint();
      break;
    case Act::WinningHint:
      winningHint();
      break;
    case Act::BackToWinnable:
      backToWinnable();
      break;
    case Act::Pause:
      core_.PauseClick();
      break;
    case Act::Shuffle:
      core_.Shuffle1Click();
      break;
    case Act::Stop:
      core_.Stop();
      break;
    case Act::Restart:
      core_.Restart();
      break;
    case Act::Vertical:
      core_.VerticalClick();
      if (source) source->setChecked(core_.options[Opt::Vertical]);
      break;
    case Act::FullScreen:
      messageBox(core_.GetMessage("You need to restart Tavoru before changes are applied."), "Tavoru", MsgButtons::Ok,
                 MsgIcon::Information);
      break;
    case Act::Total:
    case Act::ShowMenu:
      applyViewOptions();
      break;
    case Act::Highlight: {
      const int t = core_.hoverTile;
      core_.hoverTile = 0;
      core_.settings.highlightMode = def.value;
      view_.painter().highlightPen = HighlightPenColor(def.value);
      if (t) core_.RedrawTile(t);
      applyEnabling();
      break;
    }
    case Act::AnimationSpeed:
      view_.animations().AniSpeedClick(core_, def.value);
      break;
    case Act::AnimationType:
      view_.animations().AnimTypeClick(core_, static_cast<AnimationType>(def.value));
      break;
    case Act::FallSpeed: {
      static const double speeds[4] = {0.5, 1, 2, 3};
      core_.settings.fallSpeed = speeds[def.value];
      break;
    }
    case Act::SolidBackground:
      if (core_.mode != Mode::None) {
        const int32_t c = core_.settings.solidColor;
        const QColor chosen = runModal([&] { return QColorDialog::getColor(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF), this); });
        if (chosen.isValid()) core_.settings.solidColor = chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16);
      }
      chooseBackground(1);
      break;
    case Act::LoadBackground:
      loadBackgroundFromDisk();
      break;
    case Act::LoadTileset:
      loadTilesetFromDisk();
      break;
    case Act::SetMainColor:
    case Act::SetEdgeColor: {
      int32_t& value = def.act == Act::SetMainColor ? core_.settings.borderColor : core_.settings.borderEdgeColor;
      const QColor start(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
      const QColor c = runModal([&] { return QColorDialog::getColor(start, this); });
      if (c.isValid()) {
        value = c.red() | (c.green() << 8) | (c.blue() << 16);
        rebuildSheet();
        core_.FullRedraw();
      }
      break;
    }
    case Act::SetMainFont:
      SetMainFontClick();
      break;
    case Act::PlayerName:
    case Act::HallOfFame:
      ShowScores();
      break;
    case Act::SaveGame:
      saved_->SaveGameClick(false);
      break;
    case Act::LoadGame:
      LoadGameClick();
      break;
    case Act::Redraw:
      if (core_.mode != Mode::Memory) core_.selA = core_.selB = 0;
      core_.hoverTile = 0;
      core_.FullRedraw();
      refreshSidePanel();
      break;
    case Act::About:
      About1Click();
      break;
    case Act::SelectLayout:
      SelectLayout1Click();
      break;
    case Act::HelpContents:
    case Act::WhatsNew:
    case Act::Problems:
    case Act::ViewTiles:
      CallHelp(def.act);
      break;
    case Act::Music:
      music_.SetMusicClick();
      break;
    case Act::Go3D:
      Set3DClick();
      show3DChecks();  // a refused switch takes back the check the click gave
      break;
    case Act::Nicest:
      NicestClick();
      break;
    case Act::Fastest:
      FastestClick();
      break;
    case Act::Background3D:
      SelectBackground3D();
      break;
    case Act::CreateLayout:
      CreateLayout1Click();
      break;
    case Act::EditLayout:
      Editlayout1Click();
      break;
    case Act::ImportLayouts:
      ImportLayouts1Click();
      break;
    case Act::EditorSave:
    case Act::EditorSaveAs:
    case Act::EditorTry:
    case Act::EditorExit:
    case Act::MoveLeft:
    case Act::MoveRight:
    case Act::MoveTop:
    case Act::MoveBottom:
      editorCommand(def.act);
      break;
    case Act::OptionChanged:
      if (def.option == Opt::AnimateTiles) {
        // The board goes back on the screen, wiping a flight in progress.
        view_.animations().AnimateTilesClick(core_, view_.painter(), view_.presenter());
        if (source) source->setChecked(core_.options[Opt::AnimateTiles]);
      } else if (def.option == Opt::AnimatePause) {
        // The paused or welcome board is put back without the words or letters.
        view_.present(view_.painter().boardImage(), view_.animations().AnimatePauseClick(core_, view_.painter()));
        if (source) source->setChecked(core_.options[Opt::AnimatePause]);
      } else if (def.option == Opt::EnableGL) {
        EnableGLClick(false);
      } else if (Is3DOption(def.option)) {
        board3D_->optionChanged(def.option);
      } else if (def.option == Opt::PlaySounds || def.option == Opt::PlayMusic || def.option == Opt::RandomMusic ||
          def.option == Opt::StartMusic || def.option == Opt::EnableMOD) {
        music_.OptionChanged(def.option);
      } else if (IsTileOption(def.option)) {
        rebuildSheet();
        core_.FullRedraw();
      } else if (def.option == Opt::StretchBackground || def.option == Opt::CoolBackground) {
        reloadBackground(false);
        core_.FullRedraw();
      } else if (def.option == Opt::Shadows || def.option == Opt::Invert) {
        core_.FullRedraw();
      } else if (def.option == Opt::Small3D || def.option == Opt::ShowNext || def.option == Opt::HighlightSlider) {
        // The small-tile games: Clicks' field, the Slider boxes, Hashira's next column.
        core_.FullRedraw();
        if (core_.mode == Mode::Hashira) hashiraView_->drawNext();
      } else if (def.option == Opt::ShowFave || def.name == "ViewAllLayouts") {
        ShowLayouts();
      } else if (def.option == Opt::Moves || def.option == Opt::ShowTime) {
        core_.WriteScore();
      } else {
        applyViewOptions();
      }
      break;
    default:
      break;
  }
  if (def.act == Act::Total || def.option == Opt::ShowHallFame || def.option == Opt::ShowGirls ||
      def.option == Opt::ShowCurrentTile)
    refreshSidePanel();
  checkSolverPosition();
  applyEnabling();
  wakeTicks();
}

}  // namespace tavoru
