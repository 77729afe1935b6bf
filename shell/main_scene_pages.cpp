// The main scene's page switch by name, the start of a game from a card or a page, and the
// settings dialog.
#include <memory>
#include <string>

#include "core/audio_manager.h"
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "core/stored_keys.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "platform/world.h"
#include "ui/dialog_manager.h"
#include "shell/game_list.h"
#include "shell/main_scene.h"
#include "shell/page_view.h"

namespace trio {

namespace {

constexpr const char* kMainPageName = "main";


// The game of each card of the page view: page 0 = game 2, 1 = game 1, 2 = game 3, 3 = none.
int GameOfPage(int pageIdx) {
  switch (pageIdx) {
    case 0:
      return 2;
    case 1:
      return 1;
    case 2:
      return 3;
    default:
      return 0;
  }
}

std::string PageName(const std::string& type) { return type == "shop02" ? "shop" : type; }

}  // namespace

std::string MainScene::PageTemplate(const std::string& name) {
  const std::string page = PageName(name);
  if (page == kMainPageName) return "gamelist";
  for (const char* known : {"shop", "achive", "task", "skin", "activity", "setting", "G00103", "G003"})
    if (page == known) return page;
  return {};
}

engine::Node* MainScene::Page(const std::string& name) const {
  auto it = nodes.find(PageName(name));
  return it == nodes.end() ? nullptr : it->second;
}

void MainScene::onClickBottom(const std::string& type) {
  const std::string name = PageName(type);
  if (gameContral) gameContral->StopGuideAni();
  if (name == curBtnType) {
    // The main page chosen again while it shows: the game list goes back to its home state.
    engine::Node* mainPage = Page(kMainPageName);
    if (name == kMainPageName && mainPage && mainPage->activeSelf()) {
      GlobalEventHandle::EmitDoGoHome();
      DoPageInAni();
    }
    return;
  }
  auto it = nodes.find(name);
  if (it == nodes.end()) {
    engine::DevLog::Write("MainScene: there is no page \"" + type + "\"");
    return;
  }
  engine::Node* page = it->second;
  if (!page) {
    // Made on first use; a page whose template is not there leaves every page as it was.
    std::string error;
    page = panel_cotent ? engine::Templates::Instantiate("Prefabs/" + PageTemplate(name), panel_cotent, error)
                        : nullptr;
    if (!page) {
      engine::DevLog::Write("MainScene: page \"" + name +
                            "\" cannot be shown: " + (error.empty() ? "no page layer" : error));
      return;
    }
    page->SetName(name);
    it->second = page;
    // A page that takes itself away (the lesson does) must not be shown again from here.
    page->OnDestroyed([self = std::weak_ptr<MainScene*>(m_self), page, name] {
      auto scene = self.lock();
      if (!scene || !*scene) return;
      auto entry = (*scene)->nodes.find(name);
      if (entry != (*scene)->nodes.end() && entry->second == page) entry->second = nullptr;
    });
  }
  curBtnType = name;
  for (auto& [pageName, other] : nodes)
    if (other && other != page) other->SetActive(false);
  page->SetActive(true);
  if (name != kMainPageName)
    DoPageOutAni();
  else if (GM::GetInstance().GameId() == 0)
    DoPageInAni();
  PlaySoundEffect("sound_eff_button");
}

void MainScene::OnDoClickBottomButton() { onClickBottom(kMainPageName); }

void MainScene::OnClickPageButton(const std::string& name, int value) {
  if (name == "Game01") {
    curBtnType = kMainPageName;
    OnClickStartGame(1);
  } else if (name == "Game03") {
    curBtnType = kMainPageName;
    OnClickStartGame(value);
  } else {
    onClickBottom(name);
  }
}

void MainScene::OnClickStartGame(int id) {
  if (gameContral) gameContral->StopGuideAni();
  const int gameId = GameOfPage(gameview ? gameview->PageIdx() : -1);
  if (gameId == 0) return;
  if (gameId == 3 && id == 0) {
    GlobalEventHandle::EmitClickPageButtonHandle("G003", 0);
    return;
  }
  StoredValueReport report;
  if (gameId == 1 && ReadIntInRange(*engine::World::Get().store, StoredKeys::GuideGame01, {0, 1}, report) == 0) {
    GlobalEventHandle::EmitClickPageButtonHandle("G00103", 0);
    return;
  }
  if (!GameList::HasGameScreen(gameId) || !gameContral) {
    engine::DevLog::Write("MainScene: game " + std::to_string(gameId) + " has no play screen in this build");
    return;
  }
  // A game started from a page (the lesson, the level select) must not stay under that page.
  curBtnType = kMainPageName;
  for (auto& [pageName, page] : nodes)
    if (page && page != gameContral->node()) page->SetActive(false);
  if (content) content->SetActive(true);
  gameContral->node()->SetActive(true);
  gameContral->LoadGame(gameId, id, true);
  DoPageOutAni();
  PlaySoundEffect("sound_eff_button");
}

void MainScene::OnClickSetting() {
  DialogManager* dialogs = DialogManager::GetInstance();
  std::string error;
  std::unique_ptr<engine::Node> dialog = engine::Templates::Create("Prefabs/setting", error);
  if (!dialog || !dialogs) {
    engine::DevLog::Write("MainScene: the settings cannot be shown: " +
                          (error.empty() ? "no dialog stack" : error));
    return;
  }
  dialogs->show(std::move(dialog), false);
}

}  // namespace trio
