#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP server on 127.0.0.1 for download tests: each accepted connection
// gets its request read and then the next scripted answer. It serves at most
// as many connections as it has answers and stops with the test.
class LocalHttpServer {
public:
    // Writes an answer to the connection; the request's text is given.
    using Answer = std::function<void(int socket, const std::string& request)>;

    explicit LocalHttpServer(std::vector<Answer> answers) : answers_(std::move(answers)) {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(listen_, 8);
        thread_ = std::thread([this] { serve(); });
    }
    ~LocalHttpServer() {
        stop_ = true;
        thread_.join();
        close(listen_);
    }

    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::vector<std::string> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    static void send(int s, const std::string& text) {
        ::send(s, text.data(), text.size(), MSG_NOSIGNAL);
    }
    static Answer ok(const std::string& body) {
        return [body](int s, const std::string&) {
            send(s, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                        "\r\nConnection: close\r\n\r\n" + body);
        };
    }
    static Answer status(int code, const std::string& extraHeaders = {}) {
        return [code, extraHeaders](int s, const std::string&) {
            send(s, "HTTP/1.1 " + std::to_string(code) + " X\r\nContent-Length: 5\r\n" +
                        extraHeaders + "Connection: close\r\n\r\nfalse");
        };
    }

private:
    void serve() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        size_t next = 0;
        while (!stop_ && next < answers_.size() && std::chrono::steady_clock::now() < until) {
            pollfd p{listen_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            const int s = accept(listen_, nullptr, nullptr);
            if (s < 0) continue;
            std::string request;
            char buf[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd q{s, POLLIN, 0};
                if (poll(&q, 1, 2000) <= 0) break;
                const ssize_t n = recv(s, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, size_t(n));
            }
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            answers_[next++](s, request);
            close(s);
        }
    }

    std::vector<Answer> answers_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
};
