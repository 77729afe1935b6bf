// What the localisation tests share: the device's language pinned through LC_ALL (restored
// afterwards), and text records whose every column says which column it is.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "core/configs.h"

namespace trio::testing_support {

class DeviceLocale {
 public:
  explicit DeviceLocale(const char* posixName) {
    if (const char* old = std::getenv("LC_ALL")) saved_ = old;
    Set(posixName);
  }
  ~DeviceLocale() {
    if (saved_)
      ::setenv("LC_ALL", saved_->c_str(), 1);
    else
      ::unsetenv("LC_ALL");
  }
  DeviceLocale(const DeviceLocale&) = delete;
  DeviceLocale& operator=(const DeviceLocale&) = delete;

  void Set(const char* posixName) { ::setenv("LC_ALL", posixName, 1); }

 private:
  std::optional<std::string> saved_;
};

// A record of `id` whose column texts are "<tag>:<column>", e.g. "a:EN", "a:RU".
inline void PutColumnsRecord(const std::string& id, const std::string& tag) {
  Configs::TLanguages.Put(id, {id, tag + ":ZH_CN", tag + ":ZH_TW", tag + ":EN", tag + ":ID", tag + ":HI",
                               tag + ":PT", tag + ":JP", tag + ":RU"});
}

}  // namespace trio::testing_support
