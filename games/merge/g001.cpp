// Creation of the number-merge screen, its frame, the score and its registration by name.
#include "games/merge/g001.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/global_event_handle.h"
#include "games/merge/g00101.h"
#include "games/merge/g00105.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/text.h"
#include "ui/number_format.h"
#include "ui/overlay_number.h"
#include "ui/template_paths.h"

namespace trio {

namespace {

constexpr const char* kOwner = "G001";

}  // namespace

G001::G001(Paths paths) : m_paths(std::move(paths)) {}

G001::~G001() = default;

void G001::Awake() {
  FindWidgets();
  // The model exists before anything reads it and has its board before the tiles are built.
  m_model = std::make_unique<M001>();
  m_model->Start();

  RefreshScore(false);
  InitLife();
  if (m_img_heart) m_img_heart->SetActive(false);
  BuildBlocks();
  // Subscribed only after the tiles and the queue are built from the model's state, so the
  // handlers do not run against a half-built screen.
  SubscribeModel();
  RunGuide();

  // Asked for as long as the screen exists, shown or not; the ads component spaces them.
  engine::Tweens::Sequence()
      .AppendInterval(kInterstitialSeconds)
      .AppendCallback([this] { RequestInterstitial(); })
      .SetLoops(-1)
      .SetTarget(static_cast<const engine::Component*>(this));
}

void G001::Start() {
  // The screen may have been placed after it woke; the guide's lifted widgets follow the board.
  if (m_guideStatus == 0 && !m_transformList.empty()) PlaceGuide();
  // A game resumed after its last number was used goes straight on to the game-over hand-over.
  CheckGameOver();
}

// Resolves the template's paths once and keeps plain pointers. A text or image that is not found
// stays null, which is why later code tests these fields before use. The combo display and prop
// images start hidden, and the prop buttons are bound last, when the lookups are done.
void G001::FindWidgets() {
  engine::Node& self = *node();
  gameBox = NodeAt(self, m_paths.gameBox, kOwner, "board container");
  bloodBox = NodeAt(self, m_paths.bloodBox, kOwner, "queue container");
  for (size_t i = 0; i < bloodPosList.size(); ++i)
    bloodPosList[i] = NodeAt(self, m_paths.bloodPosList[i], kOwner, "queue slot anchor");
  m_pannel_props = NodeAt(self, m_paths.pannelProps, kOwner, "prop panel");
  if (engine::Node* n = NodeAt(self, m_paths.score, kOwner, "score text"))
    txt_score = n->GetComponent<engine::Text>();
  if (engine::Node* n = NodeAt(self, m_paths.best, kOwner, "best score text"))
    txt_best = n->GetComponent<engine::Text>();
  m_img_double = NodeAt(self, m_paths.comboDisplay, kOwner, "combo display");
  for (size_t i = 0; i < m_img_props.size(); ++i) {
    m_img_props[i] = NodeAt(self, m_paths.propImages[i], kOwner, "prop image");
    if (m_img_props[i]) m_img_props[i]->SetActive(false);
  }
  m_figner = NodeAt(self, m_paths.finger, kOwner, "guide finger");
  m_mask = NodeAt(self, m_paths.mask, kOwner, "guide mask");
  m_img_heart = NodeAt(self, m_paths.heart, kOwner, "heart");
  if (m_img_double) m_img_double->SetActive(false);
  if (!gameBox) gameBox = &self;  // the tiles need a parent even in a broken template
  BindProps();
}

// The position in blocks is the cell index, the same one the model uses. A cell whose number is
// zero or less gets no tile and holds null.
void G001::BuildBlocks() {
  for (int i = 0; i < M001::kCellCount; ++i) {
    const int number = m_model->GetNumber(i);
    blocks[static_cast<size_t>(i)] = number > 0 ? m_model->CreateBlock(number, i, gameBox) : nullptr;
  }
}

void G001::SubscribeModel() {
  // Screen and model share a lifetime, so these are never removed.
  m_model->DoRefreshHandle.Add(this, &G001::RefreshMap);
  m_model->DoDeleteHandle.Add(this, &G001::Delete);
  m_model->DoDropHandle.Add(this, &G001::Drop);
  m_model->DoCompMaxNumber.Add(this, &G001::PlayNewNumber);
  // These are assigned rather than added, so each holds a single handler and a second assignment
  // would replace the screen's.
  m_model->DoClickBlock = [this](G00101* tile) { OnClickBlock(tile); };
  m_model->DoFillLife = [this] { InitLife(); };
  m_model->OnClickReturnHandle = [this](engine::Node*) { OnClickReturn(); };
  m_model->OnRandomHeartHandle = [this] { OnRandomHeart(); };
  m_model->OnUseHeartHandle = [this](int index) { UseHeart(index); };
}

// A zero in the second queue slot means that at most one number is left. When the queue fills up
// the clock pauses here without being reset: after 20 counted seconds and a refill, 10 more
// seconds with a short queue reach the 30 that open the offer.
void G001::Update(float dt) {
  // The idle offer counts only while at most one number is left.
  if (m_markTips && m_model->BloodList()[1] == 0) {
    m_tips_time += dt;
    if (m_tips_time >= kTipsSeconds) {
      // Disarmed before opening, so the offer does not open again on the next frame; it stays off
      // until something sets the mark again.
      m_markTips = false;
      m_tips_time = 0;
      OpenIdleOffer();
    }
  }
}

void G001::OnDestroy() {
  *m_alive = false;
  // Board tiles still lifted onto the main scene's prop cover must not leave it showing.
  if (!m_tranformObjs.empty()) {
    // Emptied before the event is raised, so its receiver gets no pointers to nodes that are going
    // away with this screen.
    m_tranformObjs.clear();
    GlobalEventHandle::EmitDoUseProps(true, m_tranformObjs);
  }
  // The interstitial loop repeats without end and its callback captures this screen, so it has to
  // stop here. It is found by its target, which must be the same Component pointer that was given
  // to SetTarget.
  engine::Tweens::Current().Kill(static_cast<const engine::Component*>(this));
}

// A heart index of -1 means that no heart is being used; any other value keeps the screen busy
// even when the model is not playing a step.
bool G001::IsBusy() const { return m_model->IsPlaying() || m_model->HeartIndex() != -1; }

// The counter is looked up on the score text's own node at each call, and is null when the
// template has no score text or no counter on it.
OverlayNumber* G001::ScoreCounter() const {
  return txt_score ? txt_score->node()->GetComponent<OverlayNumber>() : nullptr;
}

// The best score changes at once in either mode. Rolling needs a counter on the score text;
// without one an animated refresh falls through to the direct display.
void G001::RefreshScore(bool isAni) {
  const int score = m_model->Score();
  if (txt_best) txt_best->SetText(FormatScore(m_model->MaxScore()));
  OverlayNumber* counter = ScoreCounter();
  if (isAni && counter) {
    counter->setNum(score);
    return;
  }
  // The counter is brought to the same number as the text, so that a later roll does not begin
  // from an outdated score.
  if (counter) {
    counter->Reset();
    counter->SetStartNumber(score);
  }
  if (txt_score) txt_score->SetText(FormatScore(score));
}

// Relies on gameBox being set, which FindWidgets ensures by falling back to the screen's own node.
engine::Vec2 G001::CellWorld(int index) const {
  return gameBox->LocalToWorldPoint(G00101::CellPosition(index));
}

// An index outside the board is ignored here and gives null in TileAt, so callers may pass -1.
// Storing a tile only changes the pointer: the one that was there before is neither freed nor
// hidden.
void G001::SetTile(G00101* tile, int index) {
  if (M001::IsIndex(index)) blocks[static_cast<size_t>(index)] = tile;
}

G00101* G001::TileAt(int index) const {
  return M001::IsIndex(index) ? blocks[static_cast<size_t>(index)] : nullptr;
}

namespace {

// A missing key counts as success and leaves the output untouched, so the caller decides whether
// the list is required. A present list must have exactly the given number of strings: two entries
// for the three prop images fail with an error that names the key and the count.
bool ReadPathList(const nlohmann::json& p, std::string_view key, std::vector<std::string>& out, size_t count,
                  std::string& error) {
  const std::string name(key);
  if (!p.contains(name)) return true;
  if (!p[name].is_array() || p[name].size() != count) {
    error = "\"" + name + "\" must be a list of " + std::to_string(count) + " paths";
    return false;
  }
  out.clear();
  for (const nlohmann::json& entry : p[name]) {
    if (!entry.is_string()) {
      error = "\"" + name + "\": every entry must be a path";
      return false;
    }
    out.push_back(entry.get<std::string>());
  }
  return true;
}

std::unique_ptr<engine::Component> MakeG001(engine::Node&, const nlohmann::json& p, std::string& error) {
  G001::Paths paths;
  if (!engine::CheckMembers(
          p,
          {"gameBox", "bloodBox", "bloodPosList", "props", "score", "best", "combo", "propImages", "finger",
           "mask", "heart", "queueTile", "banner", "finish", "result", "idleOffer"},
          error))
    return nullptr;
  std::vector<std::string> slots, props;
  // The chain stops at the first failure, so the error text describes that problem and no
  // half-read screen is made.
  if (!engine::ReadMember(p, "gameBox", paths.gameBox, error) ||
      !engine::ReadMember(p, "bloodBox", paths.bloodBox, error) ||
      !ReadPathList(p, "bloodPosList", slots, M001::kSlotCount, error) ||
      !engine::ReadMember(p, "props", paths.pannelProps, error) ||
      !engine::ReadMember(p, "score", paths.score, error) ||
      !engine::ReadMember(p, "best", paths.best, error) ||
      !engine::ReadMember(p, "combo", paths.comboDisplay, error) ||
      !ReadPathList(p, "propImages", props, G001::kPropCount, error) ||
      !engine::ReadMember(p, "finger", paths.finger, error) ||
      !engine::ReadMember(p, "mask", paths.mask, error) ||
      !engine::ReadMember(p, "heart", paths.heart, error) ||
      !engine::ReadMember(p, "queueTile", paths.queueTile, error) ||
      !engine::ReadMember(p, "banner", paths.banner, error) ||
      !engine::ReadMember(p, "finish", paths.finish, error) ||
      !engine::ReadMember(p, "result", paths.result, error) ||
      !engine::ReadMember(p, "idleOffer", paths.idleOffer, error))
    return nullptr;
  // An absent list passes ReadPathList and arrives here empty, so this is what makes the slot
  // anchors mandatory. The prop images have no such check: when absent, the copy below runs zero
  // times and their paths stay empty.
  if (slots.size() != M001::kSlotCount) {
    error = "G001 needs \"bloodPosList\", the paths of the five queue slot anchors";
    return nullptr;
  }
  for (size_t i = 0; i < slots.size(); ++i) paths.bloodPosList[i] = slots[i];
  for (size_t i = 0; i < props.size(); ++i) paths.propImages[i] = props[i];
  return std::make_unique<G001>(std::move(paths));
}

}  // namespace

void RegisterG001Component() { engine::ComponentRegistry::Register("G001", MakeG001); }

}  // namespace trio
