/*
 * One acceptor thread takes connections and gives each a worker thread of its own, which reads one
 * request, picks a reply, sends it and closes. The test's thread and the workers share the reply
 * tables and the request log under a single mutex, so replies may be added while the server runs.
 * The socket loops wait in 20 ms slices and look for a stop in between, so that destruction need
 * not wait for a silent client.
 */
#pragma once
// A small threaded HTTP/1.1 server for tests: bound to 127.0.0.1 on a port the system picks, it
// serves canned replies by path, one connection per reply, and records what it was sent. It stops
// when destroyed, and by itself after a minute in case a test never lets it go.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/http.h"
#include "support/loopback_socket.h"

namespace testsupport {

class LoopbackServer {
  public:
    struct Reply {
        int status = 200;
        platform::HttpHeaders headers;
        std::string body;
        bool chunked = false;  // no Content-Length: the body's size is only known as it arrives
        int holdMs = 0;        // waits this long before replying (less when the server stops)
    };
    struct Received {
        std::string method, target, body;
        platform::HttpHeaders headers;
        std::optional<std::string> header(const std::string& name) const {
            platform::HttpResponse r;
            r.headers = headers;
            return r.header(name);
        }
    };

    LoopbackServer() {
        LoopbackSocket s = listenOnLoopback(64);
        // Kept before the check, since the descriptor can be open although listening failed, and
        // the destructor closes it.
        listen_ = s.fd;
        if (!s.ok) {
            ADD_FAILURE() << "loopback server: cannot listen";
            return;
        }
        port_ = s.port;
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~LoopbackServer() {
        {
            // Set under the mutex so that a worker about to sleep in its hold cannot check stop_
            // and then miss the wake-up.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        // The acceptor alone adds workers, so once it has ended the list is final.
        if (acceptor_.joinable()) acceptor_.join();
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(mutex_);
            // Moved out and joined without the mutex: the workers lock it themselves in stopping()
            // and serve(), so joining under it would hang.
            workers.swap(workers_);
        }
        for (auto& w : workers) w.join();
        if (listen_ >= 0) ::close(listen_);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // The reply for a target (path and query as sent), or for its path when no target matches.
    void on(const std::string& target, Reply reply) {
        std::lock_guard lock(mutex_);
        replies_[target] = std::move(reply);
    }
    // A reply made from the request itself (on the server's thread), ahead of any canned one.
    using Handler = std::function<Reply(const Received&)>;
    // Keyed by path without a query, as serve() cuts that off before looking. The handler runs
    // with mutex_ held, so it must not call on() or received(), which lock it again.
    void on(const std::string& target, Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_[target] = std::move(handler);
    }
    int port() const { return port_; }
    std::string url(const std::string& target) const {
        return "http://127.0.0.1:" + std::to_string(port_) + target;
    }
    // A copy, so the test can walk it while workers add more. A request is logged before its reply
    // goes out, so a client that has its reply finds its request here.
    std::vector<Received> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    // Also counts connections that closed before sending a whole request, so it can exceed the
    // size of received().
    int connections() const { return connections_.load(); }

  private:
    // Locks mutex_, so callers must not hold it.
    bool stopping() {
        std::lock_guard lock(mutex_);
        return stop_ || std::chrono::steady_clock::now() > deadline_;
    }

    void acceptLoop() {
        while (!stopping()) {
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            ++connections_;
            std::lock_guard lock(mutex_);
            // Finished threads stay in the list until the destructor joins them. The descriptor is
            // closed here, whichever way serve() returns.
            workers_.emplace_back([this, fd] {
                serve(fd);
                ::close(fd);
            });
        }
    }

    // Reads until `complete` holds; false when the peer went first or the server stops.
    bool readUntil(int fd, std::string& buffer, const std::function<bool()>& complete) {
        char chunk[16384];
        // Checked before the first read, because the body may have arrived along with the headers,
        // or be empty.
        while (!complete()) {
            if (stopping()) return false;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) return false;
            buffer.append(chunk, static_cast<size_t>(n));
        }
        return true;
    }

    bool sendAll(int fd, const std::string& data) {
        size_t done = 0;
        while (done < data.size()) {
            if (stopping()) return false;
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            // May take only part of the data, hence done. MSG_NOSIGNAL turns a write to a closed
            // peer into an error instead of a SIGPIPE that would end the test process.
            ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return false;  // the client let go (a size cap, a time-out)
            done += static_cast<size_t>(n);
        }
        return true;
    }

    void serve(int fd) {
        std::string in;
        if (!readUntil(fd, in, [&] { return in.find("\r\n\r\n") != std::string::npos; })) return;
        size_t headEnd = in.find("\r\n\r\n");
        Received r;
        size_t lineEnd = in.find("\r\n");
        std::string requestLine = in.substr(0, lineEnd);
        // The first and last spaces bound the target: "GET /a?b=1 HTTP/1.1" has them at 3 and 10,
        // which leaves the 6 characters from 4.
        size_t s1 = requestLine.find(' '), s2 = requestLine.rfind(' ');
        r.method = requestLine.substr(0, s1);
        r.target = requestLine.substr(s1 + 1, s2 - s1 - 1);
        size_t length = 0;
        // The last header's line end is at headEnd itself, so stepping over it ends the loop;
        // without headers the loop starts past headEnd and never runs.
        for (size_t at = lineEnd + 2; at < headEnd;) {
            size_t end = in.find("\r\n", at);
            std::string line = in.substr(at, end - at);
            at = end + 2;
            size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            r.headers.emplace_back(line.substr(0, colon), value);
        }
        if (auto cl = r.header("Content-Length")) length = std::stoul(*cl);
        in.erase(0, headEnd + 4);
        if (!readUntil(fd, in, [&] { return in.size() >= length; })) return;
        r.body = in.substr(0, length);

        Reply reply{404, {}, "not found"};
        {
            std::lock_guard lock(mutex_);
            received_.push_back(r);
            auto it = replies_.find(r.target);
            // A request for "/a?x=1" tries that whole target first, then "/a".
            if (it == replies_.end()) it = replies_.find(r.target.substr(0, r.target.find('?')));
            if (it != replies_.end()) reply = it->second;
            auto h = handlers_.find(r.target.substr(0, r.target.find('?')));
            if (h != handlers_.end()) reply = h->second(r);
        }
        if (reply.holdMs > 0) {
            std::unique_lock lock(mutex_);
            // Waiting releases the mutex, so other connections are served meanwhile, and the
            // destructor's notify cuts the hold short.
            wake_.wait_for(lock, std::chrono::milliseconds(reply.holdMs), [this] { return stop_; });
        }
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " Canned\r\n";
        for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
        if (reply.chunked)
            out += "Transfer-Encoding: chunked\r\n";
        else
            out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        out += "Connection: close\r\n\r\n";
        if (!reply.chunked) {
            out += reply.body;
        } else {
            // A body of 20000 bytes goes out as chunks of 8192, 8192 and 3616, their sizes in hex:
            // 2000, 2000 and e20. An empty body yields just the closing zero chunk.
            for (size_t at = 0; at < reply.body.size(); at += 8192) {
                std::string piece = reply.body.substr(at, 8192);
                char size[32];
                std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
                out += size + piece + "\r\n";
            }
            out += "0\r\n\r\n";
        }
        sendAll(fd, out);
        ::shutdown(fd, SHUT_WR);
    }

    int listen_ = -1, port_ = 0;
    std::atomic<int> connections_{0};
    // Guards stop_, both reply tables, received_ and workers_; mutable for the const received().
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::chrono::steady_clock::time_point deadline_ =
        std::chrono::steady_clock::now() + std::chrono::minutes(1);
    std::map<std::string, Reply> replies_;
    std::map<std::string, Handler> handlers_;
    std::vector<Received> received_;
    std::thread acceptor_;
    std::vector<std::thread> workers_;
};

// What a form-decoding service makes of a form-encoded text ("+" is a space, "%XX" a byte).
inline std::string formDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // "a+b%2Fc" gives "a b/c". A "%" with fewer than two characters after it, as at the end of
        // "50%", is kept as it is.
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace testsupport
