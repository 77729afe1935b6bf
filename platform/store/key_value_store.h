// The persistent key-value store: 32-bit integers, 32-bit floats and strings under string keys.
// Reading a missing key, or a key stored with another kind, gives the caller's default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual int32_t GetInt(std::string_view key, int32_t defaultValue) = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual float GetFloat(std::string_view key, float defaultValue) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // The writes made between the two calls may be committed together when the second one returns
  // (one commit per frame instead of one per write). Stores that commit each write at once
  // ignore both.
  virtual void BeginFrameWrites() {}
  virtual void CommitFrameWrites() {}
};

// Holds the writes of one frame together and commits them when it goes out of scope, whichever
// way the frame ends.
class FrameWrites {
 public:
  explicit FrameWrites(KeyValueStore* store) : store_(store) {
    if (store_) store_->BeginFrameWrites();
  }
  ~FrameWrites() {
    if (store_) store_->CommitFrameWrites();
  }
  FrameWrites(const FrameWrites&) = delete;
  FrameWrites& operator=(const FrameWrites&) = delete;

 private:
  KeyValueStore* store_;
};

}  // namespace engine
