#include "gtk/view/raise_channel.h"

#include <glib-unix.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "core/unique_fd.h"
#include "gtk/gobject_ptr.h"

namespace talvo {
namespace {

constexpr char kRaised[] = "raised\n";
constexpr int kAnswerTimeoutSeconds = 10;
constexpr int kRequestTimeoutSeconds = 2;
constexpr size_t kMaxRequest = 64;
using RaiseHandler = std::function<void(const std::string&)>;

// The day a request names: its one line, read until the caller stops writing.
std::string readRequest(int client) {
  const timeval timeout{kRequestTimeoutSeconds, 0};
  ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  char buffer[kMaxRequest + 1] = {};
  size_t got = 0;
  while (got < kMaxRequest) {
    const ssize_t n = ::recv(client, buffer + got, kMaxRequest - got, 0);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  std::string line(buffer, got);
  const size_t end = line.find('\n');
  return end == std::string::npos ? std::string() : line.substr(0, end);
}

// The abstract address (a leading NUL) named after the resolved profile folder.
socklen_t raiseAddress(const std::string& profileDir, sockaddr_un& address) {
  char buffer[PATH_MAX];
  const std::string profile = ::realpath(profileDir.c_str(), buffer) ? buffer : profileDir;
  OwnedChars digest(g_compute_checksum_for_string(G_CHECKSUM_SHA256, profile.c_str(), -1));
  const std::string name = std::string("talvo-calendar-raise-") + digest.get();
  address = {};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
}

gboolean onConnection(gint listener, GIOCondition, gpointer data) {
  const UniqueFd client(::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC));
  if (!client) return G_SOURCE_CONTINUE;
  // The accepted socket inherits no O_NONBLOCK: the read waits for the request line.
  const std::string dateKey = readRequest(client.get());
  // Any connection is a request: the window comes forward, then the caller hears so.
  (*static_cast<RaiseHandler*>(data))(dateKey);
  [[maybe_unused]] ssize_t written =
      ::send(client.get(), kRaised, sizeof kRaised - 1, MSG_NOSIGNAL);
  return G_SOURCE_CONTINUE;
}

}  // namespace

bool listenForRaise(const std::string& profileDir, RaiseHandler onRaise) {
  sockaddr_un address;
  const socklen_t length = raiseAddress(profileDir, address);
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!fd) return false;
  if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(fd.get(), 4) != 0) {
    return false;
  }
  // The socket and the handler live with the process.
  g_unix_fd_add(fd.release(), G_IO_IN, onConnection, new RaiseHandler(std::move(onRaise)));
  return true;
}

bool askToRaise(const std::string& profileDir, const std::string& dateKey) {
  sockaddr_un address;
  const socklen_t length = raiseAddress(profileDir, address);
  const UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket) return false;
  const int fd = socket.get();
  // A copy that hangs must not hang this launch too.
  const timeval timeout{kAnswerTimeoutSeconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  bool raised = false;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) {
    const std::string request = dateKey + "\n";
    [[maybe_unused]] ssize_t sent = ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    ::shutdown(fd, SHUT_WR);
    char answer[sizeof kRaised] = {};
    raised = ::recv(fd, answer, sizeof answer - 1, MSG_WAITALL) ==
                 static_cast<ssize_t>(sizeof kRaised - 1) &&
             std::strcmp(answer, kRaised) == 0;
  }
  return raised;
}

}  // namespace talvo
