#pragma once
#include <chrono>
#include <functional>
#include <memory>

// Runs calls into a library that can wait without bound for a server (libspeechd waits for
// every answer with no time-out) on a thread of its own, and waits for each at most a bound.
// A call that overruns is left to finish by itself; until it has, the guard is stalled and
// refuses further calls at once. A call must therefore own everything it touches (capture by
// value or through shared pointers): it can outlive its caller.
class StallGuard
{
public:
    StallGuard();
    ~StallGuard();
    StallGuard(const StallGuard &) = delete;
    StallGuard &operator=(const StallGuard &) = delete;

    // True when the call ran to its end within the bound; false when it overran or when an
    // earlier call is still running (it is then not started).
    bool run(std::function<void()> call, std::chrono::milliseconds bound);
    // An earlier call is still running.
    bool stalled() const;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};
