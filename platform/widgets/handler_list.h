// Callbacks added and removed at run time by id, as buttons and toggles keep them. A call runs
// the handlers that were there when it began, so handlers added or removed by a handler take
// effect from the next call; it stops early if a handler destroyed the list's owner.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class HandlerList {
 public:
  HandlerList() = default;
  ~HandlerList() { *alive_ = false; }
  HandlerList(const HandlerList&) = delete;
  HandlerList& operator=(const HandlerList&) = delete;

  // The id to remove it by; 0 (never a valid id) for an empty function, which is not kept.
  int Add(std::function<void(Args...)> handler) {
    if (!handler) return 0;
    entries_.emplace_back(++lastId_, std::move(handler));
    return lastId_;
  }
  bool Remove(int id) {
    return std::erase_if(entries_, [id](const auto& e) { return e.first == id; }) > 0;
  }
  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

  void Invoke(Args... args) {
    if (entries_.empty()) return;
    const auto snapshot = entries_;
    const std::shared_ptr<bool> alive = alive_;
    for (const auto& entry : snapshot) {
      entry.second(args...);
      if (!*alive) return;
    }
  }

 private:
  std::vector<std::pair<int, std::function<void(Args...)>>> entries_;
  int lastId_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
