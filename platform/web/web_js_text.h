// Texts handed over by the JavaScript side (web_js_text.js): a block of [byte length][bytes]
// allocated there, taken here.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace engine::web {

// The text of a block, which is freed; nullopt for a null block (the browser had none).
inline std::optional<std::string> TakeJsText(void* block) {
  if (!block) return std::nullopt;
  uint32_t length = 0;
  std::memcpy(&length, block, sizeof length);
  std::string text(static_cast<const char*>(block) + sizeof length, length);
  std::free(block);
  return text;
}

// Arguments for the JavaScript side's trioText.read(ptr, length).
inline const char* JsData(std::string_view text) { return text.data() ? text.data() : ""; }

}  // namespace engine::web
