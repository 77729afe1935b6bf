/*
 * Decides from the text alone whether a string is an http or https address with a host. Nothing is
 * decoded or looked up.
 */
#include "platform/sdl/web_url.h"

#include <cctype>
#include <string_view>

namespace engine {

namespace {

constexpr size_t kMaxUrlLength = 2048;

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// Spaces, control characters and backslashes are among what this refuses.
bool IsUrlChar(char c) {
  if (std::isalnum(static_cast<unsigned char>(c))) return true;
  return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

}  // namespace

bool IsWebUrl(std::string_view url) {
  if (url.size() > kMaxUrlLength) return false;
  size_t schemeLength = 0;
  if (StartsWithNoCase(url, "https://"))
    schemeLength = 8;
  else if (StartsWithNoCase(url, "http://"))
    schemeLength = 7;
  else
    return false;
  for (char c : url)
    if (!IsUrlChar(c)) return false;
  const std::string_view rest = url.substr(schemeLength);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  const size_t at = authority.rfind('@');
  const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  if (host.empty()) return false;
  if (host.front() == '[') {  // an IPv6 literal
    const size_t close = host.find(']');
    // The bracket must close and hold something: in "[]" it closes at 1, which is refused.
    return close != std::string_view::npos && close > 1;
  }
  return host.find(':') != 0;
}

}  // namespace engine
