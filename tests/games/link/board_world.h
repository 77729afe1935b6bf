// A running headless world with the colour-link board screen made in a game container, the
// shipped checkpoints, a dialog stack and the sounds layer; the board is opened through the
// game's module as the game list opens it. Cells are reached by their fixed pieces' centres.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/gm.h"
#include "games/common/game_module.h"
#include "games/link/g00301.h"
#include "games/link/g00302.h"
#include "games/link/g00304.h"
#include "games/link/link_cells.h"
#include "games/link/link_maps.h"
#include "games/link/link_module.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "support/headless_world.h"

namespace trio::testing {

class BoardWorld : public testing_support::HeadlessWorld {
 protected:
  BoardWorld() {
    GM::GetInstance().Init();
    GameModules::Clear();
    RegisterLinkModule();
    LoadScene("Game", [](std::string&) {
      auto root = std::make_unique<engine::Node>("Game");
      root->SetSize({640, 1136});
      testing_support::layers::Sounds(*root);
      testing_support::layers::Stretched(*root, "content");
      testing_support::layers::Dialogs(*root);
      return root;
    });
  }
  ~BoardWorld() override { GameModules::Clear(); }

  // The screen made as the game list makes it, showing checkpoint `id`.
  G00301& Open(int id) {
    std::string error;
    engine::Node* made = engine::Templates::Instantiate("Prefabs/G00301", Find("content"), error);
    EXPECT_NE(made, nullptr) << error;
    made->StretchToParent();
    screen_ = made->GetComponent<G00301>();
    GameModules::Find(3)->ScreenMade(id);
    Frame();
    return *screen_;
  }
  G00301& Screen() { return *screen_; }
  M00301& Model() { return screen_->model(); }

  engine::Vec2 CellWorld(int index) {
    return screen_->gameBox->LocalToWorldPoint(LinkCellPosition(Model(), index));
  }
  // Presses on the first cell, holds the finger on every further cell for a frame, lets go on
  // the last.
  void DrawThrough(const std::vector<int>& cells) {
    TouchDown(CellWorld(cells.front()));
    for (size_t i = 1; i < cells.size(); ++i) TouchMove(CellWorld(cells[i]));
    TouchUp(CellWorld(cells.back()));
  }
  void HoldThrough(const std::vector<int>& cells) {
    TouchDown(CellWorld(cells.front()));
    for (size_t i = 1; i < cells.size(); ++i) TouchMove(CellWorld(cells[i]));
  }

  // Every colour's solution from its map text alone: from the end point next to the colour's
  // first path cell, along the orders, to the other end point.
  static std::vector<std::vector<int>> Solution(const TG00301& config) {
    const std::vector<LinkMapCell> cells = *ParseLinkMaps(config.Maps);
    std::vector<std::vector<int>> paths(static_cast<size_t>(config.Target));
    for (int color = 1; color <= config.Target; ++color) {
      std::vector<int> ends, body;
      for (int k = 0; k < static_cast<int>(cells.size()); ++k) {
        if (cells[static_cast<size_t>(k)].color != color) continue;
        (cells[static_cast<size_t>(k)].order == 0 ? ends : body).push_back(k);
      }
      std::sort(body.begin(), body.end(), [&](int a, int b) {
        return cells[static_cast<size_t>(a)].order < cells[static_cast<size_t>(b)].order;
      });
      auto near = [&](int a, int b) {
        const int ra = a / config.Col, ca = a % config.Col, rb = b / config.Col, cb = b % config.Col;
        return std::abs(ra - rb) + std::abs(ca - cb) == 1;
      };
      if (!body.empty() && !near(ends[0], body.front())) std::swap(ends[0], ends[1]);
      std::vector<int>& path = paths[static_cast<size_t>(color - 1)];
      path.push_back(ends[0]);
      path.insert(path.end(), body.begin(), body.end());
      path.push_back(ends[1]);
    }
    return paths;
  }

  std::vector<int> Tints() const {
    std::vector<int> tints;
    for (const G00304* b : screen_->m_boards) tints.push_back(b->color);
    return tints;
  }
  int Stars() const {
    return static_cast<int>(
        std::count_if(screen_->m_maps.begin(), screen_->m_maps.end(),
                      [](const G00302* p) { return p->img_star && p->img_star->activeSelf(); }));
  }

  G00301* screen_ = nullptr;
};

}  // namespace trio::testing
