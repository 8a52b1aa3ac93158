// The worker that runs the host's disk work: a job that throws, or an answer that
// throws, is reported, and the jobs after it still run in order.
#include "gtk/bridge/serial_worker.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace talvo {
namespace {

TEST(SerialWorkerTest, AJobThatThrowsIsReportedAsAFailureAndTheWorkerGoesOn) {
  std::vector<std::string> events;
  auto failed = [&events](const std::string& reason) { events.push_back("failed: " + reason); };
  {
    SerialWorker worker;
    worker.post([]() -> std::function<void()> { throw std::runtime_error("the disk is on fire"); },
                failed);
    worker.post([]() -> std::function<void()> { throw 42; }, failed);
    worker.post(
        [&events]() -> std::function<void()> {
          return [&events]() {
            events.push_back("answer that throws");
            throw std::runtime_error("in the answer");
          };
        },
        failed);
    worker.post(
        [&events]() -> std::function<void()> {
          return [&events]() { events.push_back("answered"); };
        },
        failed);
    // The answers arrive on this thread's main context, in the order of the jobs.
    while (events.size() < 4) g_main_context_iteration(nullptr, TRUE);
  }
  EXPECT_EQ(events,
            (std::vector<std::string>{"failed: the disk is on fire", "failed: an unexpected error",
                                      "answer that throws", "answered"}));
}

}  // namespace
}  // namespace talvo
