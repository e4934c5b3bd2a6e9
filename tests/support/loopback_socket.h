#pragma once
// A listening TCP socket on 127.0.0.1 at a port the system picks, for the tests' own servers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace testsupport {

struct LoopbackSocket {
    int fd = -1;            // open even when listening failed: the owner closes it
    sockaddr_in address{};  // where it listens, for clients
    int port = 0;
    bool ok = false;  // bound, listening, and its port known
};

inline LoopbackSocket listenOnLoopback(int backlog) {
    LoopbackSocket s;
    s.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in& a = s.address;
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    s.ok = s.fd >= 0 && ::bind(s.fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
           ::listen(s.fd, backlog) == 0 && ::getsockname(s.fd, reinterpret_cast<sockaddr*>(&a), &len) == 0;
    if (s.ok) s.port = ntohs(a.sin_port);
    return s;
}

}  // namespace testsupport
