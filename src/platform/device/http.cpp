/*
 * Carries out HTTP requests with libcurl on one thread of its own and hands each response back
 * through a `BackgroundJob`. `send` builds a `Transfer` on the caller's thread and queues it with
 * `Transfers::add`; the serving thread starts it, collects the body and ends it, which finishes
 * the job and so completes the caller's task. The two sides share the queue under a mutex and a
 * few atomic flags, and `wake` cuts the thread's wait short when either has changed. The simulated
 * connectivity is applied in `send`, before and after the real exchange.
 */
#include "platform/device/http.h"

#include "platform/base/background.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using Result = HttpResponse::Result;

constexpr size_t MAX_BODY_BYTES = 64 << 20;
constexpr long MAX_REDIRECTS = 5;
constexpr int IDLE_WAIT_MS = 1000;

Http::Connectivity currentConnectivity = Http::Connectivity::Online;
std::string trustedCertificates;
// Atomic because the serving thread reads it while `setOneAtATime` may write it from another.
std::atomic<bool> isOneAtATime = false;

HttpResponse connectionError(std::string text) {
    return {.result = Result::ConnectionError, .error = std::move(text)};
}

/// One exchange. Between `Transfers::add` and the end of its job it belongs to their thread.
class Transfer {
public:
    explicit Transfer(const HttpRequest& request) {
        set(CURLOPT_URL, request.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        set(CURLOPT_NOSIGNAL, 1L);
        if (!trustedCertificates.empty()) {
            set(CURLOPT_CAINFO, trustedCertificates.c_str());
        }
        set(CURLOPT_TIMEOUT, long(request.timeoutSeconds));
        // Only a TLS connection is worth keeping; an idle one holds up a server that is stopping.
        set(CURLOPT_FORBID_REUSE, long(!request.url.starts_with("https")));
        set(CURLOPT_WRITEFUNCTION, &Transfer::receive);
        set(CURLOPT_WRITEDATA, this);
        // A body that is present but empty still makes a POST. The size is set before the copy is
        // asked for, since libcurl would otherwise measure the body up to its first zero byte.
        // Redirects are followed for a GET alone.
        if (request.body) {
            set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body->size()));
            set(CURLOPT_COPYPOSTFIELDS, request.body->data());
        } else {
            set(CURLOPT_FOLLOWLOCATION, 1L);
            set(CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        }
        // A header without a value takes out the one libcurl would add itself, so a large POST
        // does not wait for the server's "100 Continue".
        addHeader("Expect:");
        for (const auto& [name, value] : request.headers) {
            addHeader(name + ": " + value);
        }
        set(CURLOPT_HTTPHEADER, headers_);
    }
    Transfer(const Transfer&) = delete;
    ~Transfer() {
        curl_easy_cleanup(handle_);
        curl_slist_free_all(headers_);
    }

    CURL* handle() const { return handle_; }

    // Turns libcurl's outcome and the HTTP status into a `Result`. The status stays 0 if no
    // response came. By whole division 204 / 100 is 2, a success, while 404 / 100 is 4, a
    // `ProtocolError` whose body is kept all the same.
    void conclude(CURLcode code) {
        long status = 0;
        curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
        response.status = int(status);
        if (code != CURLE_OK) {
            response.result =
                code == CURLE_WRITE_ERROR ? Result::DataProcessingError : Result::ConnectionError;
            response.error = curl_easy_strerror(code);
        } else if (status / 100 != 2) {
            response.result = Result::ProtocolError;
            response.error = fmt::format("HTTP {}", status);
        } else {
            response.result = Result::Success;
        }
    }

    HttpResponse response;
    std::atomic<bool> isAborted = false;

private:
    template <class Value>
    void set(CURLoption option, Value value) {
        curl_easy_setopt(handle_, option, value);
    }

    void addHeader(std::string line) {
        // A line break in a value would start a header of its own.
        std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
        headers_ = curl_slist_append(headers_, line.c_str());
    }

    static size_t receive(const char* bytes, size_t /*one*/, size_t count, void* transfer) {
        std::string& body = static_cast<Transfer*>(transfer)->response.body;
        body.append(bytes, count);
        // Returning another number than `count` makes libcurl stop with CURLE_WRITE_ERROR, which
        // `conclude` reports as a `DataProcessingError`. The piece that crosses the limit has been
        // appended by then.
        return body.size() <= MAX_BODY_BYTES ? count : 0;
    }

    CURL* handle_ = curl_easy_init();
    curl_slist* headers_ = nullptr;
};

/// The thread that carries out all transfers.
class Transfers {
public:
    // The order matters: the wake ends a wait that could last `IDLE_WAIT_MS`, and after the join
    // `entries_` has no other user. What is left is ended as aborted, so that its jobs finish, and
    // the multi handle goes once the transfers have been taken out of it.
    ~Transfers() {
        thread_.request_stop();
        wake();
        thread_.join();
        for (Entry& entry : entries_) {
            end(entry, CURLE_ABORTED_BY_CALLBACK);
        }
        curl_multi_cleanup(multi_);
    }

    void add(std::shared_ptr<Transfer> transfer, BackgroundJob job) {
        const std::lock_guard lock(mutex_);
        added_.push_back({std::move(transfer), job});
        wake();
    }

    void wake() { curl_multi_wakeup(multi_); }

private:
    struct Entry {
        std::shared_ptr<Transfer> transfer;
        BackgroundJob job;
        bool isStarted = false;
        bool isEnded = false;
    };

    // Each turn takes in new entries, starts or aborts them, moves data and drops what has ended.
    void serve(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            takeAdded();
            startAndAbort();
            int running = 0;
            curl_multi_perform(multi_, &running);
            endFinished();
            // When something ended, the wait is skipped, because with one request at a time the
            // next entry has just become the front and can start at once.
            if (std::erase_if(entries_, [](const Entry& entry) { return entry.isEnded; }) == 0) {
                curl_multi_poll(multi_, nullptr, 0, IDLE_WAIT_MS, nullptr);
            }
        }
        // Entries added after the last turn move over too, so that the destructor finishes their
        // jobs.
        takeAdded();
    }

    void takeAdded() {
        const std::lock_guard lock(mutex_);
        entries_.insert(entries_.end(), added_.begin(), added_.end());
        added_.clear();
    }

    void startAndAbort() {
        for (Entry& entry : entries_) {
            if (entry.transfer->isAborted) {
                end(entry, CURLE_ABORTED_BY_CALLBACK);
            } else if (!entry.isStarted && (!isOneAtATime || &entry == &entries_.front())) {
                entry.isStarted = true;
                curl_multi_add_handle(multi_, entry.transfer->handle());
            }
        }
    }

    void endFinished() {
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            const auto entry = std::ranges::find(entries_, message->easy_handle, [](Entry& each) {
                return each.transfer->handle();
            });
            // The result is copied into the argument before `end` removes the handle, after which
            // the message is no longer valid.
            end(*entry, message->data.result);
        }
    }

    // The job finishes last: from then on the response may be read on the main loop, so `conclude`
    // must have filled it in.
    void end(Entry& entry, CURLcode code) {
        curl_multi_remove_handle(multi_, entry.transfer->handle());
        entry.transfer->conclude(code);
        entry.isEnded = true;
        entry.job.finish();
    }

    CURLM* multi_ = curl_multi_init();
    std::vector<Entry> entries_;
    std::mutex mutex_;
    std::vector<Entry> added_;
    // Declared last, so that the handle, the lists and the mutex exist before the thread starts to
    // use them.
    std::jthread thread_{[this](const std::stop_token& stop) { serve(stop); }};
};

/// Made on first use, and so stopped before the main loop's own statics go.
std::unique_ptr<Transfers>& runningTransfers() {
    static std::unique_ptr<Transfers> transfers;
    return transfers;
}

void abortTransfer(Transfer& transfer) {
    // The flag is set before the wake, so the turn that the wake brings about finds it.
    transfer.isAborted = true;
    if (runningTransfers()) {
        runningTransfers()->wake();
    }
}

} // namespace

Task<HttpResponse> Http::send(HttpRequest request, CancellationToken cancellation) {
    const Completion<HttpResponse> completion;
    cancellation.cancels(completion);
    if (completion.isDone()) {
        return completion.task();
    }
    const Connectivity connectivity =
        request.isOwnLine ? Connectivity::Online : currentConnectivity;
    if (connectivity == Connectivity::Offline) {
        // The failure goes through a job as a real reply does, instead of completing the task
        // inside `send`.
        BackgroundJob::begin([completion] {
            completion.complete(connectionError("The network is unreachable"));
        }).finish();
        return completion.task();
    }
    if (!runningTransfers()) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        runningTransfers() = std::make_unique<Transfers>();
    }
    const auto transfer = std::make_shared<Transfer>(request);
    // Settled when the request is sent, so a later `setConnectivity` does not change its outcome.
    // `LoseOneReply` is used up here too; a request on its own line sees `Online` and leaves it
    // for the next.
    const bool losesReply =
        connectivity == Connectivity::LoseReplies || connectivity == Connectivity::LoseOneReply;
    if (connectivity == Connectivity::LoseOneReply) {
        currentConnectivity = Connectivity::Online;
    }
    const auto deliver = [completion, transfer, losesReply] {
        completion.complete(losesReply ? connectionError("The connection was lost")
                                       : std::move(transfer->response));
    };
    runningTransfers()->add(transfer, BackgroundJob::begin(deliver));
    // The weak pointer keeps the cancellation from holding a transfer that is over; there is
    // nothing to abort once `lock` gives null.
    cancellation.onCancelled(completion.task().state().get(), [watched = std::weak_ptr(transfer)] {
        if (const auto unfinished = watched.lock()) {
            abortTransfer(*unfinished);
        }
    });
    return completion.task();
}

Http::Connectivity Http::connectivity() {
    return currentConnectivity;
}

void Http::setConnectivity(Connectivity connectivity) {
    currentConnectivity = connectivity;
}

void Http::setOneAtATime(bool oneAtATime) {
    isOneAtATime = oneAtATime;
}

void Http::setTrustedCertificates(std::string pemFile) {
    trustedCertificates = std::move(pemFile);
}

void Http::abortAll() {
    runningTransfers().reset();
}
