/*
 * Runs HTTP requests and picture downloads against transports made here, so no network is needed.
 * A test serves an answer, asks for it through Http, and then steps the headless world, because a
 * result reaches its request in a frame and not inside the call that asked. While holdAnswers is
 * set, the fake keeps its answers until Release, which lets a test put other events before the
 * arrival. A second transport answers on real threads to show where pictures are decoded. The two
 * tests at the end check how link segments are encoded and which addresses may be opened.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/Http.h"
#include "platform/services/Pictures.h"
#include "platform/services/WebLinks.h"
#include "support/FakeHttp.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

// A 2x3 PNG header with enough bytes behind it.
std::string PngHeader(uint32_t w, uint32_t h) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    // The explicit length of 4 keeps the three leading zero bytes, at which a string built from
    // the bare literal would stop. The value is 13, the size of the IHDR data in a PNG.
    b += std::string("\0\0\0\x0d", 4) + "IHDR";
    // PNG stores numbers with the highest byte first, so the shift runs from 24 down to 0: a width
    // of 5000 (0x1388) becomes the bytes 00 00 13 88.
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) b += char((v >> s) & 0xff);
    b += std::string(13, '\0');
    return b;
}

// Gives each test a new fake installed as the client, so neither the served answers nor the asked
// list carries over from the test before. The world is a member, so it already exists when SetUp
// empties its scene.
class HttpRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake = std::make_shared<FakeHttpClient>();
        Http::SetClient(fake);
        w.EmptyScene();
    }
    std::shared_ptr<FakeHttpClient> fake;
    HeadlessWorld w;
};

TEST_F(HttpRequestTest, AnAnswerArrivesAtALaterFrameNeverInTheOneThatAsked) {
    // Served before the request is made, since the fake looks the address up and answers during
    // Get.
    fake->Serve("http://h/doc", "hello");
    auto r = Http::Get("http://h/doc");
    EXPECT_FALSE(r->isDone()) << "the fake answers at once, but the game sees it a frame later";
    w.Step();
    ASSERT_TRUE(r->isDone());
    EXPECT_FALSE(r->failed());
    EXPECT_EQ(r->text(), "hello");
}

TEST_F(HttpRequestTest, ErrorsSayWhatWentWrong) {
    fake->Serve("http://h/missing", "gone", 404);
    auto missing = Http::Get("http://h/missing");
    // This address was never served, which the fake reports as a refused connection.
    auto refused = Http::Get("http://h/nothing-there");
    HttpLimits tiny;
    // The body "four" has 4 bytes, one more than this cap, so the request must fail even though
    // the server had an answer.
    tiny.maxBodyBytes = 3;
    fake->Serve("http://h/big", "four");
    auto big = Http::Get("http://h/big", tiny);
    w.Step();
    EXPECT_EQ(missing->error(), "the server answered HTTP 404");
    EXPECT_TRUE(refused->failed());
    EXPECT_NE(refused->error().find("Connection refused"), std::string::npos);
    EXPECT_EQ(big->error(), "the answer is larger than the cap of 3 bytes");
}

TEST_F(HttpRequestTest, NoTransportFailsLikeAnyOtherRequest) {
    // With no client the call still returns a request object, and its failure is read after a
    // frame like any other, so callers need no special case.
    Http::SetClient(nullptr);
    auto r = Http::Get("http://h/doc");
    w.Step();
    EXPECT_TRUE(r->failed());
    EXPECT_EQ(r->error(), "this build has no HTTP client");
}

TEST_F(HttpRequestTest, APictureBecomesASpriteOnlyWhenItIsOneAndStillWanted) {
    fake->Serve("http://h/ok.png", PngHeader(2, 3));
    fake->Serve("http://h/page.png", "<html>");
    fake->Serve("http://h/huge.png", PngHeader(5000, 10));
    auto ok = Http::GetPicture("http://h/ok.png", "downloaded/ok");
    auto page = Http::GetPicture("http://h/page.png", "downloaded/page");
    auto huge = Http::GetPicture("http://h/huge.png", "downloaded/huge");
    // Set only now, so the three requests above are answered at once and just the late one is held
    // back.
    fake->holdAnswers = true;
    fake->Serve("http://h/late.png", PngHeader(2, 2));
    Http::GetPicture("http://h/late.png", "downloaded/late");  // nobody keeps it
    w.Step();
    // The held answer comes in when its request has already been let go, so it must not register a
    // picture under its name.
    fake->Release();
    w.Step();
    EXPECT_EQ(ok->texture(), Sprite("downloaded/ok"));
    EXPECT_EQ(ok->width(), 2);
    EXPECT_EQ(ok->height(), 3);
    EXPECT_TRUE(page->failed());
    EXPECT_NE(page->error().find("not a PNG picture"), std::string::npos);
    EXPECT_FALSE(page->texture());
    EXPECT_TRUE(huge->failed());
    EXPECT_EQ(Pictures::registered().count("downloaded/late"), 0u);
    // Only the good picture is left registered: the page, the oversized one and the unwanted one
    // add no entry.
    EXPECT_EQ(Pictures::registered().size(), 1u);
}

// A transport that answers on a thread of its own, as the real one does.
class ThreadedClient : public IHttpClient {
public:
    std::string body;
    std::vector<std::thread> threads;
    // Destroying a std::thread that was not joined ends the program, so the client joins whatever
    // is left.
    ~ThreadedClient() override { Join(); }
    // Waits until all answers are delivered. The list is cleared because joining the same thread
    // twice throws.
    void Join() {
        for (auto& t : threads) t.join();
        threads.clear();
    }
    void Get(const std::string&, const HttpLimits&, std::function<void(HttpResponse)> done) override {
        // The thread reads body through this, so body must be set before Get and left alone until
        // Join. The callback is copied into the thread, and whatever it does, decoding included,
        // runs there.
        threads.emplace_back([this, done] {
            HttpResponse r;
            r.status = 200;
            r.body = body;
            done(std::move(r));
        });
    }
};

// Both are atomic because the decoder writes them on the transport's thread while the test reads
// them on its own.
std::atomic<int> decodes{0};
std::atomic<std::thread::id> decodedOn{};
// Ignores its input and always returns 2x3 with six pixels, so a header that gives another size
// does not match the result.
bool CountingDecoder(const std::string&, DecodedPicture& out, std::string&) {
    decodes++;
    decodedOn = std::this_thread::get_id();
    out.width = 2;
    out.height = 3;
    out.argb.assign(6, 0xff112233u);
    return true;
}

// Icons are decoded where they come in, never on the game thread, and one
// past the pixel cap is refused from its header without being decoded.
TEST_F(HttpRequestTest, PicturesAreDecodedOffTheGameThreadAndPastThePixelCapNotAtAll) {
    auto client = std::make_shared<ThreadedClient>();
    Http::SetClient(client);
    Pictures::SetDecoder(&CountingDecoder);
    decodes = 0;
    struct Case { uint32_t w, h; bool ok; const char* says; };
    // Here ok means that the decoder is reached, not that the request succeeds. 1024x1024 is
    // exactly 1048576 pixels, and 1025x1024 is 1049600, just over. 5000x10 has only 50000 pixels
    // and is refused for its size with another message, so the two limits are separate.
    const Case cases[] = {
        {2, 3, true, ""},
        {1024, 1024, true, ""},   // the cap itself (the counting decoder gives 2x3: refused as not its size)
        {1025, 1024, false, "more than the 1048576 pixels"},
        {4096, 4096, false, "more than the 1048576 pixels"},
        {5000, 10, false, "no usable size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        int before = decodes;
        client->body = PngHeader(c.w, c.h);
        auto req = Http::GetPicture("http://h/icon.png", "downloaded/icon");
        // Joining first makes sure the answer is in before the frame runs; otherwise isDone would
        // depend on thread timing.
        client->Join();
        w.Step();
        ASSERT_TRUE(req->isDone());
        bool cappedOut = !c.ok;
        EXPECT_EQ(decodes - before, cappedOut ? 0 : 1);
        if (cappedOut) {
            EXPECT_NE(req->error().find(c.says), std::string::npos) << req->error();
        } else {
            EXPECT_NE(decodedOn.load(), std::this_thread::get_id());
        }
        if (c.w == 2) {
            EXPECT_EQ(req->texture(), Sprite("downloaded/icon"));
        }
        // Decoded once, yet failed: the 2x3 result contradicts the 1024x1024 header.
        if (c.w == 1024) {
            EXPECT_NE(req->error().find("size its header gives"), std::string::npos) << req->error();
        }
    }
    Pictures::SetDecoder(nullptr);
}

TEST_F(HttpRequestTest, AskingAgainWhileATransferIsUnderWayJoinsIt) {
    fake->holdAnswers = true;
    fake->Serve("http://h/doc", "hello");
    auto first = Http::Get("http://h/doc");
    auto again = Http::Get("http://h/doc");
    Http::Get("http://h/doc");  // let go of at once: the others still get their answer
    HttpLimits small;
    small.maxBodyBytes = 100;
    auto otherLimits = Http::Get("http://h/doc", small);
    auto picture = Http::GetPicture("http://h/doc", "downloaded/doc");
    // Five calls make three transfers: the three plain ones share one, the smaller cap needs its
    // own, and so does the picture.
    EXPECT_EQ(fake->asked.size(), 3u) << "one transfer per address, limits and kind (a picture is decoded where it comes in)";
    fake->Release();
    w.Step();
    for (auto* r : {&first, &again, &otherLimits}) {
        ASSERT_TRUE((*r)->isDone());
        EXPECT_EQ((*r)->text(), "hello");
    }
    EXPECT_TRUE(picture->failed()) << "a document is no picture";

    auto later = Http::Get("http://h/doc");  // the earlier transfer is over: a new one
    EXPECT_EQ(fake->asked.size(), 4u);
    fake->Release();
    w.Step();
    EXPECT_EQ(later->text(), "hello");
}

TEST_F(HttpRequestTest, ATransportGoneWithoutAnsweringHoldsNoLaterRequestBack) {
    fake->holdAnswers = true;
    auto lost = Http::Get("http://h/doc");
    fake = std::make_shared<FakeHttpClient>();
    Http::SetClient(fake);  // the old transport is gone with its held answer
    fake->Serve("http://h/doc", "hello");
    // Same address and limits as the lost request, so it would wait forever if it joined that
    // transfer.
    auto r = Http::Get("http://h/doc");
    w.Step();
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->text(), "hello");
    EXPECT_FALSE(lost->isDone());
}

// Dots are encoded only when the name is ".." as a whole; in "../x" the encoded slash already
// keeps it one segment. Other bytes are encoded one by one, so the two UTF-8 bytes of "Ü" become
// %C3%9C.
TEST(WebLinksTest, OneSegmentWhateverTheNameHolds) {
    struct Case { const char* in; const char* out; };
    for (const Case& c : std::initializer_list<Case>{{"Pasta Party", "Pasta%20Party"},
                                                     {"a/b", "a%2Fb"},
                                                     {"..", "%2E%2E"},
                                                     {"../x", "..%2Fx"},
                                                     {"v1.2", "v1.2"},
                                                     {"q?x=1&y#z", "q%3Fx%3D1%26y%23z"},
                                                     {"Über", "%C3%9Cber"},
                                                     {"", ""}})
        EXPECT_EQ(WebLinks::EncodeSegment(c.in), c.out) << c.in;
}

// The scheme may be in capitals, but a host must follow it, and a space or line break anywhere
// rules the address out.
TEST(WebLinksTest, OnlyWebAddressesWithAHostAreOpenable) {
    for (const char* ok : {"https://a.example", "HTTP://a.example/x?y=1", "https://a.example/details?id=com.x"})
        EXPECT_TRUE(WebLinks::IsOpenable(ok)) << ok;
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "https://", "http:///path",
                            "https://a.example/x y", "https://a.example/\n", "market://details?id=x", "ftp://a"})
        EXPECT_FALSE(WebLinks::IsOpenable(bad)) << bad;
}

}  // namespace
