/*
 * Draws batches of textured, coloured triangles on a canvas with one shader program and one pair
 * of buffers. Create makes the WebGL context, builds the program and leaves its buffers and
 * attributes bound, so a draw has only to bind a texture, refill the buffers and issue the call.
 * BeginFrame comes first in a frame: it takes the canvas size that the shader and SetClip then
 * rely on, and clears. The GL handles sit in a Device shared with the textures; once the renderer
 * is gone its context reads 0 and the textures leave GL alone.
 */
#include "platform/web/webgl_renderer.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/log/dev_log.h"
#include "platform/render/readback.h"
#include "platform/sdl/bitmap_ops.h"

namespace engine {

namespace {

// Pixel positions (y down) to clip space; colour multiplied with the texture.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_uv;
uniform vec2 u_size;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
  gl_Position = vec4(a_position.x * 2.0 / u_size.x - 1.0, 1.0 - a_position.y * 2.0 / u_size.y, 0.0, 1.0);
  v_color = a_color;
  v_uv = a_uv;
}
)";

// The precision line is required: fragment shaders in GLSL ES have no default precision for floats
// and would not compile without it.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_uv;
void main() { gl_FragColor = texture2D(u_texture, v_uv) * v_color; }
)";

// Fills the bound buffer, growing it (to twice what is asked) only when it is too small, so
// most draws reuse its storage.
void Upload(GLenum target, size_t& capacity, const void* data, size_t bytes) {
  if (bytes > capacity) {
    // A first upload of 100 bytes reserves 200, so a later one of 180 fits and skips the
    // reallocation. The null data only sets the size; the bytes follow below.
    capacity = bytes * 2;
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

float Clamp01(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }  // NaN gives 0

// Returns 0, which GL never uses as a shader's name, when compilation fails; the log is then
// copied into `error` before the shader holding it is deleted.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char log[512] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  error = std::string("a shader does not compile: ") + log;
  glDeleteShader(shader);
  return 0;
}

}  // namespace

// A texture that outlives the renderer finds the context gone and has nothing left to free.
struct WebGlRenderer::Device {
  // Non-zero while the renderer lives. Its destructor sets this back to 0, and every texture sees
  // that through the shared Device.
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  GLuint program = 0, vertexBuffer = 0, indexBuffer = 0;
  GLint position = -1, color = -1, uv = -1, size = -1, sampler = -1;
  bool wideIndices = false;  // OES_element_index_uint: more than 65536 vertices a draw
  size_t vertexCapacity = 0, indexCapacity = 0;  // bytes the buffers hold
  bool alive() const { return context != 0; }
};

namespace {

// Owns one GL texture name. It shares the Device rather than pointing at the renderer, so its
// destructor can still ask whether the context exists. Copying is deleted because two owners would
// delete the same name.
class WebGlTexture final : public Texture {
 public:
  WebGlTexture(std::shared_ptr<WebGlRenderer::Device> device, GLuint id, int w, int h)
      : device_(std::move(device)), id_(id), width_(w), height_(h) {}
  ~WebGlTexture() override {
    if (device_->alive()) glDeleteTextures(1, &id_);
  }
  WebGlTexture(const WebGlTexture&) = delete;
  WebGlTexture& operator=(const WebGlTexture&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  // Compared by address in DrawTriangles: a texture name means something only in the context that
  // made it.
  const WebGlRenderer::Device* device() const { return device_.get(); }
  GLuint id() const { return id_; }

 private:
  std::shared_ptr<WebGlRenderer::Device> device_;
  GLuint id_;
  int width_;
  int height_;
};

}  // namespace

std::unique_ptr<WebGlRenderer> WebGlRenderer::Create(const std::string& canvasSelector, std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = EM_FALSE;  // the page behind never shows through
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;  // edges come anti-aliased in the pictures, as on desktop
  attributes.premultipliedAlpha = EM_FALSE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  attributes.majorVersion = 1;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvasSelector.c_str(), &attributes);
  if (context <= 0) {
    error = "WebGL is not available on \"" + canvasSelector + "\" (" + std::to_string(context) + ")";
    return nullptr;
  }
  // GL calls go to the current context, so this comes before anything that builds shaders, buffers
  // or textures.
  emscripten_webgl_make_context_current(context);
  auto device = std::make_shared<Device>();
  device->context = context;
  // WebGL 1 accepts 32-bit indices only after this extension is enabled; the answer picks the
  // index type in DrawTriangles.
  device->wideIndices = emscripten_webgl_enable_extension(context, "OES_element_index_uint") == EM_TRUE;
  // From here the renderer owns the context, so the early returns below release it through the
  // destructor.
  std::unique_ptr<WebGlRenderer> renderer(new WebGlRenderer(std::move(device)));
  if (!renderer->BuildProgram(error)) return nullptr;
  // DrawTriangles multiplies the texture by the vertex colour, so one white texel leaves that
  // colour unchanged and flat shapes need no second shader.
  Bitmap white(1, 1);
  std::fill(white.pixels.begin(), white.pixels.end(), uint8_t{255});
  renderer->white_ = renderer->CreateTexture(white);
  if (!renderer->white_) {
    error = "cannot make a texture";
    return nullptr;
  }
  return renderer;
}

WebGlRenderer::WebGlRenderer(std::shared_ptr<Device> device) : device_(std::move(device)) {}

WebGlRenderer::~WebGlRenderer() {
  // The white texture goes first, while the context can still delete it. Other textures may live
  // on; they find the context at 0, set last.
  white_.reset();
  if (!device_->alive()) return;
  glDeleteBuffers(1, &device_->vertexBuffer);
  glDeleteBuffers(1, &device_->indexBuffer);
  glDeleteProgram(device_->program);
  emscripten_webgl_destroy_context(device_->context);
  device_->context = 0;
}

// Sets up the state that lasts for the renderer's life; the drawing code does not set it again. If
// linking fails the program stays in the Device, where the destructor deletes it.
bool WebGlRenderer::BuildProgram(std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, error);
  if (!vs) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  Device& d = *device_;
  d.program = glCreateProgram();
  glAttachShader(d.program, vs);
  glAttachShader(d.program, fs);
  glLinkProgram(d.program);
  // Deleting an attached shader only marks it; it goes when the program does. Doing it before the
  // link check covers both outcomes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(d.program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = "the shaders do not link";
    return false;
  }
  glUseProgram(d.program);
  d.position = glGetAttribLocation(d.program, "a_position");
  d.color = glGetAttribLocation(d.program, "a_color");
  d.uv = glGetAttribLocation(d.program, "a_uv");
  d.size = glGetUniformLocation(d.program, "u_size");
  d.sampler = glGetUniformLocation(d.program, "u_texture");
  // Unit 0 is the active unit by default, and nothing here selects another, so glBindTexture alone
  // decides what the shader samples.
  glUniform1i(d.sampler, 0);
  glGenBuffers(1, &d.vertexBuffer);
  glGenBuffers(1, &d.indexBuffer);
  // The vertex buffer must be bound before the glVertexAttribPointer calls below, since each of
  // them records the buffer bound at that moment.
  glBindBuffer(GL_ARRAY_BUFFER, d.vertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.indexBuffer);
  // The engine's vertices go to the device as they are.
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(static_cast<GLuint>(d.position));
  glVertexAttribPointer(static_cast<GLuint>(d.position), 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(static_cast<GLuint>(d.color));
  glVertexAttribPointer(static_cast<GLuint>(d.color), 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(static_cast<GLuint>(d.uv));
  glVertexAttribPointer(static_cast<GLuint>(d.uv), 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  // Source over with straight alpha, as SDL's blend mode: the colour weighted by its alpha,
  // coverage accumulated.
  glEnable(GL_BLEND);
  // Alpha has its own source factor, GL_ONE. A half-transparent pixel over an opaque one gives 0.5
  // + 1 * 0.5 = 1, so the result stays opaque; with the colour's factor it would drop to 0.25 +
  // 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  return true;
}

// Writes each distinct message once per renderer, so a problem that recurs in every frame does not
// flood the log.
void WebGlRenderer::Report(const std::string& message) {
  if (reported_.insert(message).second) DevLog::Write("renderer: " + message);
}

// Asks for the drawing buffer's size on each call, so a resized canvas is noticed; 0 once the
// context is gone.
int WebGlRenderer::OutputWidth() const {
  int w = 0, h = 0;
  if (device_->alive()) emscripten_webgl_get_drawing_buffer_size(device_->context, &w, &h);
  return w;
}

int WebGlRenderer::OutputHeight() const {
  int w = 0, h = 0;
  if (device_->alive()) emscripten_webgl_get_drawing_buffer_size(device_->context, &w, &h);
  return h;
}

std::shared_ptr<Texture> WebGlRenderer::CreateTexture(const Bitmap& bitmap) {
  if (!device_->alive() || bitmap.empty()) return nullptr;
  // glTexImage2D reads width * height * 4 bytes from a bare pointer, so a shorter vector would be
  // read past its end. The cast makes the product a size_t before it can overflow an int.
  if (bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * bitmap.height * 4) {
    Report("a texture's pixels do not match its size");
    return nullptr;
  }
  // Declared out here because the reference returned below may refer to it and has to stay valid
  // until the upload.
  Bitmap bled;
  const Bitmap* upload = &BledForUpload(bitmap, bled);
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Pictures of any size: no mipmaps, edges clamped (WebGL 1 asks this of other than powers of two).
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, upload->width, upload->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               upload->pixels.data());
  // Asking WebGL for its error waits for the GPU process, a stall per picture; a texture
  // fails only with the context, which is asked without one.
  if (emscripten_is_webgl_context_lost(device_->context)) {
    Report("cannot make a " + std::to_string(bitmap.width) + "x" + std::to_string(bitmap.height) +
           " texture: the WebGL context is lost");
    glDeleteTextures(1, &id);
    return nullptr;
  }
  return std::make_shared<WebGlTexture>(device_, id, bitmap.width, bitmap.height);
}

void WebGlRenderer::BeginFrame(Color clear) {
  if (!device_->alive()) return;
  emscripten_webgl_make_context_current(device_->context);
  // Kept for the whole frame: SetClip turns rows over with this height, so a clip belongs after
  // BeginFrame.
  viewportW_ = OutputWidth();
  viewportH_ = OutputHeight();
  glViewport(0, 0, viewportW_, viewportH_);
  // The vertex shader divides by this size, so a canvas of zero width or height is passed as 1.
  glUniform2f(device_->size, static_cast<float>(std::max(1, viewportW_)), static_cast<float>(std::max(1, viewportH_)));
  // glClear obeys the scissor; a clip left from the last frame would limit the clear to its
  // rectangle.
  glDisable(GL_SCISSOR_TEST);
  clipHidesAll_ = false;
  opaqueFrame_ = Clamp01(clear.a) >= 1.0f;
  glClearColor(Clamp01(clear.r), Clamp01(clear.g), Clamp01(clear.b), Clamp01(clear.a));
  glClear(GL_COLOR_BUFFER_BIT);
}

void WebGlRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                  std::span<const int> indices) {
  if (!device_->alive() || clipHidesAll_ || vertices.empty() || indices.size() < 3) return;
  const Texture* drawn = texture ? texture : white_.get();
  const auto* ours = dynamic_cast<const WebGlTexture*>(drawn);
  if (!ours || ours->device() != device_.get()) {
    Report("a texture made by another renderer was skipped");
    return;
  }
  // 16-bit indices reach 65535, so 65536 vertices is the most they can address.
  if (vertices.size() > 65536 && !device_->wideIndices) {
    Report("a draw of more than 65536 corners was skipped: the browser lacks 32-bit indices");
    return;
  }
  // Whole triangles whose corners exist; non-finite positions are left to the device, which
  // draws nothing of them.
  const size_t count = vertices.size();
  indices_.clear();
  bool skipped = false;
  // A trailing partial triangle is not visited: 7 indices give the triangles at 0 and 3, and the
  // seventh is dropped and reported below.
  for (size_t t = 0; t + 3 <= indices.size(); t += 3) {
    const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
    const auto inRange = [count](int i) { return i >= 0 && static_cast<size_t>(i) < count; };
    if (!inRange(a) || !inRange(b) || !inRange(c)) {
      // One bad corner drops its whole triangle; keeping the other two would shift the grouping of
      // all that follow.
      skipped = true;
      continue;
    }
    indices_.insert(indices_.end(), {static_cast<unsigned>(a), static_cast<unsigned>(b), static_cast<unsigned>(c)});
  }
  if (skipped || indices.size() % 3 != 0) Report("triangles with missing corners were skipped");
  if (indices_.empty()) return;

  glBindTexture(GL_TEXTURE_2D, ours->id());
  Upload(GL_ARRAY_BUFFER, device_->vertexCapacity, vertices.data(), count * sizeof(Vertex));
  if (device_->wideIndices) {
    Upload(GL_ELEMENT_ARRAY_BUFFER, device_->indexCapacity, indices_.data(), indices_.size() * sizeof(unsigned));
    // With an index buffer bound, the last argument is a byte offset into it, so null means its
    // start.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    return;
  }
  // Nothing is cut off here: the kept indices are below `count`, which is at most 65536 on this
  // path.
  narrow_.assign(indices_.begin(), indices_.end());
  Upload(GL_ELEMENT_ARRAY_BUFFER, device_->indexCapacity, narrow_.data(), narrow_.size() * sizeof(unsigned short));
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(narrow_.size()), GL_UNSIGNED_SHORT, nullptr);
}

void WebGlRenderer::SetClip(std::optional<PixelRect> clip) {
  if (!device_->alive()) return;
  // An empty clip is kept as a flag that makes DrawTriangles return early. GL rejects a negative
  // scissor size and would keep the previous rectangle.
  clipHidesAll_ = clip && (clip->w <= 0 || clip->h <= 0);
  if (!clip || clipHidesAll_) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  // The scissor counts rows from the bottom.
  glEnable(GL_SCISSOR_TEST);
  // In a viewport 600 high, a clip at y 100 with height 50 starts at 600 - 100 - 50 = 450 from the
  // bottom.
  glScissor(clip->x, viewportH_ - clip->y - clip->h, clip->w, clip->h);
}

// `out` is assigned only at the end, so a failed read leaves it as it was.
bool WebGlRenderer::ReadPixels(Bitmap& out) {
  const int w = OutputWidth(), h = OutputHeight();
  if (!device_->alive() || w <= 0 || h <= 0) return false;
  Bitmap frame(w, h);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, frame.pixels.data());
  if (const GLenum failure = glGetError(); failure != GL_NO_ERROR) {
    Report("cannot read the frame back (WebGL error " + std::to_string(failure) + ")");
    return false;
  }
  // WebGL's rows run bottom to top.
  const size_t row = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> swap(row);
  // Swaps rows from both ends towards the middle: with 5 rows, 0 and 4, then 1 and 3; row 2 is
  // already in place.
  for (int y = 0; y < h / 2; ++y) {
    uint8_t* top = &frame.pixels[static_cast<size_t>(y) * row];
    uint8_t* bottom = &frame.pixels[static_cast<size_t>(h - 1 - y) * row];
    std::copy(top, top + row, swap.begin());
    std::copy(bottom, bottom + row, top);
    std::copy(swap.begin(), swap.end(), bottom);
  }
  FinishReadback(frame, opaqueFrame_);
  out = std::move(frame);
  return true;
}

}  // namespace engine
