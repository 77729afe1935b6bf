// Independent jobs run on a few threads at once, for start-up work that only reads files and
// builds values of its own (parsing the screen templates). The caller's thread takes part and
// the call returns when every job has finished.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Runs job(0) .. job(count - 1), each exactly once, on at most `maxThreads` threads. Jobs must
// not touch shared state; where a thread cannot be started, the others do its share.
void RunInParallel(size_t count, const std::function<void(size_t)>& job, unsigned maxThreads = 4);

}  // namespace engine
