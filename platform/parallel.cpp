/*
 * Threads draw job indices from one shared atomic counter until it reaches `count`, so a slow job
 * occupies one thread while the others carry on.
 */
#include "platform/parallel.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

void RunInParallel(size_t count, const std::function<void(size_t)>& job, unsigned maxThreads) {
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < count; i = next++) job(i);
  };
  // hardware_concurrency() may return 0 when unknown; at least one thread is assumed.
  const size_t threads =
      std::min<size_t>({maxThreads, std::max(1u, std::thread::hardware_concurrency()), count});
  std::vector<std::thread> helpers;
  for (size_t t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;
    }
  }
  work();
  for (std::thread& t : helpers) t.join();
}

}  // namespace engine
