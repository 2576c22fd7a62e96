#pragma once
// The stand-in server in a child process, so that a benchmark's heap counts
// the client alone: the child builds the answer itself, serves it, and ends
// when the parent closes its end of their socket (or dies).
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>

#include "services/StandInServer.h"

namespace {

class ForkedStandIn {
 public:
  // Forks only while this process runs one thread, as a child of a threaded
  // process could find a lock held for ever; Port() says whether it serves.
  ForkedStandIn(const std::string& path, const std::function<Qn::Services::ScriptedAnswer()>& makeAnswer) {
    std::error_code error;
    const auto tasks = std::filesystem::directory_iterator("/proc/self/task", error);
    if (error || std::distance(tasks, std::filesystem::directory_iterator()) != 1) {
      m_failure = "threads are running";
      return;
    }
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
      m_failure = "no socket pair";
      return;
    }
    m_child = fork();
    if (m_child == 0) {
      ::close(ends[0]);
      Serve(ends[1], path, makeAnswer);
    }
    ::close(ends[1]);
    m_socket = ends[0];
    if (m_child < 0 || ::read(m_socket, &m_port, sizeof m_port) != static_cast<ssize_t>(sizeof m_port)) {
      m_port = 0;
      m_failure = "the child did not serve";
    }
  }
  ~ForkedStandIn() {
    if (m_socket >= 0)
      ::close(m_socket);
    if (m_child > 0) {
      int status = 0;
      waitpid(m_child, &status, 0);
    }
  }
  ForkedStandIn(const ForkedStandIn&) = delete;
  ForkedStandIn& operator=(const ForkedStandIn&) = delete;

  // 0 when no child serves; Failure() then says why.
  int Port() const { return m_port; }
  const std::string& Failure() const { return m_failure; }

 private:
  // The child's whole life: it never returns into the benchmark program.
  [[noreturn]] static void Serve(int socket, const std::string& path,
                                 const std::function<Qn::Services::ScriptedAnswer()>& makeAnswer) {
    signal(SIGPIPE, SIG_IGN);
    Qn::Services::StandInServer server;
    int port = server.Start();
    if (port != 0)
      server.Answer(path, makeAnswer());
    if (::write(socket, &port, sizeof port) == static_cast<ssize_t>(sizeof port) && port != 0) {
      char ignored;
      while (::read(socket, &ignored, 1) > 0) {
      }
    }
    server.Stop();
    _exit(0);  // the parent's exit handlers (its temporary folders) are not the child's
  }

  pid_t m_child = -1;
  int m_socket = -1;
  int m_port = 0;
  std::string m_failure;
};

}  // namespace
