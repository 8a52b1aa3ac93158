#include "gtk/bridge/serial_worker.h"

#include <cstdio>
#include <exception>
#include <memory>

namespace talvo {
namespace {

using Answer = std::function<void()>;

// The main thread runs the answer; one that throws is reported and the loop goes on,
// since an exception must not cross GLib's C frames.
gboolean runAnswer(gpointer pending) {
  try {
    (*static_cast<Answer*>(pending))();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "a file operation's answer failed: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "a file operation's answer failed\n");
  }
  return G_SOURCE_REMOVE;
}

}  // namespace

struct SerialWorker::Posted {
  Job job;
  Failed failed;
};

SerialWorker::SerialWorker()
    // One thread, not exclusive: jobs run one after the other, first posted first.
    : pool_(g_thread_pool_new(run, nullptr, 1, FALSE, nullptr)) {}

SerialWorker::~SerialWorker() { g_thread_pool_free(pool_, FALSE, TRUE); }

void SerialWorker::post(Job job, Failed failed) {
  g_thread_pool_push(pool_, new Posted{std::move(job), std::move(failed)}, nullptr);
}

// The thread's edge: nothing a job throws goes further than here.
void SerialWorker::run(gpointer data, gpointer) {
  std::unique_ptr<Posted> posted(static_cast<Posted*>(data));
  Answer answer;
  try {
    answer = posted->job();
  } catch (const std::exception& error) {
    answer = [failed = posted->failed, reason = std::string(error.what())]() { failed(reason); };
  } catch (...) {
    answer = [failed = posted->failed]() { failed("an unexpected error"); };
  }
  posted.reset();  // what the job held goes on this thread, not the main one
  if (!answer) return;
  g_idle_add_full(G_PRIORITY_DEFAULT, runAnswer, new Answer(std::move(answer)),
                  [](gpointer pending) { delete static_cast<Answer*>(pending); });
}

}  // namespace talvo
