// Graphics services without a device, for tests: a renderer that records what it is asked to
// draw, a picture loader with a table of known pictures, and a text rasteriser whose bitmaps
// have a predictable size (half the pixel size per byte, one pixel size per line).
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/picture_loader.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_drawer.h"
#include "platform/render/text_rasterizer.h"
#include "platform/render/texture_cache.h"
#include "platform/scene/node.h"
#include "platform/world.h"

namespace engine::testing {

class FakeTexture : public Texture {
 public:
  FakeTexture(int w, int h) : w_(w), h_(h) {}
  int width() const override { return w_; }
  int height() const override { return h_; }

 private:
  int w_, h_;
};

struct DrawCall {
  const Texture* texture = nullptr;
  std::optional<PixelRect> clip;
  std::vector<Vertex> vertices;  // the triangles' corners, three per triangle
};

class FakeRenderer : public Renderer {
 public:
  int OutputWidth() const override { return width; }
  int OutputHeight() const override { return height; }
  std::shared_ptr<Texture> CreateTexture(const Bitmap& bitmap) override {
    ++texturesCreated;
    return std::make_shared<FakeTexture>(bitmap.width, bitmap.height);
  }
  void BeginFrame(Color) override { calls.clear(); }
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                     std::span<const int> indices) override {
    DrawCall call{texture, clip_, {}};
    for (int i : indices) call.vertices.push_back(vertices[static_cast<size_t>(i)]);
    calls.push_back(std::move(call));
  }
  void SetClip(std::optional<PixelRect> clip) override {
    clip_ = clip;
    ++clipChanges;
  }
  void EndFrame() override {}
  bool ReadPixels(Bitmap&) override { return false; }

  int width = 640;
  int height = 1136;
  int texturesCreated = 0;
  int clipChanges = 0;
  std::vector<DrawCall> calls;

 private:
  std::optional<PixelRect> clip_;
};

class FakePictureLoader : public PictureLoader {
 public:
  bool Load(std::string_view path, int w, int h, Bitmap& out, std::string& error) override {
    ++loads;
    auto it = natural.find(std::string(path));
    if (it == natural.end()) {
      error = "no such picture";
      return false;
    }
    lastSize = {w, h};
    out = w > 0 && h > 0 ? Bitmap(w, h) : Bitmap(it->second.first, it->second.second);
    return true;
  }
  std::map<std::string, std::pair<int, int>> natural;  // path -> own size
  int loads = 0;
  std::pair<int, int> lastSize{};
};

class FakeTextRasterizer : public TextRasterizer {
 public:
  TextBitmap Render(std::string_view utf8, const TextStyle& style) override {
    ++renders;
    lastStyle = style;
    float w = 0, h = 0;
    Measure(utf8, style, w, h);
    TextBitmap out;
    out.bitmap = Bitmap(static_cast<int>(w), static_cast<int>(h));
    return out;
  }
  void Measure(std::string_view utf8, const TextStyle& style, float& w, float& h) override {
    w = std::ceil(static_cast<float>(utf8.size()) * style.pixelSize * 0.5f);
    float lines = 1;
    if (style.maxWidth > 0 && w > style.maxWidth) {
      lines = std::ceil(w / style.maxWidth);
      w = style.maxWidth;
    }
    h = std::ceil(style.pixelSize * style.lineSpacing * lines);
  }
  // With `glyphs` on, a text of digits is laid out as glyphs: one per byte, each half the pixel
  // size wide and the pixel size high, side by side; its id is the byte.
  bool Glyphs(std::string_view utf8, const TextStyle& style, GlyphText& out) override {
    out.glyphs.clear();
    if (!glyphs || utf8.empty()) return false;
    const int w = static_cast<int>(style.pixelSize / 2), h = static_cast<int>(style.pixelSize);
    for (size_t i = 0; i < utf8.size(); ++i) {
      if (utf8[i] < '0' || utf8[i] > '9') return false;
      out.glyphs.push_back({static_cast<uint32_t>(utf8[i]), static_cast<int>(i) * w, 0});
      images[static_cast<uint32_t>(utf8[i])] = Bitmap(w, h);
    }
    out.width = static_cast<int>(utf8.size()) * w;
    out.height = h;
    return true;
  }
  const Bitmap* GlyphImage(uint32_t glyph) const override {
    auto it = images.find(glyph);
    return it == images.end() ? nullptr : &it->second;
  }
  int renders = 0;
  TextStyle lastStyle;
  bool glyphs = false;
  std::map<uint32_t, Bitmap> images;
};

// A world with the fake graphics services installed; the current world while it lives.
struct GraphicsWorld {
  World world;
  FakeRenderer* renderer;
  FakePictureLoader* pictures;
  FakeTextRasterizer* text;

  GraphicsWorld() {
    auto r = std::make_unique<FakeRenderer>();
    auto p = std::make_unique<FakePictureLoader>();
    auto t = std::make_unique<FakeTextRasterizer>();
    renderer = r.get();
    pictures = p.get();
    text = t.get();
    world.renderer = std::move(r);
    world.pictures = std::move(p);
    world.text = std::move(t);
  }
};

// A scene root standing for the 640 x 1136 design canvas (origin bottom-left), as the frame loop
// places it.
inline std::unique_ptr<Node> CanvasRoot() {
  auto root = std::make_unique<Node>("root");
  root->SetSize({640, 1136});
  root->SetAnchoredPosition({320, 568});
  return root;
}

// Draws the tree into the fake renderer's output size and submits it; returns the calls.
inline const std::vector<DrawCall>& DrawScene(Node& root, FakeRenderer& renderer) {
  DrawList list;
  SceneDrawer drawer;
  drawer.Build(root, MakeCanvasContext(renderer.width, renderer.height, 640, 1136), list);
  renderer.BeginFrame({});
  list.Submit(renderer);
  return renderer.calls;
}

struct Extent {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

// The bounding box of a draw call's vertices, in pixels.
inline Extent ExtentOf(const DrawCall& call) {
  Extent e;
  for (const Vertex& v : call.vertices) {
    e.x0 = std::min(e.x0, v.position.x);
    e.y0 = std::min(e.y0, v.position.y);
    e.x1 = std::max(e.x1, v.position.x);
    e.y1 = std::max(e.y1, v.position.y);
  }
  return e;
}

}  // namespace engine::testing
