#include "gtk/session_signals.h"

#include <glib-unix.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace talvo {
namespace {

constexpr int kSessionSignals[] = {SIGTERM, SIGINT, SIGHUP};
int signalFd = -1;

sigset_t sessionSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kSessionSignals) sigaddset(&set, signal);
  return set;
}

}  // namespace

bool takeOverSessionSignals() {
  const sigset_t set = sessionSignalSet();
  // Blocked signals are kept pending even while ignored, so the signalfd still reads them.
  if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) return false;
  for (int signal : kSessionSignals) ::signal(signal, SIG_IGN);
  signalFd = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
  return signalFd >= 0;
}

void watchSessionSignals(std::function<void(int signal)> onSignal) {
  if (signalFd < 0) return;
  auto* handler = new std::function<void(int)>(std::move(onSignal));  // lives with the process
  g_unix_fd_add(
      signalFd, G_IO_IN,
      [](gint fd, GIOCondition, gpointer data) -> gboolean {
        struct signalfd_siginfo info;
        while (read(fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
          (*static_cast<std::function<void(int)>*>(data))(static_cast<int>(info.ssi_signo));
        }
        return G_SOURCE_CONTINUE;
      },
      handler);
}

void restoreDefaultSignals() {
  const sigset_t set = sessionSignalSet();
  for (int signal : kSessionSignals) ::signal(signal, SIG_DFL);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace talvo
