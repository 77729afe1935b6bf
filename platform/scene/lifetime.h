// Lets long-lived engine systems (the tween engine) forget objects as they are destroyed, so a
// tween never touches a freed node or component. Nodes and components report themselves here.
#pragma once

#include <functional>
#include <vector>

namespace engine {

class ObjectLifetime {
 public:
  using Observer = std::function<void(const void*)>;
  // Returns a token for RemoveObserver.
  static int AddObserver(Observer observer);
  static void RemoveObserver(int token);
  static void NotifyDestroyed(const void* object);
};

}  // namespace engine
