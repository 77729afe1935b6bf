// Saves a bitmap as a PNG file (screenshots of scripted runs).
#pragma once

#include <cstddef>  // bitmap.h uses size_t without including it
#include <string>

#include "platform/render/bitmap.h"

namespace engine {

// The file is replaced only once the new picture is complete, so a failed write never leaves
// a truncated PNG behind. False with `error` set on failure.
bool WritePng(const Bitmap& bitmap, const std::string& path, std::string& error);

}  // namespace engine
