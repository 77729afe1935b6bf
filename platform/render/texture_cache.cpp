/*
 * Keeps the textures widgets draw with: pictures by path and stepped size, whole texts by content
 * and style, and single glyphs packed into shared pages. The calls that hand out textures first go
 * through FollowRenderer, which empties these stores when the world's renderer has changed. The
 * generation number rises whenever stored textures are dropped wholesale, telling holders to ask
 * again. Pictures and texts are also pruned one by one, but only those whose sole owner is the
 * cache, judged by the shared pointer's use count.
 */
#include "platform/render/texture_cache.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "platform/log/dev_log.h"
#include "platform/world.h"

namespace engine {

namespace {

// Beyond this many cached pictures, those no widget holds any more are let go.
constexpr size_t kPruneAbove = 256;

// Width in the upper half, height in the lower. The casts through uint32_t stop a negative height
// from spreading its sign bits over the width.
uint64_t SizeKey(int w, int h) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(w)) << 32) | static_cast<uint32_t>(h);
}

template <class T>
void Mix(size_t& seed, const T& value) {
  // The seed's own shifted bits go into each step, so the order in which the values are mixed
  // matters.
  seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

}  // namespace

size_t TextureCache::TextKeyHash::operator()(const TextKey& k) const {
  size_t seed = std::hash<std::string_view>{}(k.text);
  Mix(seed, k.font);
  Mix(seed, k.pixelSize);
  Mix(seed, k.lineSpacing);
  Mix(seed, k.maxWidth);
  Mix(seed, k.bold);
  Mix(seed, static_cast<int>(k.align));
  return seed;
}

// The key only views the text and font name, so a lookup copies neither; whoever stores a key must
// keep both strings alive.
TextureCache::TextKey TextureCache::KeyOf(std::string_view utf8, const TextStyle& style) {
  return {utf8, style.font, style.pixelSize, style.lineSpacing, style.maxWidth, style.bold, style.align};
}

// Rounds a size up to a step of an eighth of the power of two below it, at least 4, so that a
// slowly changing size does not load a new picture at each pixel. 100 has power 64 and step 8 and
// becomes 104; 300 has step 32 and becomes 320. Zero and negative sizes give 0, the picture's own
// size.
int TextureCache::StepSize(int pixels) {
  if (pixels <= 0) return 0;
  if (pixels >= kMaxSide) return kMaxSide;
  const int power = static_cast<int>(std::bit_floor(static_cast<unsigned>(pixels)));
  const int step = std::max(4, power / 8);
  return std::min(kMaxSide, (pixels + step - 1) / step * step);
}

// Textures belong to the renderer that made them, so none may outlive a switch here. Natural sizes
// and failed paths do not depend on the device and stay.
void TextureCache::FollowRenderer(const Renderer* renderer) {
  if (renderer == renderer_) return;
  pictures_.clear();
  pictureCount_ = 0;
  texts_.clear();
  textPixels_ = 0;
  DropGlyphs();
  renderer_ = renderer;
  ++generation_;
}

void TextureCache::Prune() {
  if (pictureCount_ <= kPruneAbove) return;
  pictureCount_ = 0;
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    // A use count of 1 is the cache's own reference. The total is recounted during the sweep, and
    // paths left without any size are erased.
    std::erase_if(it->second, [](const auto& entry) { return entry.second.use_count() <= 1; });
    pictureCount_ += it->second.size();
    it = it->second.empty() ? pictures_.erase(it) : std::next(it);
  }
}

std::shared_ptr<Texture> TextureCache::Picture(std::string_view resourcePath, int pixelWidth,
                                               int pixelHeight) {
  World* world = World::TryGet();
  if (!world || !world->renderer || !world->pictures || resourcePath.empty()) return nullptr;
  FollowRenderer(world->renderer.get());
  const int w = StepSize(pixelWidth), h = StepSize(pixelHeight);
  // A zero size means the picture's own size; one zero side alone is nothing to show.
  if ((w == 0) != (h == 0)) return nullptr;
  const uint64_t size = SizeKey(w, h);
  if (auto it = pictures_.find(resourcePath); it != pictures_.end())
    if (auto found = it->second.find(size); found != it->second.end()) return found->second;
  // Checked after the lookup, so sizes already loaded are still served when another size of the
  // same path has failed. A failure blocks new loads of the path at every size until Clear, and is
  // thus logged once.
  if (failed_.contains(resourcePath)) return nullptr;
  const std::string path(resourcePath);

  Bitmap bitmap;
  std::string error;
  if (!world->pictures->Load(resourcePath, w, h, bitmap, error) || bitmap.empty()) {
    failed_.insert(path);
    DevLog::Write("picture \"" + path + "\" not loaded: " + (error.empty() ? "empty picture" : error));
    return nullptr;
  }
  std::shared_ptr<Texture> texture = world->renderer->CreateTexture(bitmap);
  if (!texture) return nullptr;  // the device refused it; try again next time
  Prune();
  // Looked up only now because Prune may have erased this path's entry.
  auto slot = pictures_.find(resourcePath);
  if (slot == pictures_.end()) slot = pictures_.emplace(path, BySize{}).first;
  slot->second.emplace(size, texture);
  ++pictureCount_;
  return texture;
}

// Needs no renderer, only the picture loader. It shares the failed paths with Picture, so a
// failure in either stops both from trying again.
bool TextureCache::NaturalSize(std::string_view resourcePath, int& width, int& height) {
  width = height = 0;
  World* world = World::TryGet();
  if (!world || !world->pictures || resourcePath.empty()) return false;
  if (auto it = naturalSizes_.find(resourcePath); it != naturalSizes_.end()) {
    width = it->second.first;
    height = it->second.second;
    return true;
  }
  if (failed_.contains(resourcePath)) return false;
  const std::string path(resourcePath);
  std::string error;
  int w = 0, h = 0;
  if (!world->pictures->Measure(resourcePath, w, h, error) || w <= 0 || h <= 0) {
    failed_.insert(path);
    DevLog::Write("picture \"" + path + "\" not loaded: " + (error.empty() ? "empty picture" : error));
    return false;
  }
  naturalSizes_.emplace(path, std::make_pair(w, h));
  width = w;
  height = h;
  return true;
}

// The result is not cached: each call makes a new texture, and the caller's reference is what
// keeps it.
std::shared_ptr<Texture> TextureCache::FromBitmap(const Bitmap& bitmap) {
  World* world = World::TryGet();
  if (!world || !world->renderer || bitmap.empty()) return nullptr;
  FollowRenderer(world->renderer.get());
  return world->renderer->CreateTexture(bitmap);
}

std::shared_ptr<Texture> TextureCache::Text(std::string_view utf8, const TextStyle& style) {
  World* world = World::TryGet();
  if (!world || !world->renderer || !world->text) return nullptr;
  FollowRenderer(world->renderer.get());
  if (auto it = texts_.find(KeyOf(utf8, style)); it != texts_.end()) {
    it->second->lastUse = ++textUses_;
    return it->second->texture;
  }
  const TextBitmap rendering = world->text->Render(utf8, style);
  auto entry = std::make_unique<RenderedText>();
  entry->text = utf8;
  entry->font = style.font;
  // A text that renders to nothing is stored with a null texture and zero pixels, so asking again
  // does not render it again.
  if (!rendering.bitmap.empty()) entry->texture = world->renderer->CreateTexture(rendering.bitmap);
  if (entry->texture) entry->pixels = static_cast<size_t>(rendering.bitmap.width) * rendering.bitmap.height;
  entry->lastUse = ++textUses_;
  textPixels_ += entry->pixels;
  std::shared_ptr<Texture> texture = entry->texture;
  // The stored key must view the entry's own strings, not the caller's, which may be gone later.
  // The entry lives on the heap, so they stay put when its pointer is moved into the map.
  TextKey key = KeyOf(entry->text, style);
  key.font = entry->font;
  texts_.emplace(key, std::move(entry));
  // The local `texture` still holds a second reference here, which protects the new text from
  // being pruned at once.
  PruneTexts();
  return texture;
}

// Drops the least recently used texts first. Texts still held elsewhere are skipped, so the total
// can stay above the budget.
void TextureCache::PruneTexts() {
  if (textPixels_ <= textPixelBudget_) return;
  // Down to three quarters of the budget, so that the next few new texts do not scan again.
  std::vector<std::pair<uint64_t, const TextKey*>> unheld;
  for (const auto& [key, entry] : texts_)
    if (entry->texture.use_count() <= 1) unheld.emplace_back(entry->lastUse, &key);
  std::sort(unheld.begin(), unheld.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const size_t target = textPixelBudget_ / 4 * 3;
  for (const auto& [lastUse, key] : unheld) {
    if (textPixels_ <= target) break;
    auto it = texts_.find(*key);
    textPixels_ -= it->second->pixels;
    texts_.erase(it);
  }
}

void TextureCache::DropGlyphs() {
  glyphPages_.clear();
  glyphSlots_.clear();
}

// Fills the newest page in rows from left to right, starting a row below the tallest glyph when
// the current one is full. Earlier pages are not tried again. From 0, 0 a 10 x 12 glyph lands at
// 1, 1, moves page.x to 12 and makes the row at least 14 high.
bool TextureCache::PlaceGlyph(const Bitmap& image, GlyphSlot& slot) {
  constexpr int kGap = 1;  // transparent texels between glyphs, so filtering never reaches a neighbour
  const int w = image.width, h = image.height;
  if (w + 2 * kGap > kGlyphPageSide || h + 2 * kGap > kGlyphPageSide) return false;
  auto fits = [&](const GlyphPage& p) {
    return (p.x + w + 2 * kGap <= kGlyphPageSide && p.y + h + 2 * kGap <= kGlyphPageSide) ||
           p.y + p.rowHeight + h + 2 * kGap <= kGlyphPageSide;
  };
  if (glyphPages_.empty() || !fits(glyphPages_.back())) {
    if (glyphPages_.size() == kMaxGlyphPages) {
      // Every page is full: start again with the glyphs shown from now on. Widgets holding the
      // old ones ask again since the generation changes.
      DropGlyphs();
      ++generation_;
    }
    GlyphPage& page = glyphPages_.emplace_back();
    page.pixels = Bitmap(kGlyphPageSide, kGlyphPageSide);
    // White everywhere, as a rendered text is, so filtering at the edges blends towards white.
    for (size_t i = 0; i < page.pixels.pixels.size(); i += 4)
      page.pixels.pixels[i] = page.pixels.pixels[i + 1] = page.pixels.pixels[i + 2] = 255;
  }
  GlyphPage& page = glyphPages_.back();
  if (page.x + w + 2 * kGap > kGlyphPageSide) {
    page.y += page.rowHeight;
    page.x = 0;
    page.rowHeight = 0;
  }
  const int x = page.x + kGap, y = page.y + kGap;
  for (int row = 0; row < h; ++row)
    std::copy_n(image.At(0, row), static_cast<size_t>(w) * 4, page.pixels.At(x, y + row));
  page.x += w + 2 * kGap;
  page.rowHeight = std::max(page.rowHeight, h + 2 * kGap);
  page.stale = true;
  slot.page = static_cast<int>(glyphPages_.size()) - 1;
  slot.rect = {x, y, w, h};
  return true;
}

bool TextureCache::Glyph(uint32_t glyph, std::shared_ptr<Texture>& page, PixelRect& source) {
  World* world = World::TryGet();
  if (!world || !world->renderer || !world->text) return false;
  FollowRenderer(world->renderer.get());
  if (glyph >= glyphSlots_.size() || glyphSlots_[glyph].page < 0) {
    const Bitmap* image = world->text->GlyphImage(glyph);
    if (!image || image->empty()) return false;
    // Placed into a local first, since PlaceGlyph may empty glyphSlots_ when the pages run out;
    // the table is resized and written only afterwards.
    GlyphSlot placed;
    if (!PlaceGlyph(*image, placed)) return false;
    if (glyph >= glyphSlots_.size()) glyphSlots_.resize(glyph + 1);
    glyphSlots_[glyph] = placed;
  }
  const GlyphSlot& slot = glyphSlots_[glyph];
  GlyphPage& p = glyphPages_[static_cast<size_t>(slot.page)];
  if (p.stale) {
    // The whole page is uploaded as a new texture. Holders of the previous one can go on using it,
    // as glyphs are only added and their rectangles do not move. If creation fails the page stays
    // stale and the next call tries again.
    p.texture = world->renderer->CreateTexture(p.pixels);
    p.stale = !p.texture;
  }
  if (!p.texture) return false;
  page = p.texture;
  source = slot.rect;
  return true;
}

unsigned TextureCache::CurrentGeneration() {
  World* world = World::TryGet();
  // Runs first so that a renderer change already shows in the number returned; without a world the
  // stored textures are let go.
  FollowRenderer(world ? world->renderer.get() : nullptr);
  return generation_;
}

// Also forgets natural sizes and failures, so pictures that could not be loaded are tried again.
void TextureCache::Clear() {
  pictures_.clear();
  pictureCount_ = 0;
  texts_.clear();
  textPixels_ = 0;
  DropGlyphs();
  naturalSizes_.clear();
  failed_.clear();
  ++generation_;
}

}  // namespace engine
