// The achievement and task pages in the real main scene: records put in the store before the
// start, the page opened from its bottom button as a player opens it, and what its rows show.
#pragma once

#include <string>
#include <string_view>

#include "core/configs.h"
#include "core/gm.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "services/local_data.h"
#include "shell/main_scene_world.h"
#include "ui/toast.h"
#include "ui/toast_manager.h"

namespace trio::testing_support {

class RecordPageWorld : public MainSceneWorld {
 protected:
  // A rest after opening long enough for every row to have slid in.
  static constexpr float kEntranceSeconds = 0.6f;

  void PutAchive(int type, int value, int key, int status) {
    Store().SetString("LocalData_Achive_" + std::to_string(type),
                      LocalData{type, value, key, status}.ToString());
  }
  void PutTask(int id, int value, int status) {
    Store().SetString("LocalData_Task_" + std::to_string(id),
                      LocalData{LocalData::kTaskType, value, id, status}.ToString());
  }
  std::string StoredRecord(const std::string& key) { return Store().GetString(key, "nil"); }

  // Starts the scene (unless running) and taps the bottom button `button` ("m_btn_achiev").
  engine::Node* OpenFromButton(const char* button, const char* page) {
    if (!MainScene::instance()) Start();
    Tap(Scene().node()->FindDeep(button));
    Wait(kEntranceSeconds);
    return Scene().Page(page);
  }

  static std::string TextOf(engine::Node* node) {
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text>";
  }
  static engine::Color ColorOf(engine::Node* node) {
    auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
    return image ? image->color() : engine::Color{};
  }
  // The newest toast's text, empty when none shows.
  static std::string NewestToast() {
    ToastManager* toasts = ToastManager::GetInstance();
    if (!toasts || toasts->ToastList().empty()) return {};
    const Toast* newest = toasts->ToastList().front();
    return newest->text ? newest->text->text() : std::string();
  }
  static std::string Text(std::string_view id) { return Language::GetText(id); }
};

}  // namespace trio::testing_support
