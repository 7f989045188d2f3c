/*
 * Checks that #n in a path picks the nth sibling of that name, counted from 1, and that a number
 * out of range, even one too big for any integer type, finds nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/ObjectPath.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

TEST(ObjectPathTest, SiblingNumbersPastAnyObjectNameNothingAndNeverThrow) {
    HeadlessWorld w;
    Scene& scene = w.EmptyScene();
    GameObject* row = GameObject::Create("Row");
    GameObject* second = nullptr;
    // Leaves second pointing at the later of two Items, the one that #2 must find.
    for (int i = 0; i < 2; ++i) second = GameObject::Create("Item", row);
    GameObject::Create("Odd#x", row);

    struct Case {
        const char* path;
        GameObject* found;
    };
    const Case cases[] = {
        {"Row/Item#2", second},
        {"Row/Item#02", second},
        {"Row/Odd#x", row->children()[2].get()},  // not a number: part of the name
        {"Row/Item#0", nullptr},
        {"Row/Item#3", nullptr},
        {"Row/Item#2147483647", nullptr},
        {"Row/Item#2147483648", nullptr},
        {"Row/Item#99999999999999999999999999", nullptr},
        {"Row#2147483648/Item", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolvePath(scene, c.path), c.found) << c.path;
}
