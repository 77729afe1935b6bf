#include "platform/resources/resources.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// A resource path names a file inside the assets folder and nothing else: no climbing out,
// no absolute paths, no Windows separators, no NUL bytes that would cut the name short.
bool IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

bool IsSafeExtension(std::string_view ext) {
  return ext.empty() || (ext.front() == '.' && ext.find('/') == std::string_view::npos &&
                         ext.find('\\') == std::string_view::npos &&
                         ext.find('\0') == std::string_view::npos && ext != "." && ext != "..");
}

bool IsRegularFile(const std::string& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::optional<std::string> Resources::FilePath(std::string_view resourcePath,
                                               std::string_view extension) const {
  if (!IsSafeRelativePath(resourcePath) || !IsSafeExtension(extension)) return std::nullopt;
  std::string file = root_;
  if (file.empty() || file.back() != '/') file += '/';
  file.append(resourcePath);
  file.append(extension);
  return file;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath, std::string& error,
                                               std::string_view extension) const {
  const std::optional<std::string> file = FilePath(resourcePath, extension);
  if (!file) {
    error = "cannot read \"" + std::string(resourcePath) + "\": not a valid resource path";
    return std::nullopt;
  }
  struct stat info {};
  if (::stat(file->c_str(), &info) != 0) {
    error = "cannot read " + *file + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    error = "cannot read " + *file + ": not a regular file";
    return std::nullopt;
  }
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    error = "cannot read " + *file + ": " + std::strerror(errno);
    return std::nullopt;
  }
  // One read of the size the file has: copying through the stream buffer a character at a
  // time costs more than the parse in the browser build.
  std::string text(static_cast<size_t>(info.st_size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (!in.bad() && in.good() && in.peek() != std::char_traits<char>::eof()) {
    std::ostringstream rest;  // the file grew since it was measured
    rest << in.rdbuf();
    text += rest.str();
  }
  if (in.bad()) {
    error = "cannot read " + *file + ": read error";
    return std::nullopt;
  }
  return text;
}

std::optional<std::string> Resources::FindFile(std::string_view resourcePath,
                                               std::initializer_list<std::string_view> extensions) const {
  for (std::string_view ext : extensions) {
    std::optional<std::string> file = FilePath(resourcePath, ext);
    if (file && IsRegularFile(*file)) return file;
  }
  return std::nullopt;
}

}  // namespace engine
