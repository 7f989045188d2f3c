#include <gtest/gtest.h>

#include <memory>
#include <string>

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
    b += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) b += char((v >> s) & 0xff);
    b += std::string(13, '\0');
    return b;
}

class HttpRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake = std::make_shared<FakeHttpClient>();
        Http::SetClient(fake);
        Pictures::ResetForTests();
        w.EmptyScene();
    }
    void TearDown() override { Http::SetClient(nullptr); }
    std::shared_ptr<FakeHttpClient> fake;
    HeadlessWorld w;
};

TEST_F(HttpRequestTest, AnAnswerArrivesAtALaterFrameNeverInTheOneThatAsked) {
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
    auto refused = Http::Get("http://h/nothing-there");
    HttpLimits tiny;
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
    fake->holdAnswers = true;
    fake->Serve("http://h/late.png", PngHeader(2, 2));
    Http::GetPicture("http://h/late.png", "downloaded/late");  // nobody keeps it
    w.Step();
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
    EXPECT_EQ(Pictures::registered().size(), 1u);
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
    EXPECT_EQ(fake->asked.size(), 2u) << "one transfer per address and limits";
    fake->Release();
    w.Step();
    for (auto* r : {&first, &again, &otherLimits}) {
        ASSERT_TRUE((*r)->isDone());
        EXPECT_EQ((*r)->text(), "hello");
    }
    EXPECT_TRUE(picture->failed()) << "joined a document transfer, still decoded as a picture";

    auto later = Http::Get("http://h/doc");  // the earlier transfer is over: a new one
    EXPECT_EQ(fake->asked.size(), 3u);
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
    auto r = Http::Get("http://h/doc");
    w.Step();
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->text(), "hello");
    EXPECT_FALSE(lost->isDone());
}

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

TEST(WebLinksTest, OnlyWebAddressesWithAHostAreOpenable) {
    for (const char* ok : {"https://a.example", "HTTP://a.example/x?y=1", "https://a.example/details?id=com.x"})
        EXPECT_TRUE(WebLinks::IsOpenable(ok)) << ok;
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "https://", "http:///path",
                            "https://a.example/x y", "https://a.example/\n", "market://details?id=x", "ftp://a"})
        EXPECT_FALSE(WebLinks::IsOpenable(bad)) << bad;
}

}  // namespace
