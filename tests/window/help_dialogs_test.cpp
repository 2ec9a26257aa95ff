// The help viewer and the about box in the real window: each command opens
// the page it belongs to, and every caption of both dialogs comes from the
// language chosen, also after the language is changed while running.
#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include "engine/help_pages.h"
#include "persist/language.h"
#include "window/window_fixture.h"

namespace tavoru::testing {
namespace {

struct Opened {
  QString title;
  int page = -1;
  std::map<QString, QString> captions;  // component name -> text shown
};

class HelpDialogsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    onModal = [this](QWidget* w) {
      Opened o;
      o.title = w->windowTitle();
      if (auto* tabs = w->findChild<QTabWidget*>("HelpControl")) {
        o.page = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) o.captions[tabs->widget(i)->objectName()] = tabs->tabText(i);
      }
      for (auto* b : w->findChildren<QAbstractButton*>()) o.captions[b->objectName()] = b->text();
      for (auto* l : w->findChildren<QLabel*>())
        if (!l->objectName().isEmpty()) o.captions[l->objectName()] = l->text();
      opened.push_back(o);
    };
  }
  Opened Open(const std::function<void()>& how) {
    opened.clear();
    how();
    EXPECT_TRUE(Until([this] { return !opened.empty(); })) << "no dialog opened";
    return opened.empty() ? Opened{} : opened.front();
  }
  // Every "<dialog>.<component>.Caption" of the language file is what the
  // dialog shows.
  void ExpectCaptions(const Opened& o, const std::string& dialog, const std::string& language) {
    const LanguageFile lang = ReadLanguageFile((dir / "Languages" / (language + ".txt")).string());
    int checked = 0;
    for (const auto& [path, text] : lang.translations) {
      std::string window, component, property;
      if (!SplitPropertyPath(path, window, component, property) || window != dialog || property != "Caption") continue;
      const auto it = o.captions.find(QString::fromStdString(component));
      if (it == o.captions.end()) continue;  // a component this dialog does not have
      EXPECT_EQ(it->second.toStdString(), text) << language << " " << path;
      ++checked;
    }
    EXPECT_GE(checked, dialog == "HelpForm" ? 10 : 6) << language << " " << dialog;
  }
  std::vector<Opened> opened;
};

TEST_F(HelpDialogsTest, EachCommandOpensItsPageAndCaptionsFollowTheLanguage) {
  Start();
  ASSERT_TRUE(window->startupFinished());

  // The menu commands and the toolbar's Help button.
  const std::pair<std::function<void()>, const char*> senders[] = {
      {[this] { Trigger("Contents1"); }, "Help"},
      {[this] { Trigger("WhatsNew1"); }, "Whatsnew"},
      {[this] { Trigger("Problems"); }, "TabSheet1"},
      {[this] { Trigger("ViewTiles1"); }, "SeeTiles"},
      {[this] { window->findChild<QToolButton*>("HelpButton")->click(); }, "Help"},
  };
  for (const auto& [how, page] : senders) {
    const Opened o = Open(how);
    ASSERT_GE(o.page, 0) << page;
    EXPECT_EQ(kHelpPages[o.page].name, page);
  }

  struct Language {
    int item;  // in the Language menu
    const char* file;
    const char* helpTitle;
    const char* aboutTitle;
  };
  const Language languages[] = {
      {0, "english", "Tavoru Help", "About Tavoru "},
      {1, "french", "Aide de Tavoru", "\u00C0 propos de Tavoru "},
      {2, "german", "Tavoru-Hilfe", "\u00DCber Tavoru "},
      {0, "english", "Tavoru Help", "About Tavoru "},
  };
  for (const Language& l : languages) {
    SCOPED_TRACE(l.file);
    auto* item = window->findChild<QAction*>("LanguageItem" + QString::number(l.item));
    ASSERT_NE(item, nullptr);
    item->trigger();
    const Opened help = Open([this] { Trigger("Contents1"); });
    EXPECT_EQ(help.title.toStdString(), l.helpTitle);
    ExpectCaptions(help, "HelpForm", l.file);
    const Opened about = Open([this] { Trigger("About1"); });
    EXPECT_EQ(about.title.toStdString(), l.aboutTitle);
    ExpectCaptions(about, "AboutBox", l.file);
  }
}

}  // namespace
}  // namespace tavoru::testing
