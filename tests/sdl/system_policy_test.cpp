/*
 * Checks two small text rules used by the window code: which addresses count as web pages, and
 * which engine name a window key gets. Both are tables of inputs run through one function,
 * IsWebAddress or EngineKeyName.
 */
#include <gtest/gtest.h>

#include "backends/sdl/KeyNames.h"
#include "backends/sdl/WebAddress.h"

namespace pz {
namespace {

TEST(WebAddress, OnlyWebPagesAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    };
    // The scheme matches in either case, but a host must follow it: three slashes in a row leave
    // the host empty.
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/Terms?x=1", true},
        {"https://user@example.com/", true},
        {"", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.com", false},
        {"--help", false},
        {"xdg-open", false},
        {"https://example.com/a b", false},         // a space
        {"https://example.com/\nrm -rf", false},    // a line break
        {"ftp://example.com", false},
        {"httpx://example.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsWebAddress(c.url), c.ok) << c.url;
    // Well formed but 3014 characters long, so only its length can rule it out.
    EXPECT_FALSE(IsWebAddress("https://e.com/" + std::string(3000, 'a')));
}

TEST(KeyNames, LowerCaseAsTheGameAsksForThem) {
    struct Case {
        const char* window;
        const char* engine;
    };
    // This is more than lower-casing: Keypad Enter becomes plain enter while Keypad 7 keeps its
    // prefix, and a trailing space already makes a name unknown.
    const Case cases[] = {
        {"Escape", "escape"}, {"Space", "space"},   {"Return", "return"}, {"Backspace", "backspace"},
        {"A", "a"},           {"F11", "f11"},       {"Left Shift", "left shift"},
        {"Keypad Enter", "enter"}, {"PageUp", "pageup"}, {"Keypad 7", "keypad 7"},
        {"AC Back", "ac back"},  // the phone's back key
        // Keys the game has no name for are not reported.
        {"", ""}, {"Mute", ""}, {"AC Home", ""}, {"Left Shift ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(EngineKeyName(c.window), c.engine) << c.window;
}

}  // namespace
}  // namespace pz
