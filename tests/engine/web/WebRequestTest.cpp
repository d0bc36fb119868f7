/*
 * Tests WebRequest from start to finish against a loopback server and temporary files. The
 * fixture's Respond maps test paths to replies, redirects, oversized bodies and stalls, and it
 * runs on the server's connection threads. Results reach a request when DeliverCompleted is
 * called, so tests wait with WaitFor, which delivers as it polls. Eventually polls without
 * delivering and is used for the server's own counters, which show when a client connection stalls
 * or closes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Png.h"
#include "engine/platform/WebRequest.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/engine/web/LoopbackHttpServer.h"

using namespace engine;
using engine::test::HttpResponse;
namespace fs = std::filesystem;

namespace {

// An upper bound for a failing test; a passing one goes on as soon as its condition holds.
constexpr double kWaitSeconds = 10.0;
// Shared by the bodies and the limits, so a limit of kBigBody - 1 gives the "1999 bytes" in the
// expected errors.
constexpr std::size_t kBigBody = 2000;

// Delivers until the request is done, as frames would, for at most kWaitSeconds.
bool WaitFor(const WebRequest& request) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWaitSeconds);
    for (;;) {
        // Delivery comes before the check because isDone does not turn true for a finished
        // transfer until it is delivered. The deadline is looked at last, so a result from the
        // final delivery still counts.
        WebRequest::DeliverCompleted();
        if (request.isDone()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Delivers nothing, so a condition that needs a transfer's result would run into the deadline
// here; use WaitFor for those.
template <class Predicate> bool Eventually(Predicate done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWaitSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

PngImage SmallImage() {
    PngImage image{2, 2, {}};
    // Fills the 2 * 2 * 4 = 16 bytes with 1, 17, 33 up to 241. All differ, so swapped pixels or
    // channels would show up in a comparison.
    for (std::uint8_t i = 0; i < 16; ++i) image.pixels.push_back(static_cast<std::uint8_t>(i * 16 + 1));
    return image;
}

class WebRequestTest : public ::testing::Test {
protected:
    // The handler captures this and runs on server threads. server_ is the last member, so it is
    // destroyed first and joins those threads while folder_ and secretFile_ still exist.
    WebRequestTest() : server_([this](const std::string& target) { return Respond(target); }) {}

    void SetUp() override {
        // Many cases provoke warnings and errors on purpose, so they are kept off stderr; the
        // tests count them through Log instead.
        Log::setStderrEnabled(false);
        Log::Clear();
        secretFile_ = folder_ / "secret.txt";
        ASSERT_TRUE(Files::WriteAtomic(secretFile_, std::string_view("secret")));
    }

    HttpResponse Respond(const std::string& target) const {
        // Routing ignores the query, so "/echo?i=3" matches "/echo", while the echoed body is the
        // full target. Without a "?" find gives npos and substr keeps the whole target.
        const std::string path = target.substr(0, target.find('?'));
        if (path == "/hello") return Reply(200, "Hello");
        if (path == "/echo") return Reply(200, target);
        if (path == "/missing") return Reply(404, "Not here");
        if (path == "/broken") return Reply(500, "Broken");
        if (path == "/slow") return Stalling();
        if (path == "/big") return Reply(200, std::string(kBigBody, 'x'));
        if (path == "/big-unannounced") return Unannounced(std::string(kBigBody, 'x'));
        if (path == "/image") {
            const std::vector<std::uint8_t> png = Png::Encode(SmallImage());
            return Reply(200, std::string(png.begin(), png.end()));
        }
        if (path == "/wide-image") {
            // One pixel over the width limit; a height of 1 keeps the image small.
            const int side = Png::kMaxDownloadSide + 1;
            const std::vector<std::uint8_t> png =
                Png::Encode({side, 1, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * 4, 9)});
            return Reply(200, std::string(png.begin(), png.end()));
        }
        if (path == "/to-hello") return Redirect("/hello");
        // Points at a file that really exists, so following the redirect would put "secret" in the
        // body instead of failing for lack of a file.
        if (path == "/to-file") return Redirect("file://" + secretFile_.string());
        if (path == "/to-ftp") return Redirect("ftp://127.0.0.1/");
        if (path == "/loop") return Redirect("/loop");
        return Reply(400, "unknown test path");
    }

    static HttpResponse Reply(int status, std::string body) {
        HttpResponse response;
        response.status = status;
        response.body = std::move(body);
        return response;
    }
    static HttpResponse Redirect(std::string location) {
        HttpResponse response = Reply(302, "");
        response.headers.push_back("Location: " + location);
        return response;
    }
    // With no announced length, the client can notice an oversized body only by counting the bytes
    // as they arrive.
    static HttpResponse Unannounced(std::string body) {
        HttpResponse response = Reply(200, std::move(body));
        response.sendLength = false;
        return response;
    }
    static HttpResponse Stalling() {
        HttpResponse response = Reply(200, "late");
        // Twenty times the 0.5 seconds of ShortLimits, so the timeout case ends by the client's
        // limit and not by the server's.
        response.stallSeconds = 10.0;
        return response;
    }

    test::TempFolder folder_;
    fs::path secretFile_;
    test::LoopbackHttpServer server_;
};

// The timeouts keep the failing cases quick. The default size limit lets a body of exactly
// kBigBody through.
WebRequest::Limits ShortLimits(std::size_t maxBodyBytes = kBigBody) {
    WebRequest::Limits limits;
    limits.connectTimeoutSeconds = 0.5;
    limits.totalTimeoutSeconds = 0.5;
    limits.maxBodyBytes = maxBodyBytes;
    return limits;
}

TEST_F(WebRequestTest, HttpOutcomes) {
    struct Case {
        const char* name;
        const char* target;
        WebRequest::Limits limits;
        std::optional<std::string> error; // nullopt: success; otherwise a part of the error
        std::optional<long> responseCode; // nullopt: not checked
        std::string body;
    };
    // The size limit is inclusive: 2000 bytes pass a limit of 2000 and fail one of 1999, whether
    // or not the length was announced. Error statuses keep the body they came with, while
    // timeouts, size overruns and refused redirects leave it empty.
    const Case cases[] = {
        {"success", "/hello", {}, std::nullopt, 200, "Hello"},
        {"404 keeps the body", "/missing", {}, "HTTP 404", 404, "Not here"},
        {"500 keeps the body", "/broken", {}, "HTTP 500", 500, "Broken"},
        {"slow response times out", "/slow", ShortLimits(), "timed out", std::nullopt, ""},
        {"body at the limit", "/big", ShortLimits(kBigBody), std::nullopt, 200, std::string(kBigBody, 'x')},
        {"announced body over the limit", "/big", ShortLimits(kBigBody - 1), "larger than 1999 bytes",
         std::nullopt, ""},
        {"unannounced body over the limit", "/big-unannounced", ShortLimits(kBigBody - 1),
         "larger than 1999 bytes", std::nullopt, ""},
        {"redirect to http followed", "/to-hello", {}, std::nullopt, 200, "Hello"},
        {"redirect to file refused", "/to-file", ShortLimits(), "\"file\" not supported", std::nullopt, ""},
        {"redirect to ftp refused", "/to-ftp", ShortLimits(), "\"ftp\" not supported", std::nullopt, ""},
        {"redirect loop stops", "/loop", ShortLimits(), "redirect", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count of one warning below belongs to this request alone.
        Log::Clear();
        const WebRequest request = WebRequest::Get(server_.Address(c.target), c.limits);
        ASSERT_TRUE(WaitFor(request)) << c.name;
        if (c.error) {
            EXPECT_NE(request.error(), "") << c.name;
            EXPECT_NE(request.error().find(*c.error), std::string::npos) << c.name << ": " << request.error();
            // The warning holds the same text as error() and is logged once, even after a
            // redirect.
            EXPECT_EQ(Log::Count(LogLevel::Warning, request.error()), 1u) << c.name;
        } else {
            EXPECT_EQ(request.error(), "") << c.name;
        }
        if (c.responseCode) {
            EXPECT_EQ(request.responseCode(), *c.responseCode) << c.name;
        }
        EXPECT_EQ(request.text(), c.body) << c.name;
        EXPECT_EQ(request.bytes().size(), c.body.size()) << c.name;
        // A plain Get does not decode, so image() is null on success too.
        EXPECT_EQ(request.image(), nullptr) << c.name;
    }
}

TEST_F(WebRequestTest, RefusedConnectionIsAnError) {
    // Holds the port for the whole test, so no other process can start listening on it in the
    // meantime.
    const test::RefusingPort port;
    const WebRequest request =
        WebRequest::Get("http://127.0.0.1:" + std::to_string(port.port()) + "/hello", ShortLimits());
    ASSERT_TRUE(WaitFor(request));
    EXPECT_NE(request.error(), "");
    // 0 stands for no HTTP response; the local file requests report it as well.
    EXPECT_EQ(request.responseCode(), 0);
    EXPECT_TRUE(request.bytes().empty());
}

TEST_F(WebRequestTest, QueryParametersAreEscaped) {
    const WebRequest request =
        WebRequest::GetWithQuery(server_.Address("/echo"), {{"q", "a b&c"}, {"lang", "fr\xC3\xA9"}});
    ASSERT_TRUE(WaitFor(request));
    EXPECT_EQ(request.error(), "");
    // The echoed target shows what was actually sent. The "&" inside the value became %26, so it
    // does not split q into two parameters.
    EXPECT_EQ(request.text(), "/echo?q=a+b%26c&lang=fr%C3%A9");
}

TEST_F(WebRequestTest, LocalFiles) {
    ASSERT_TRUE(Files::WriteAtomic(folder_ / "big.txt", std::string(kBigBody, 'y')));
    fs::create_directory(folder_ / "folder");
    const std::string secret = secretFile_.string();
    struct Case {
        std::string url;
        WebRequest::Limits limits;
        std::optional<std::string> error;
        std::string body;
    };
    const Case cases[] = {
        {"file://" + secret, {}, std::nullopt, "secret"},
        {"file:///" + secret, {}, std::nullopt, "secret"},
        {"FILE://localhost" + secret, {}, std::nullopt, "secret"},
        {"file:" + secret, {}, std::nullopt, "secret"},
        {"file://" + (folder_ / "big.txt").string(), ShortLimits(kBigBody), std::nullopt, std::string(kBigBody, 'y')},
        {"file://" + (folder_ / "big.txt").string(), ShortLimits(kBigBody - 1), "larger than", ""},
        {"file://" + (folder_ / "absent.txt").string(), {}, "not an existing file", ""},
        {"file://" + (folder_ / "folder").string(), {}, "not an existing file", ""},
    };
    for (const Case& c : cases) {
        const WebRequest request = WebRequest::Get(c.url, c.limits);
        ASSERT_TRUE(WaitFor(request)) << c.url;
        if (c.error) {
            EXPECT_NE(request.error().find(*c.error), std::string::npos) << c.url << ": " << request.error();
        } else {
            EXPECT_EQ(request.error(), "") << c.url;
        }
        EXPECT_EQ(request.responseCode(), 0) << c.url;
        EXPECT_EQ(request.text(), c.body) << c.url;
    }
}

TEST_F(WebRequestTest, UnsupportedAddressesFinishAtOnceWithALoggedError) {
    // The file addresses fail for three different reasons: a host other than localhost, a relative
    // path, and no path at all.
    const std::string cases[] = {
        "", "example.org/hello", "ftp://127.0.0.1/", "javascript:alert(1)", "gopher://127.0.0.1/",
        "file://otherhost" + secretFile_.string(), "file:relative/path", "file://",
    };
    for (const std::string& url : cases) {
        Log::Clear();
        const WebRequest request = WebRequest::Get(url);
        // Checked without any delivery, so the request must already be finished when Get returns.
        EXPECT_TRUE(request.isDone()) << url;
        EXPECT_NE(request.error(), "") << url;
        EXPECT_TRUE(request.bytes().empty()) << url;
        // Unsupported addresses are logged at Error level, unlike the failed transfers in
        // HttpOutcomes, which are warnings.
        EXPECT_EQ(Log::Count(LogLevel::Error, "WebRequest '" + url + "'"), 1u) << url;
    }
}

TEST_F(WebRequestTest, ResultsAppearOnlyWhenDelivered) {
    WebRequest request = WebRequest::Get("file://" + secretFile_.string());
    const WebRequest other = WebRequest::Get(server_.Address("/hello"));
    // Gives the transfers ample time to end in the background, so that a request still not done is
    // waiting for delivery and not for data.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(request.isDone());
    EXPECT_EQ(request.text(), "");
    ASSERT_TRUE(WaitFor(request));
    ASSERT_TRUE(WaitFor(other));
    EXPECT_EQ(request.text(), "secret");

    // A finished request stays as it is, whatever later deliveries bring.
    WebRequest::DeliverCompleted();
    // Aborting after the end must change nothing: the error stays empty instead of becoming
    // "Aborted", and the text remains.
    request.Abort();
    EXPECT_EQ(request.error(), "");
    EXPECT_EQ(request.text(), "secret");
}

TEST_F(WebRequestTest, ImagesAreDecoded) {
    const WebRequest fromServer = WebRequest::GetImage(server_.Address("/image"));
    const WebRequest fromFile = WebRequest::GetImage("file://" WM_TEST_DATA_DIR "/platform/rgb_2x3.png");
    const WebRequest notAnImage = WebRequest::GetImage(server_.Address("/hello"));
    const WebRequest missing = WebRequest::GetImage(server_.Address("/missing"));
    const WebRequest tooWide = WebRequest::GetImage(server_.Address("/wide-image"));
    // All five are started before the first wait. DeliverCompleted is not tied to one request, so
    // waiting for one may finish others too.
    for (const WebRequest* request : {&fromServer, &fromFile, &notAnImage, &missing, &tooWide}) {
        ASSERT_TRUE(WaitFor(*request));
    }

    EXPECT_EQ(fromServer.error(), "");
    ASSERT_NE(fromServer.image(), nullptr);
    EXPECT_EQ(fromServer.image()->width, 2);
    EXPECT_EQ(fromServer.image()->pixels, SmallImage().pixels);

    ASSERT_NE(fromFile.image(), nullptr);
    EXPECT_EQ(fromFile.image()->height, 3);

    // A body that fails to decode is an error, yet its bytes stay readable.
    EXPECT_NE(notAnImage.error().find("not a PNG"), std::string::npos) << notAnImage.error();
    EXPECT_EQ(notAnImage.image(), nullptr);
    EXPECT_EQ(notAnImage.text(), "Hello");

    // The exact match shows that the HTTP status is reported and not a decoding error, although
    // "Not here" is no PNG either.
    EXPECT_EQ(missing.error(), "HTTP 404");
    EXPECT_EQ(missing.image(), nullptr);

    EXPECT_NE(tooWide.error().find("larger than 2048"), std::string::npos) << tooWide.error();
    EXPECT_EQ(tooWide.image(), nullptr);
}

TEST_F(WebRequestTest, AbortAndDestroyDropTheTransfer) {
    WebRequest aborted = WebRequest::Get(server_.Address("/slow"));
    // The server's counters only grow, so each stage below waits for the next total. Waiting for
    // the stall first makes sure that a transfer in progress gets cancelled.
    ASSERT_TRUE(Eventually([&] { return server_.stalledClients() == 1; }));
    aborted.Abort();
    // Abort finishes the request on the spot, with no delivery needed.
    EXPECT_TRUE(aborted.isDone());
    EXPECT_EQ(aborted.error(), "Aborted");
    EXPECT_TRUE(Eventually([&] { return server_.clientsLeftDuringStall() == 1; }));

    {
        // The end of this block destroys the request, which must close its connection just as
        // Abort does.
        const WebRequest dropped = WebRequest::Get(server_.Address("/slow"));
        ASSERT_TRUE(Eventually([&] { return server_.stalledClients() == 2; }));
    }
    EXPECT_TRUE(Eventually([&] { return server_.clientsLeftDuringStall() == 2; }));

    // Assigning over a running request cancels it; the new one carries on.
    WebRequest request = WebRequest::Get(server_.Address("/slow"));
    ASSERT_TRUE(Eventually([&] { return server_.stalledClients() == 3; }));
    // The new request is started before the assignment drops the old one, so both exist for a
    // moment and only the old one may be cancelled.
    request = WebRequest::Get(server_.Address("/hello"));
    EXPECT_TRUE(Eventually([&] { return server_.clientsLeftDuringStall() == 3; }));
    ASSERT_TRUE(WaitFor(request));
    EXPECT_EQ(request.text(), "Hello");

    // A late delivery must not overwrite the state that Abort left behind.
    WebRequest::DeliverCompleted();
    EXPECT_EQ(aborted.error(), "Aborted");
}

TEST_F(WebRequestTest, SlowTransferDoesNotHoldUpOthers) {
    // Started first, so a worker that handled transfers one after another would keep the quick
    // ones waiting.
    WebRequest slow = WebRequest::Get(server_.Address("/slow"));
    std::vector<WebRequest> quick;
    // The vector relocates its elements as it grows, so running requests must survive that. The
    // index in each address would reveal results delivered to the wrong request.
    for (int i = 0; i < 5; ++i) quick.push_back(WebRequest::Get(server_.Address("/echo?i=" + std::to_string(i))));
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(WaitFor(quick[i])) << i;
        EXPECT_EQ(quick[i].text(), "/echo?i=" + std::to_string(i));
    }
    // Still stalled after five complete transfers, which shows that they ran alongside it.
    EXPECT_FALSE(slow.isDone());
    slow.Abort();
}

} // namespace
