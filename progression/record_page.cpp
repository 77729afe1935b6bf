/*
 * Runs a page of rows with a free-video button. ReadPaths checks the template's JSON and fills the
 * Paths a page is built from. Awake finds the widgets and notes each row's resting height, which
 * has to happen before OnEnable plays the first entrance, since that moves the rows. The video
 * button is subscribed in Awake and let go in OnDestroy or the destructor.
 */
#include "progression/record_page.h"

#include <nlohmann/json.hpp>

#include "core/global_event_handle.h"
#include "core/language.h"
#include "platform/scene/node.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/text.h"
#include "progression/record_row.h"
#include "services/ads_manager.h"
#include "ui/number_format.h"
#include "ui/template_paths.h"
#include "ui/utils.h"
#include "ui/video_tip.h"

namespace trio {

namespace {


}  // namespace

bool RecordPage::ReadPaths(const nlohmann::json& p, std::string_view owner, Paths& paths,
                           std::string& error) {
  // The `trio::` prefix reaches the free function; the bare name would find this member instead.
  // "items" is listed apart because it is an array, read by the loop below.
  if (!trio::ReadPaths(p,
                       {{"video", &paths.video},
                        {"timer", &paths.timer},
                        {"return", &paths.back},
                        {"award", &paths.award}},
                       error, {"items"}))
    return false;
  if (paths.video.empty() || paths.timer.empty() || paths.back.empty()) {
    error = std::string(owner) + " needs the paths \"video\", \"timer\" and \"return\"";
    return false;
  }
  if (!p.contains("items") || !p["items"].is_array() || p["items"].empty()) {
    error = std::string(owner) + " needs \"items\", the paths of its rows";
    return false;
  }
  for (const nlohmann::json& row : p["items"]) {
    if (!row.is_string() || row.get<std::string>().empty()) {
      error = "\"items\": every entry must be the path of a row";
      return false;
    }
    // Appends without clearing, so `paths` should come in with no rows.
    paths.rows.push_back(row.get<std::string>());
  }
  return true;
}

RecordPage::RecordPage(Paths paths) : m_paths(std::move(paths)) {}

// Runs after OnDestroy may already have unsubscribed, so Unsubscribe has to bear a second call.
RecordPage::~RecordPage() { Unsubscribe(); }

void RecordPage::Awake() {
  engine::Node& self = *node();
  for (const std::string& path : m_paths.rows) {
    engine::Node* row = NodeAt(self, path, ClassName(), "row");
    // A missing row is stored as null to keep m_rows and m_restY on the same indexes.
    m_rows.push_back(row);
    m_restY.push_back(row ? row->localPosition().y : 0);
  }
  m_video = Utils::BindButton(self, m_paths.video, ClassName(), [this] { OnClickAds(); });
  m_videoTimer = Utils::FindWidget<engine::Text>(self, m_paths.timer, ClassName(), "countdown text");
  m_videoButton.Bind(m_video, m_videoTimer, Refit);
  Utils::BindButton(self, m_paths.back, ClassName(), [this] { OnClickReturn(); });
  if (auto* award = Utils::FindWidget<engine::Text>(self, m_paths.award, ClassName(), "award text"))
    award->SetText(FormatBonus(kFreeVideoAward));
  m_videoButton.Subscribe();
}

void RecordPage::OnEnable() {
  m_videoButton.ShowTimer();
  m_videoButton.ShowIfWaiting();
  PlayEntrance();
}

void RecordPage::Update(float) {
  Utils::BackListener(node(), [this] { OnClickReturn(); });
}

void RecordPage::OnDestroy() {
  Unsubscribe();
  // The sequence's callbacks hold raw row pointers, so it must not outlive the page.
  m_entrance.Kill();
  m_videoButton.Kill();
}

void RecordPage::Unsubscribe() { m_videoButton.Unsubscribe(); }

void RecordPage::PlayEntrance() {
  // A page shown again before its last entrance ended starts from the rows' own places.
  m_entrance.Kill();
  auto entrance = engine::Tweens::Sequence();
  for (size_t i = 0; i < m_rows.size(); ++i) {
    engine::Node* row = m_rows[i];
    if (!row) continue;
    // Row index 3 starts at 0.15 s and arrives at 0.35 s; a null row leaves its slot empty.
    const float start = static_cast<float>(i) * kRowStagger;
    row->SetLocalPosition({row->localPosition().x, kRowStartY});
    // Hidden until its turn, so the row is not seen waiting at the start height.
    row->SetActive(false);
    entrance.InsertCallback(start, [row] { row->SetActive(true); });
    // Aims at the stored height, because the row's current y is already kRowStartY.
    entrance.Insert(start, engine::DOLocalMoveY(row, m_restY[i], kRowMoveSeconds));
  }
  entrance.SetTarget(node());
  m_entrance = entrance;
}

void RecordPage::OnClickAds() {
  AdsManager::GetInstance().Play(AdType::Stimulate, nullptr, nullptr, kFreeVideoAward, nullptr);
}

void RecordPage::OnClickReturn() { GlobalEventHandle::EmitClickPageButtonHandle("main", 0); }


}  // namespace trio
