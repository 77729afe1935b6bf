// Which addresses the game may hand to the system's browser.
#pragma once

#include <string_view>

namespace engine {

// True for an absolute http or https address with a host, written in the characters an
// address may contain (non-ASCII must be percent-encoded). Everything else (file:, custom
// schemes, spaces, control characters) is refused, so nothing but a web page gets opened.
bool IsWebUrl(std::string_view url);

}  // namespace engine
