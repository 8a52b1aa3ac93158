/*
 * Session signals reach one main-loop handler by two paths. A signalfd reads signals left pending
 * while every thread blocks them. A non-blocking pipe is filled by a process-wide handler in
 * threads that unblock them. takeOverSessionSignals must run first to block the set and open both
 * descriptors. watchSessionSignals then adds both as main-loop sources.
 */
#include "gtk/session_signals.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>

namespace talvo {
namespace {

constexpr int kSessionSignals[] = {SIGTERM, SIGINT, SIGHUP};
// Stays -1 when the takeover failed, so watchSessionSignals adds no sources.
int signalFd = -1;
int pipeFds[2] = {-1, -1};  // the handler writes to [1], the main loop reads [0]

sigset_t sessionSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kSessionSignals) sigaddset(&set, signal);
  return set;
}

// Runs in whichever thread the kernel chose: async-signal-safe calls only.
void onSessionSignal(int signal) {
  // write may change errno, and restoring it leaves the interrupted code's errno as it was.
  const int savedErrno = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  // A full pipe already holds enough wake-ups; the byte may be dropped.
  [[maybe_unused]] ssize_t written = ::write(pipeFds[1], &number, 1);
  errno = savedErrno;
}

using Handler = std::function<void(int)>;

gboolean readSignalFd(gint fd, GIOCondition, gpointer data) {
  struct signalfd_siginfo info;
  // The descriptor is non-blocking, so the loop drains every queued signal and ends at EAGAIN.
  while (::read(fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    (*static_cast<Handler*>(data))(static_cast<int>(info.ssi_signo));
  }
  return G_SOURCE_CONTINUE;
}

gboolean readPipe(gint fd, GIOCondition, gpointer data) {
  unsigned char numbers[64];
  ssize_t n;
  while ((n = ::read(fd, numbers, sizeof numbers)) > 0) {
    for (ssize_t i = 0; i < n; ++i) (*static_cast<Handler*>(data))(numbers[i]);
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace

bool takeOverSessionSignals() {
  const sigset_t set = sessionSignalSet();
  if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) return false;
  if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction action = {};
  action.sa_handler = onSessionSignal;
  action.sa_flags = SA_RESTART;
  // No other signal can interrupt the handler while it runs.
  sigfillset(&action.sa_mask);
  for (int signal : kSessionSignals) {
    if (sigaction(signal, &action, nullptr) != 0) return false;
  }
  signalFd = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
  return signalFd >= 0;
}

void watchSessionSignals(std::function<void(int signal)> onSignal) {
  if (signalFd < 0) return;
  auto* handler = new Handler(std::move(onSignal));  // lives with the process
  g_unix_fd_add(signalFd, G_IO_IN, readSignalFd, handler);
  g_unix_fd_add(pipeFds[0], G_IO_IN, readPipe, handler);
}

void restoreDefaultSignals() {
  const sigset_t set = sessionSignalSet();
  // Handlers return to the default before the unblock, so a signal arriving afterwards takes its
  // default action instead of writing to the pipe.
  for (int signal : kSessionSignals) ::signal(signal, SIG_DFL);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace talvo
