/*
 * Pins down how ParseOptions turns command line arguments into an Options value, and what it
 * answers when it cannot. Two tables drive most of it: one of accepted lines, each with its own
 * check of the filled options, and one of refused lines, each with a piece of the error text. The
 * result tells a run, a mistake and a request for help apart, and on a mistake the caller's
 * options must stay as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/Options.h"

using namespace pz;

namespace {

// One accepted command line and the check of what it produced. The check is a plain function
// pointer, so the lambdas in the table must not capture anything.
struct Accepted {
    std::vector<std::string> args;
    void (*check)(const Options&);
};

}  // namespace

TEST(OptionsTest, NoArgumentsIsAWindowedRunOfTheFirstSceneForever) {
    Options o;
    std::string error;
    // The calls below take the arguments alone, without a program name in front, so an empty list
    // is a run with no options.
    ASSERT_EQ(ParseOptions({}, o, error), ParseResult::Run);
    EXPECT_FALSE(o.headless);
    EXPECT_TRUE(o.dataDir.empty());
    EXPECT_TRUE(o.scene.empty());
    EXPECT_FALSE(o.seconds);
    EXPECT_FALSE(o.logScenes);
    EXPECT_TRUE(o.script.empty());
    EXPECT_TRUE(o.screenshot.empty());
    EXPECT_FALSE(o.fullscreen);
    EXPECT_FALSE(o.seed);
}

TEST(OptionsTest, EveryOptionIsReadInBothSpellings) {
    // The numeric rows sit on the edges of what is taken: 604800 seconds is a week (7 * 24 *
    // 3600), and 4294967295 is the largest 32-bit seed. Zero is a valid value for both --seconds
    // and --seed, so it must not be mistaken for an option that was left out. The scheme of
    // --promo-base is matched without regard to case, but the address is kept as typed.
    const std::vector<Accepted> cases = {
        {{"--headless"}, [](const Options& o) { EXPECT_TRUE(o.headless); }},
        {{"--log-scenes"}, [](const Options& o) { EXPECT_TRUE(o.logScenes); }},
        {{"--fullscreen"}, [](const Options& o) { EXPECT_TRUE(o.fullscreen); }},
        {{"--data-dir", "/tmp/a b"}, [](const Options& o) { EXPECT_EQ(o.dataDir, "/tmp/a b"); }},
        {{"--data-dir=/tmp/x"}, [](const Options& o) { EXPECT_EQ(o.dataDir, "/tmp/x"); }},
        {{"--scene", "MainMenu"}, [](const Options& o) { EXPECT_EQ(o.scene, "MainMenu"); }},
        {{"--script", "boot.script"}, [](const Options& o) { EXPECT_EQ(o.script, "boot.script"); }},
        {{"--screenshot=shot.png"}, [](const Options& o) { EXPECT_EQ(o.screenshot, "shot.png"); }},
        {{"--seconds", "60"}, [](const Options& o) { EXPECT_EQ(o.seconds, 60.0); }},
        {{"--seconds", "0.25"}, [](const Options& o) { EXPECT_EQ(o.seconds, 0.25); }},
        {{"--seconds=0"}, [](const Options& o) { EXPECT_EQ(o.seconds, 0.0); }},
        {{"--seconds", "604800"}, [](const Options& o) { EXPECT_EQ(o.seconds, 604800.0); }},
        {{"--seed", "0"}, [](const Options& o) { EXPECT_EQ(o.seed, 0u); }},
        {{"--seed", "4294967295"}, [](const Options& o) { EXPECT_EQ(o.seed, 4294967295u); }},
        {{"--monkey", "180"}, [](const Options& o) { EXPECT_EQ(o.monkey, 180.0); }},
        {{"--promo-base", "http://127.0.0.1:8080/p"}, [](const Options& o) { EXPECT_EQ(o.promoBase, "http://127.0.0.1:8080/p"); }},
        {{"--promo-base=HTTPS://Promo.example/"}, [](const Options& o) { EXPECT_EQ(o.promoBase, "HTTPS://Promo.example/"); }},
        // The number of pizzas may be left out, also before another option.
        {{"--autoplay"}, [](const Options& o) { EXPECT_EQ(o.autoplay, 1); }},
        {{"--autoplay", "3"}, [](const Options& o) { EXPECT_EQ(o.autoplay, 3); }},
        {{"--autoplay=2"}, [](const Options& o) { EXPECT_EQ(o.autoplay, 2); }},
        {{"--autoplay", "--headless"}, [](const Options& o) {
             EXPECT_EQ(o.autoplay, 1);
             EXPECT_TRUE(o.headless);
         }},
        // The last of a repeated option counts.
        {{"--scene", "A", "--scene", "B"}, [](const Options& o) { EXPECT_EQ(o.scene, "B"); }},
        {{"--headless", "--seconds", "3", "--log-scenes", "--seed", "7", "--data-dir", "d"},
         [](const Options& o) {
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.seconds, 3.0);
             EXPECT_TRUE(o.logScenes);
             EXPECT_EQ(o.seed, 7u);
             EXPECT_EQ(o.dataDir, "d");
         }},
    };
    for (const auto& c : cases) {
        // Each row starts from fresh options, so a value read in one row cannot satisfy the check
        // of the next.
        Options o;
        std::string error;
        // The checks run inside lambdas shared by no other row but without their arguments at
        // hand; the trace adds the arguments to any failure in them.
        SCOPED_TRACE(testing::PrintToString(c.args));
        ASSERT_EQ(ParseOptions(c.args, o, error), ParseResult::Run) << error;
        c.check(o);
    }
}

TEST(OptionsTest, MistakesAreRefusedWithTheArgumentNamed) {
    // The second part is only a fragment of the message, mostly the refused value in its quotes.
    // Numbers must be read to their end, so 5s and 12abc fail instead of becoming 5 and 12. 1e999
    // is too large for a double, and 4294967296 is one past the largest 32-bit seed. --autoplay,
    // --monkey and --script each steer the game, so the pairs tried here are refused.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"extra"}, "unknown option 'extra'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", ""}, "--seconds needs a value"},
        {{"--seconds", "soon"}, "'soon'"},
        {{"--seconds", "-1"}, "'-1'"},
        {{"--seconds", "5s"}, "'5s'"},
        {{"--seconds", "nan"}, "'nan'"},
        {{"--seconds", "inf"}, "'inf'"},
        {{"--seconds", "1e999"}, "'1e999'"},
        {{"--seed", "-1"}, "'-1'"},
        {{"--seed", "4294967296"}, "'4294967296'"},
        {{"--seed", "12abc"}, "'12abc'"},
        {{"--seed", "+3"}, "'+3'"},
        {{"--scene"}, "--scene needs a value"},
        {{"--data-dir="}, "--data-dir needs a value"},
        {{"--script"}, "--script needs a value"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--help=1"}, "--help takes no value"},
        {{"--autoplay", "0"}, "'0'"},
        {{"--autoplay", "many"}, "'many'"},
        {{"--autoplay=1001"}, "'1001'"},
        {{"--autoplay", "--script", "a.script"}, "cannot drive the same run"},
        // The promoted games come over the web only.
        {{"--monkey", "0"}, "'0'"},
        {{"--monkey", "long"}, "'long'"},
        {{"--monkey", "60", "--autoplay"}, "cannot drive the same run"},
        {{"--monkey", "60", "--script", "a.script"}, "cannot drive the same run"},
        {{"--promo-base", "file:///etc/"}, "wants an http:// or https:// address"},
        {{"--promo-base", "ftp://host/"}, "'ftp://host/'"},
        {{"--promo-base", "/tmp/promo"}, "'/tmp/promo'"},
        {{"--promo-base", "http://"}, "'http://'"},
        {{"--promo-base", "https:///etc"}, "'https:///etc'"},
        {{"--promo-base", "http://host/a b"}, "http://"},
    };
    for (const auto& [args, fragment] : cases) {
        Options o;
        // A marker value: a parser that reset or replaced the options on its way to an error would
        // lose it.
        o.scene = "untouched";
        std::string error;
        SCOPED_TRACE(testing::PrintToString(args));
        EXPECT_EQ(ParseOptions(args, o, error), ParseResult::Error);
        EXPECT_NE(error.find(fragment), std::string::npos) << error;
        EXPECT_EQ(o.scene, "untouched") << "a refused command line leaves the options alone";
    }
}

TEST(OptionsTest, HelpWinsAndTheUsageNamesEveryOption) {
    Options o;
    std::string error;
    // A valid option before --help does not turn the result into Run.
    EXPECT_EQ(ParseOptions({"--headless", "--help"}, o, error), ParseResult::Help);
    EXPECT_EQ(ParseOptions({"-h"}, o, error), ParseResult::Help);
    std::string usage = UsageText();
    // The list is kept by hand, placeholders included, so a new option has to be added here for
    // its usage line to be checked.
    for (const char* option : {"--headless", "--data-dir DIR", "--scene NAME", "--seconds S", "--log-scenes",
                               "--script FILE", "--screenshot FILE", "--fullscreen", "--seed N", "--autoplay [N]", "--monkey S",
                               "--promo-base URL"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    EXPECT_EQ(usage.back(), '\n');
}
