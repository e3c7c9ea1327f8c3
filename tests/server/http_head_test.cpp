#include "server/http_head.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using server::http_head::plainPost;

const std::string HEAD = "POST /api/update-me/ HTTP/1.1\r\nAccept: */*\r\nAuthorization: Bearer "
                         "t0k3n\r\nContent-Length: 4\r\nContent-Type: text/json\r\nHost: "
                         "127.0.0.1:30004\r\nRequestId: 1d2e\r\nUser-Agent: game\r\n";

// Only a request that any reader reads alike is taken as plain: every other goes the long way.
TEST(PlainPost, IsTakenOnlyWhereAnyReaderReadsItAlike) {
    const std::string plain = HEAD + "\r\nabcd";
    const auto post = plainPost(plain, 4);
    ASSERT_TRUE(post);
    EXPECT_EQ(post->path, "/api/update-me/");
    EXPECT_EQ(post->body, "abcd");
    EXPECT_EQ(post->head, HEAD);
    EXPECT_TRUE(plainPost("POST /api/a/ HTTP/1.1\r\ncontent-length: 0\r\n\r\n", 0))
        << "a name in any case";

    const auto replaced = [](std::string from, std::string_view part, std::string_view by) {
        return from.replace(from.find(part), part.size(), by);
    };
    // Heads that are not plain, each before the same four bytes of body.
    const std::vector<std::pair<std::string, std::string>> heads = {
        {"GET", replaced(HEAD, "POST", "GET")},
        {"HTTP/1.0", replaced(HEAD, "HTTP/1.1", "HTTP/1.0")},
        {"an escape in the path", replaced(HEAD, "update-me", "update%2Dme")},
        {"a query", replaced(HEAD, "update-me/", "update-me/?a=1")},
        {"a plus", replaced(HEAD, "update-me", "update+me")},
        {"an escape in a value", replaced(HEAD, "t0k3n", "t0%6B3n")},
        {"a space ending a value", replaced(HEAD, "t0k3n", "")},
        {"a tab", replaced(HEAD, "game", "ga\tme")},
        {"a byte beyond ASCII", replaced(HEAD, "game", "g\xc3\xa4me")},
        {"no space after the colon", replaced(HEAD, "Host: ", "Host:")},
        {"a folded line", replaced(HEAD, "User-Agent: game", "User-Agent: a\r\n b")},
        {"a bare line end", replaced(HEAD, "Accept: */*\r\n", "Accept: */*\n")},
        {"closing", HEAD + "Connection: close\r\n"},
        {"an expectation", HEAD + "Expect: 100-continue\r\n"},
        {"chunks", HEAD + "Transfer-Encoding: chunked\r\n"},
        {"a zipped body", HEAD + "Content-Encoding: gzip\r\n"},
        {"a range", HEAD + "Range: bytes=0-1\r\n"},
        {"a name twice", HEAD + "RequestId: 1d2f\r\n"},
        {"a form", replaced(HEAD, "text/json", "multipart/form-data; boundary=x")},
        {"no length", replaced(HEAD, "Content-Length: 4\r\n", "")},
    };
    for (const auto& [what, head] : heads) {
        EXPECT_FALSE(plainPost(head + "\r\nabcd", 4)) << what;
    }
    const std::vector<std::pair<std::string, std::string>> bodies = {
        {"a shorter body", HEAD + "\r\nabc"},
        {"a longer body", HEAD + "\r\nabcde"},
        {"a head cut short", HEAD + "abcd"},
    };
    for (const auto& [what, request] : bodies) {
        EXPECT_FALSE(plainPost(request, 4)) << what;
    }
    EXPECT_FALSE(plainPost(plain, 3)) << "a body beyond the most";
}

} // namespace
