/*
 * The constructor builds key, certificate, TLS context and listening socket in that order, then
 * starts one thread that handles connections one after another. Connections are counted on accept
 * and handshakes only on completion, so a test can tell a client that reached the server and
 * turned away from one that never came. A client that does get through receives the same short
 * reply whatever it asked for.
 */
#pragma once
// A TLS server on 127.0.0.1 whose certificate is made up at start and signed by itself, so that no
// client that verifies certificates completes a handshake with it. It counts the handshakes that
// did complete. Stops when destroyed.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "support/loopback_socket.h"

namespace testsupport {

class SelfSignedTlsServer {
  public:
    SelfSignedTlsServer() {
        key_ = EVP_EC_gen("P-256");
        cert_ = X509_new();
        if (!key_ || !cert_) {
            fail("cannot make a key");
            return;
        }
        // The field counts from zero, so 2 means version 3, which extensions need.
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        // Valid from a minute ago, so the start has passed when a client checks, until an hour
        // from now.
        X509_gmtime_adj(X509_getm_notBefore(cert_), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert_, name);
        // Right for the host, so that only the missing trust can stop a client.
        if (X509_EXTENSION* san =
                X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1")) {
            // Adds a copy, so the extension is freed here.
            X509_add_ext(cert_, san, -1);
            X509_EXTENSION_free(san);
        }
        // Signing comes after the other fields are set, because the signature covers them.
        if (!X509_sign(cert_, key_, EVP_sha256())) {
            fail("cannot sign");
            return;
        }
        ctx_ = SSL_CTX_new(TLS_server_method());
        if (!ctx_ || SSL_CTX_use_certificate(ctx_, cert_) != 1 || SSL_CTX_use_PrivateKey(ctx_, key_) != 1) {
            fail("cannot set up TLS");
            return;
        }

        LoopbackSocket s = listenOnLoopback(8);
        listen_ = s.fd;
        if (!s.ok) {
            fail("cannot listen");
            return;
        }
        port_ = s.port;
        thread_ = std::thread([this] { loop(); });
    }
    ~SelfSignedTlsServer() {
        // The thread must end before ctx_ is freed, since it makes sessions from it. After a
        // failed start the members not reached are still null, which the OpenSSL free calls
        // accept.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listen_ >= 0) ::close(listen_);
        SSL_CTX_free(ctx_);
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    SelfSignedTlsServer(const SelfSignedTlsServer&) = delete;
    SelfSignedTlsServer& operator=(const SelfSignedTlsServer&) = delete;

    std::string url(const std::string& target) const {
        return "https://127.0.0.1:" + std::to_string(port_) + target;
    }
    int handshakes() const { return handshakes_.load(); }
    int connections() const { return connections_.load(); }

  private:
    void fail(const char* why) { ADD_FAILURE() << "TLS server: " << why; }

    void loop() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!stop_ && std::chrono::steady_clock::now() < deadline) {
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            ++connections_;
            timeval limit{2, 0};  // a client that stalls the handshake does not hold the server
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
            SSL* ssl = SSL_new(ctx_);
            SSL_set_fd(ssl, fd);
            // Gives 1 once the client's last handshake message is in; a verifying client breaks
            // off before sending that, so it is not counted.
            if (SSL_accept(ssl) == 1) {
                ++handshakes_;
                char buffer[4096];
                SSL_read(ssl, buffer, sizeof buffer);
                const char reply[] =
                    "HTTP/1.1 200 OK\r\nContent-Length: 7\r\nConnection: close\r\n\r\ntrusted";
                // Leaves out the string's closing zero byte; the 7 bytes announced are the letters
                // of "trusted".
                SSL_write(ssl, reply, sizeof reply - 1);
                SSL_shutdown(ssl);
            }
            SSL_free(ssl);
            // A refused handshake leaves entries in this thread's error queue, which would
            // otherwise carry over to the next connection.
            ERR_clear_error();
            ::close(fd);
        }
    }

    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
    SSL_CTX* ctx_ = nullptr;
    int listen_ = -1, port_ = 0;
    // Atomic, as the thread and the test share this flag and the counts without a mutex.
    std::atomic<bool> stop_{false};
    std::atomic<int> handshakes_{0}, connections_{0};
    std::thread thread_;
};

}  // namespace testsupport
