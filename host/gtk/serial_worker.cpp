/*
 * Each posted job is moved to the heap and pushed to a one-thread GLib pool. The worker runs it,
 * frees it, and sends the function it returned back to the main loop as a one-shot idle source.
 */
#include "gtk/serial_worker.h"

namespace talvo {

SerialWorker::SerialWorker()
    // One thread, not exclusive: jobs run one after the other, first posted first.
    : pool_(g_thread_pool_new(run, nullptr, 1, FALSE, nullptr)) {}

SerialWorker::~SerialWorker() { g_thread_pool_free(pool_, FALSE, TRUE); }

void SerialWorker::post(Job job) { g_thread_pool_push(pool_, new Job(std::move(job)), nullptr); }

void SerialWorker::run(gpointer data, gpointer) {
  auto* job = static_cast<Job*>(data);
  auto* answer = new std::function<void()>((*job)());
  delete job;
  // The destroy notify deletes the answer after it has run, or if the source is removed first.
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer pending) {
        (*static_cast<std::function<void()>*>(pending))();
        return G_SOURCE_REMOVE;
      },
      answer, [](gpointer pending) { delete static_cast<std::function<void()>*>(pending); });
}

}  // namespace talvo
