// A picture or a flat shape on a widget's rectangle, tinted by the widget's colour: simple
// (stretched), sliced (nine-slice frame) or filled (a partial fill: bars and radial rings).
// Without a picture it draws its colour, optionally as a rounded rectangle, so panels need no
// art; a soft drop shadow can sit under it. Pictures are rasterised at the size they are shown.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/image_mesh.h"
#include "platform/widgets/vector_mesh.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };

struct ImageShadow {
  Vec2 offset{0, -6};           // local units
  Color color{0, 0, 0, 0.25f};  // its alpha is multiplied by the image's
  float blur = 8;               // width of the soft edge, local units
};

class Image : public Graphic {
 public:
  std::string_view ClassName() const override { return "Image"; }

  // Resource path of the picture ("images/panel"); empty draws the colour alone.
  const std::string& picture() const { return picture_; }
  // Copied into the storage the path already has: pieces that switch between pictures every
  // frame allocate nothing.
  void SetPicture(std::string_view resourcePath) { picture_.assign(resourcePath); }

  ImageType type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }

  // Nine-slice edges in the picture's own pixels; on screen they keep that many design units.
  const Borders& border() const { return border_; }
  void SetBorder(const Borders& border) { border_ = border; }

  FillMethod fillMethod() const { return fill_.method; }
  void SetFillMethod(FillMethod method) { fill_.method = method; }
  FillOrigin fillOrigin() const { return fill_.origin; }
  void SetFillOrigin(FillOrigin origin) { fill_.origin = origin; }
  bool fillClockwise() const { return fill_.clockwise; }
  void SetFillClockwise(bool clockwise) { fill_.clockwise = clockwise; }
  float fillAmount() const { return fill_.amount; }
  void SetFillAmount(float amount);  // clamped to 0..1

  // Keeps the picture's proportions inside the rectangle (simple and filled images).
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }
  // A background that covers the whole window instead of its own rectangle.
  bool fillWindow() const { return fillWindow_; }
  void SetFillWindow(bool on) { fillWindow_ = on; }
  bool FillsWindow() const override { return fillWindow_; }

  // Rounds the corners of simple and filled images, in local units; 0 = square.
  float cornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float radius) { cornerRadius_ = radius > 0 ? radius : 0; }

  const std::optional<ImageShadow>& shadow() const { return shadow_; }
  void SetShadow(std::optional<ImageShadow> shadow) { shadow_ = shadow; }

  // Sizes the node to the picture's own size; false when there is no picture to measure.
  bool SetNativeSize();

  void Draw(DrawList& list, const DrawContext& ctx, const Affine2& world) override;

  // How many times its meshes were made: once, then again only when what they depend on changed.
  unsigned meshBuilds() const { return meshBuilds_; }

 private:
  // Everything the local-space meshes depend on. Position, scale, rotation, colour and alpha
  // are not among them: they are applied as each vertex is emitted. Scale reaches the meshes
  // only through the number of steps a round corner takes, which changes seldom.
  struct MeshInputs {
    Rect rect;
    bool sliced = false;
    bool filled = false;
    float radius = 0;
    int segments = 0;
    FillSpec fill;
    Borders border, uvEdges;
    bool shadow = false;
    Rect shadowRect;
    float shadowBlur = 0;
    int shadowSegments = 0;
    bool operator==(const MeshInputs&) const = default;
  };
  void BuildMeshes(const MeshInputs& in);
  // The picture at a shown pixel size, kept while that size stays within one cache step.
  std::shared_ptr<Texture> TextureFor(float pixelW, float pixelH);
  static void Emit(DrawList& list, const ImageMesh& mesh, const std::shared_ptr<Texture>& texture, Color color,
                   const Affine2& toPixels);
  // A window-filling background whose picture the renderer draws as shapes; null otherwise.
  const VectorArt* ArtFor();
  void DrawArt(DrawList& list, const VectorArt& art, const Rect& rect, Vec2 pixelsPerUnit, Color color,
               const Affine2& toPixels);

  std::string picture_;
  ImageType type_ = ImageType::Simple;
  Borders border_;
  FillSpec fill_{FillMethod::Horizontal, FillOrigin::Left, true, 1};
  bool preserveAspect_ = false;
  bool fillWindow_ = false;
  float cornerRadius_ = 0;
  std::optional<ImageShadow> shadow_;

  std::shared_ptr<Texture> texture_;
  std::string texturePicture_;
  int textureW_ = -1, textureH_ = -1;
  unsigned textureGeneration_ = 0;
  ImageMesh shadowMesh_, mesh_;  // local units, kept while their inputs stay the same
  std::optional<MeshInputs> meshInputs_;
  unsigned meshBuilds_ = 0;

  // The picture as shapes, and their mesh with what it was made for.
  struct ArtInputs {
    const VectorArt* art = nullptr;
    Rect rect;
    Vec2 pixelsPerUnit;
    bool operator==(const ArtInputs&) const = default;
  };
  std::string artPicture_;
  const VectorArt* art_ = nullptr;
  bool artLooked_ = false;
  VectorMesh artMesh_;
  std::optional<ArtInputs> artInputs_;
};

}  // namespace engine
