/*
 * Builds an achievement row from its template settings and ties it to the record AchiveData holds
 * for its type. Awake finds the widgets, and each OnEnable then reads the record, looks up its
 * stage in the configs and fills the widgets. A click reads the record afresh, claims the stage
 * through AchiveData, pays the diamonds and binds again, so the row keeps no copy of the record
 * between calls.
 */
#include "progression/achive_item.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/audio_manager.h"
#include "core/configs.h"
#include "core/gm.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "progression/color_list.h"
#include "progression/record_row.h"
#include "services/achive_data.h"
#include "services/local_data.h"
#include "ui/confirm.h"
#include "ui/localised_text.h"
#include "ui/number_format.h"
#include "ui/toast_manager.h"
#include "ui/utils.h"

namespace trio {

namespace {

constexpr const char* kTextClaim = "TXT_NO_20001";
constexpr const char* kTextDone = "TXT_NO_20004";
constexpr const char* kTextNotYet = "TXT_NO_50016";
constexpr const char* kTextAllDone = "TXT_NO_50017";
constexpr const char* kTextDouble = "TXT_NO_50015";
// A stage's id is its type times 100 plus its number in the chain.
constexpr int kStagesPerType = 100;

// The table is keyed by the id as decimal text, so 203 is looked up as "203". Callers take null to
// mean that there is no such stage.
const TAchive* Stage(int id) { return Configs::TAchives.Find(std::to_string(id)); }

std::unique_ptr<engine::Component> MakeAchiveItem(engine::Node&, const nlohmann::json& p,
                                                  std::string& error) {
  AchiveItem::Settings s;
  if (!engine::CheckMembers(p, {"achiveType", "sprites", "btnColors", "btnColors2"}, error) ||
      !engine::ReadMember(p, "achiveType", s.type, error))
    return nullptr;
  // An absent "achiveType" leaves the default 0, which fails here, so this test also makes the
  // member required.
  if (s.type < 1 || s.type > 6) {
    error = "AchiveItem needs \"achiveType\", an achievement type from 1 to 6";
    return nullptr;
  }
  // At least one picture is required because BindDataToUI picks one by clamping to the list's
  // size.
  if (!p.contains("sprites") || !p["sprites"].is_array() || p["sprites"].empty()) {
    error = "AchiveItem needs \"sprites\", the pictures of the stages";
    return nullptr;
  }
  for (const nlohmann::json& sprite : p["sprites"]) {
    if (!sprite.is_string() || sprite.get<std::string>().empty()) {
      error = "\"sprites\": every entry must be a picture path";
      return nullptr;
    }
    s.sprites.push_back(sprite.get<std::string>());
  }
  // Three colours, one for each kColor entry that ShowButton uses as an index.
  if (!ReadColorList(p, "btnColors", 3, "AchiveItem", s.colors, error) ||
      !ReadColorList(p, "btnColors2", 3, "AchiveItem", s.colors2, error))
    return nullptr;
  return std::make_unique<AchiveItem>(std::move(s));
}

}  // namespace

AchiveItem::AchiveItem(Settings settings)
    : type(settings.type),
      sprites(std::move(settings.sprites)),
      m_btnColors(std::move(settings.colors)),
      m_btnColors2(std::move(settings.colors2)) {}

// Keeps plain pointers to widgets the row's nodes own, so they hold only as long as those nodes
// and components do. It has to run before BindDataToUI, which draws through these pointers.
void AchiveItem::Awake() {
  RecordRow row(*node(), ClassName());
  img_icon = row.Widget<engine::Image>("img_icon", true);
  txt_title = row.Node("txt_title", true);
  txt_desc = row.Node("txt_desc", true);
  img_progress = row.Widget<engine::Image>("img_progress", true);
  txt_src = row.Widget<engine::Text>("txt_src", true);
  txt_dst = row.Widget<engine::Text>("txt_dst", false);
  txt_finish = row.Widget<engine::Text>("txt_finish", false);
  txt_awards = row.Widget<engine::Text>("txt_awards", true);
  btn_get = row.Node("btn_get", true);
  m_btn_txt = row.Node("m_btn_txt", true);
  if (auto* button = btn_get ? btn_get->GetComponent<engine::Button>() : nullptr)
    button->AddClickHandler([this] { OnClickButton(); });
  else
    engine::DevLog::Write("AchiveItem: no button \"btn_get\" in row " + std::to_string(type));
}

void AchiveItem::OnEnable() { BindDataToUI(); }

// Without a record or a matching stage it returns before touching a widget, and the row goes on
// showing what it had.
void AchiveItem::BindDataToUI() {
  const LocalData r = AchiveData::GetInstance().Get(type);
  const TAchive* s = r.IsMissing() ? nullptr : Stage(r.key);
  if (!s) return;
  if (img_progress) img_progress->SetFillAmount(ProgressFill(r.value, s->Value));
  ShowFittedTextId(txt_title, s->Title);
  ShowTextId(txt_desc, s->Desc);
  // The real value, even past the target: 120/100 tells how far the player has gone.
  if (txt_src) txt_src->SetText(FormatProgress(r.value, s->Value));
  if (txt_awards) txt_awards->SetText(FormatInteger(s->Item));
  if (img_icon && !sprites.empty()) {
    // The stage's number in its chain picks the picture, counted from 1. With 5 sprites, ID 203
    // gives 3 and so index 2, while ID 207 gives 7, clamped to 5, the last picture. The test for
    // an empty list above matters here, since clamp needs an upper bound no lower than 1.
    const int n = std::clamp(s->ID % kStagesPerType, 1, static_cast<int>(sprites.size()));
    img_icon->SetPicture(sprites[static_cast<size_t>(n - 1)]);
  }
  ShowButton(r.status);
}

// Chooses colour and label together from the record's status. Running and reached share the claim
// label and differ only in colour.
void AchiveItem::ShowButton(int status) {
  size_t look = 0;
  const char* text = nullptr;
  switch (status) {
    case LocalData::kRunning:
      look = kColorRunning;
      text = kTextClaim;
      break;
    case LocalData::kReached:
      look = kColorReached;
      text = kTextClaim;
      break;
    case LocalData::kClaimed:
      look = kColorFinished;
      text = kTextDone;
      break;
    default:
      // An unknown status leaves the button's colour and label as they were.
      return;
  }
  // The skin is asked for on each call, so a changed skin shows the next time the row is bound.
  const std::vector<engine::Color>& colors =
      ColorsForSkin(GM::GetInstance().GetLocalSkinID(), m_btnColors, m_btnColors2);
  if (auto* image = btn_get ? btn_get->GetComponent<engine::Image>() : nullptr) image->SetColor(colors[look]);
  ShowFittedTextId(m_btn_txt, text);
}

void AchiveItem::OnClickButton() {
  AchiveData& data = AchiveData::GetInstance();
  // A copy taken before the claim, so r.key still names the stage being claimed after Finish has
  // run.
  const LocalData r = data.Get(type);
  if (r.status == LocalData::kRunning) {
    ToastManager::Show(kTextNotYet, true);
    return;
  }
  if (r.status == LocalData::kClaimed) {
    ToastManager::Show(kTextAllDone, true);
    return;
  }
  // The stage being claimed pays, not the one the claim moves on to.
  const TAchive* stage = Stage(r.key);
  if (!stage) return;
  const int item = stage->Item;
  // The claim comes before the payment: if Finish refuses, no diamonds are added and no video is
  // offered.
  if (!data.Finish(type)) return;
  GM::GetInstance().AddDiamond(item, true);
  Utils::ShowVideoConfirm(item, kTextDouble, Confirm::ConfirmType::VEDIO2);
  // Reads the record again, because `r` and `stage` describe the state before the claim.
  BindDataToUI();
  PlaySoundEffect("sound_eff_achive");
}

void RegisterAchiveItemComponent() { engine::ComponentRegistry::Register("AchiveItem", MakeAchiveItem); }

}  // namespace trio
