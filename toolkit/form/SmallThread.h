#pragma once

#include <cstddef>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

#include <pthread.h>

// Runs `work` on a thread of its own and returns the future of its result. The thread takes a
// small stack, not the system's default of several megabytes, as the work it is for needs little:
// where address space is limited, what is left then goes to the window. Where no thread can start
// (a limit on processes, no address space left for even that stack), `work` runs on the thread
// that first asks for the result, when it asks.
template <class Work> std::future<std::invoke_result_t<Work &>> RunOnSmallThread(Work work)
{
    using Task = std::packaged_task<std::invoke_result_t<Work &>()>;
    constexpr std::size_t kStack = std::size_t(512) << 10;
    auto task = std::make_unique<Task>(work);
    auto result = task->get_future();
    pthread_attr_t attributes;
    bool started = false;
    if (pthread_attr_init(&attributes) == 0) {
        pthread_t thread;
        started = pthread_attr_setstacksize(&attributes, kStack) == 0 &&
                  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) == 0 &&
                  pthread_create(
                      &thread, &attributes,
                      [](void *owned) -> void * {
                          (*std::unique_ptr<Task>(static_cast<Task *>(owned)))();
                          return nullptr;
                      },
                      task.get()) == 0;
        pthread_attr_destroy(&attributes);
    }
    if (!started)
        return std::async(std::launch::deferred, std::move(work));
    task.release(); // the thread owns it now
    return result;
}
