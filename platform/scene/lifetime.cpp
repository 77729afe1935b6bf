/*
 * Keeps one process-wide list of observers and calls them in registration order with the address
 * of an object being destroyed.
 */
#include "platform/scene/lifetime.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
struct Entry {
  int token;
  ObjectLifetime::Observer observer;
};
// The function-local static is built on first use, so registering during static initialisation
// works too.
std::vector<Entry>& Observers() {
  static std::vector<Entry> observers;
  return observers;
}
int g_nextToken = 1;
}  // namespace

int ObjectLifetime::AddObserver(Observer observer) {
  Observers().push_back({g_nextToken, std::move(observer)});
  return g_nextToken++;
}

void ObjectLifetime::RemoveObserver(int token) {
  auto& list = Observers();
  list.erase(std::remove_if(list.begin(), list.end(), [token](const Entry& e) { return e.token == token; }),
             list.end());
}

void ObjectLifetime::NotifyDestroyed(const void* object) {
  for (auto& e : Observers()) e.observer(object);
}

}  // namespace engine
