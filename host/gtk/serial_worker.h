// Runs slow work (file writes) one job at a time, in the order it was posted, on
// a thread of its own, so that the window stays responsive; each job's answer
// runs back on the main thread.
#pragma once

#include <glib.h>

#include <functional>

namespace talvo {

class SerialWorker {
 public:
  // A job runs on the worker thread and returns what is to run on the main thread.
  using Job = std::function<std::function<void()>()>;

  SerialWorker();
  // Waits for every posted job to finish: a write the page started is completed.
  ~SerialWorker();
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;

  void post(Job job);

 private:
  static void run(gpointer job, gpointer);
  GThreadPool* pool_;
};

}  // namespace talvo
