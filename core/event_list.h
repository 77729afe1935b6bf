// One event of the hub: an ordered list of subscribers called synchronously in subscription
// order. A subscriber is a bound operation of an object (object pointer + member function),
// or a free function identified by a token.
//
// An emit walks the list as it stood when the emit began, so a handler that subscribes during
// an emit is first called by the next emit. A subscriber removed during an emit is not called
// by that emit any more: listeners unsubscribe when they are destroyed, and calling into a
// destroyed object would crash. The walk holds a shared snapshot, so emitting never allocates
// (some events are raised every frame); subscribing and unsubscribing build a new list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace trio {

using EventToken = uint64_t;

template <class... Args>
class EventList {
 public:
  // Adds `method` of `object` at the end of the list; the same pair may be added twice.
  template <class C, class M>
  void Add(C* object, M method) {
    static_assert(std::is_member_function_pointer_v<M>, "subscribe a member function of the listener");
    static_assert(std::is_invocable_v<M, C*, Args...>, "the handler does not take this event's arguments");
    static_assert(sizeof(M) <= kMethodBytes, "member function pointer too large");
    if (!object || !method) return;
    auto entry = std::make_shared<Entry>();
    entry->object = static_cast<const void*>(object);
    entry->methodType = &typeid(M);
    std::memcpy(entry->method, &method, sizeof(M));
    entry->invoke = &Invoke<C, M>;
    Append(std::move(entry));
  }

  // Removes the last entry of this object and member function; nothing when there is none.
  template <class C, class M>
  void Remove(C* object, M method) {
    if (!object || !method) return;
    RemoveLastWhere([&](const Entry& e) {
      return e.object == static_cast<const void*>(object) && e.methodType && *e.methodType == typeid(M) &&
             std::memcmp(e.method, &method, sizeof(M)) == 0;
    });
  }

  // A free function; the token removes it again.
  EventToken Add(std::function<void(Args...)> function) {
    if (!function) return 0;
    auto entry = std::make_shared<Entry>();
    entry->function = std::move(function);
    entry->token = ++lastToken_;
    const EventToken token = entry->token;
    Append(std::move(entry));
    return token;
  }
  void Remove(EventToken token) {
    if (token == 0) return;
    RemoveLastWhere([token](const Entry& e) { return e.token == token; });
  }

  // Calls every subscriber in order with these arguments; nothing when there is none.
  void operator()(Args... args) const { Emit(args...); }
  void Emit(Args... args) const {
    const std::shared_ptr<const List> snapshot = list_;  // a reference count, no allocation
    if (!snapshot) return;
    for (const std::shared_ptr<Entry>& entry : *snapshot) {
      if (entry->removed) continue;
      if (entry->invoke)
        entry->invoke(*entry, args...);
      else
        entry->function(args...);
    }
  }

  size_t size() const { return list_ ? list_->size() : 0; }
  bool empty() const { return size() == 0; }
  void Clear() {
    if (list_)
      for (const auto& entry : *list_) entry->removed = true;
    list_.reset();
  }

 private:
  static constexpr size_t kMethodBytes = 4 * sizeof(void*);

  struct Entry {
    const void* object = nullptr;
    const std::type_info* methodType = nullptr;
    alignas(std::max_align_t) unsigned char method[kMethodBytes] = {};
    void (*invoke)(const Entry&, Args...) = nullptr;
    std::function<void(Args...)> function;
    EventToken token = 0;
    bool removed = false;
  };
  using List = std::vector<std::shared_ptr<Entry>>;

  template <class C, class M>
  static void Invoke(const Entry& e, Args... args) {
    M method;
    std::memcpy(&method, e.method, sizeof(M));
    C* object = static_cast<C*>(const_cast<void*>(e.object));
    std::invoke(method, object, args...);
  }

  void Append(std::shared_ptr<Entry> entry) {
    auto next = std::make_shared<List>();
    if (list_) {
      next->reserve(list_->size() + 1);
      *next = *list_;
    }
    next->push_back(std::move(entry));
    list_ = std::move(next);
  }

  template <class Pred>
  void RemoveLastWhere(Pred matches) {
    if (!list_) return;
    for (size_t i = list_->size(); i-- > 0;) {
      if (!matches(*(*list_)[i])) continue;
      (*list_)[i]->removed = true;
      auto next = std::make_shared<List>(*list_);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
      list_ = std::move(next);
      return;
    }
  }

  std::shared_ptr<const List> list_;
  EventToken lastToken_ = 0;
};

}  // namespace trio
