/*
 * Shows one task's record and handles its button. BindDataToUI joins the table entry (text,
 * target, award) with the stored record (value, status) and runs when the row starts, is enabled,
 * hears of a change to its task or has been claimed. A click reads the record again and acts on
 * its status; a reached task goes through the ad manager, whose answer triggers the claim. Payment
 * depends on TaskData accepting the claim, not on what the row shows.
 */
#include "progression/task_item.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/audio_manager.h"
#include "core/configs.h"
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "progression/color_list.h"
#include "progression/record_row.h"
#include "services/ads_manager.h"
#include "services/local_data.h"
#include "services/task_data.h"
#include "ui/localised_text.h"
#include "ui/number_format.h"
#include "ui/toast_manager.h"

namespace trio {

namespace {

constexpr const char* kTextClaim = "TXT_NO_20001";
constexpr const char* kTextGo = "TXT_NO_20002";
constexpr const char* kTextDone = "TXT_NO_20004";
constexpr const char* kTextClaimed = "TXT_NO_50006";

// Null for id 0, the empty row, and for an id the table lacks. Entries are looked up by decimal
// text, so 100101 becomes "100101".
const TTask* TaskEntry(int id) { return id == 0 ? nullptr : Configs::TTasks.Find(std::to_string(id)); }

std::unique_ptr<engine::Component> MakeTaskItem(engine::Node&, const nlohmann::json& p, std::string& error) {
  TaskItem::Settings s;
  if (!engine::CheckMembers(p, {"id", "colors", "colors2"}, error) ||
      !engine::ReadMember(p, "id", s.id, error))
    return nullptr;
  if (s.id < 0) {
    error = "TaskItem: \"id\" must be a task id, or 0 for an empty row";
    return nullptr;
  }
  // Three colours per list, as ShowButton indexes them by kColorRunning, kColorReached and
  // kColorClaimed.
  if (!ReadColorList(p, "colors", 3, "TaskItem", s.colors, error) ||
      !ReadColorList(p, "colors2", 3, "TaskItem", s.colors2, error))
    return nullptr;
  return std::make_unique<TaskItem>(std::move(s));
}

}  // namespace

TaskItem::TaskItem(Settings settings)
    : m_colors(std::move(settings.colors)), m_colors2(std::move(settings.colors2)), id(settings.id) {}

TaskItem::~TaskItem() {
  *m_alive = false;
  Unsubscribe();
}

void TaskItem::Awake() {
  RecordRow row(*node(), ClassName());
  txt_desc = row.Node("txt_desc", true);
  img_pregress = row.Widget<engine::Image>("img_pregress", true);
  txt_progress = row.Widget<engine::Text>("txt_progress", true);
  txt_awards = row.Widget<engine::Text>("txt_awards", true);
  button = row.Node("button", true);
  btn_txt = row.Node("btn_txt", true);
  if (auto* b = button ? button->GetComponent<engine::Button>() : nullptr)
    b->AddClickHandler([this] { OnClickButton(); });
}

void TaskItem::Start() {
  GlobalEventHandle::OnRefreshTaskHandle.Add(this, &TaskItem::DoRefresh);
  m_subscribed = true;
  BindDataToUI();
}

void TaskItem::OnEnable() { BindDataToUI(); }

void TaskItem::OnDestroy() {
  *m_alive = false;
  Unsubscribe();
}

// Safe to repeat: OnDestroy and the destructor both call it, and a row that never started has
// nothing to remove.
void TaskItem::Unsubscribe() {
  if (!m_subscribed) return;
  m_subscribed = false;
  GlobalEventHandle::OnRefreshTaskHandle.Remove(this, &TaskItem::DoRefresh);
}

void TaskItem::DoRefresh(int changed) {
  // The event carries the id of the changed task, so a change to another task costs this row no
  // redraw.
  if (changed == id) BindDataToUI();
}

void TaskItem::BindDataToUI() {
  const TTask* t = TaskEntry(id);
  // Without a table entry the widgets keep what they showed before.
  if (!t) return;
  const LocalData r = TaskData::GetInstance().Get(id);
  if (txt_awards) txt_awards->SetText(FormatInteger(t->Item));
  ShowTextId(txt_desc, t->Desc);
  // Today's progress stops at the target: 10/10, never 12/10.
  if (txt_progress) txt_progress->SetText(FormatProgress(std::min(r.value, t->Value), t->Value));
  // The fill gets the uncapped value, unlike the text above: at 12 of 10 the text is given 10 and
  // ProgressFill is given 12.
  if (img_pregress) img_pregress->SetFillAmount(ProgressFill(r.value, t->Value));
  ShowButton(r.status);
}

void TaskItem::ShowButton(int status) {
  size_t look = 0;
  const char* text = nullptr;
  switch (status) {
    case LocalData::kClaimed:
      look = kColorClaimed;
      text = kTextDone;
      break;
    case LocalData::kReached:
      look = kColorReached;
      text = kTextClaim;
      break;
    case LocalData::kRunning:
      look = kColorRunning;
      text = kTextGo;
      break;
    default:
      // An unknown status leaves the button's colour and label as they were.
      return;
  }
  // The list is picked at each draw from the skin in use then, so a row takes on a new skin's
  // colours at its next redraw.
  const std::vector<engine::Color>& colors =
      ColorsForSkin(GM::GetInstance().GetLocalSkinID(), m_colors, m_colors2);
  if (auto* image = button ? button->GetComponent<engine::Image>() : nullptr) image->SetColor(colors[look]);
  ShowFittedTextId(btn_txt, text);
}

bool TaskItem::Claim(int id) {
  const TTask* t = TaskEntry(id);
  // The entry is checked before Finish, so a task with no known award is not marked as finished.
  // Diamonds are added only after Finish returns true; a refused claim pays nothing.
  if (!t || !TaskData::GetInstance().Finish(id)) return false;
  GM::GetInstance().AddDiamond(t->Item, true);
  return true;
}

void TaskItem::OnClickButton() {
  if (!TaskEntry(id)) return;
  // Reads the status at the moment of the click, which may be newer than the label on the button.
  switch (TaskData::GetInstance().Get(id).status) {
    case LocalData::kClaimed:
      ToastManager::Show(kTextClaimed, true);
      break;
    case LocalData::kReached: {
      PlaySoundEffect("sound_eff_task");
      // `task` is a copy of the id, so the claim needs nothing from the row; `alive` guards the
      // redraw that does.
      auto finish = [this, alive = m_alive, task = id] {
        // A refused claim ends like a click on a running task, with the same event.
        if (!Claim(task)) {
          GlobalEventHandle::EmitDoClickBottom();
          return;
        }
        if (*alive) BindDataToUI();
      };
      AdsManager::GetInstance().Play(AdType::GetTask, finish, nullptr, kClaimAwardValue, nullptr);
      break;
    }
    case LocalData::kRunning:
      // The way to reach the target is to play: the main page with the games.
      GlobalEventHandle::EmitDoClickBottom();
      break;
    default:
      break;
  }
}

void RegisterTaskItemComponent() { engine::ComponentRegistry::Register("TaskItem", MakeTaskItem); }

}  // namespace trio
