// Runs slow work (file writes) one job at a time, in the order it was posted, on
// a thread of its own, so that the window stays responsive; each job's answer
// runs back on the main thread.
#pragma once

#include <glib.h>

#include <functional>
#include <string>

namespace talvo {

class SerialWorker {
 public:
  // A job runs on the worker thread and returns what is to run on the main thread.
  using Job = std::function<std::function<void()>()>;
  // Runs on the main thread instead of the answer when the job threw; gets what it threw.
  using Failed = std::function<void(const std::string& reason)>;

  SerialWorker();
  // Waits for every posted job to finish: a write the page started is completed.
  ~SerialWorker();
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;

  // A job that throws is reported through `failed`; the jobs after it still run.
  void post(Job job, Failed failed);

 private:
  struct Posted;
  static void run(gpointer posted, gpointer);
  GThreadPool* pool_;
};

}  // namespace talvo
