/*
 * Moves box colliders about by hand and checks which enter, stay and exit messages TriggerContacts
 * sends, and in what order. Box gives an object a collider and a logger, and Pass compares the
 * present overlaps with those of the pass before. No frame is stepped here, so contacts change
 * only when a test calls Pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/TriggerContacts.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

// Writes "Self enter Other" and the like into one shared log.
class ContactLog : public Component {
public:
    // Has to be set before the first pass, since note writes through it unchecked.
    std::vector<std::string>* out = nullptr;
    void OnTriggerEnter2D(Collider2D& o) override { note("enter", o); }
    void OnTriggerStay2D(Collider2D& o) override { note("stay", o); }
    void OnTriggerExit2D(Collider2D& o) override { note("exit", o); }

private:
    void note(const char* what, Collider2D& o) {
        out->push_back(gameObject().name + " " + what + " " + o.gameObject().name);
    }
};

struct TriggerContactsTest : ::testing::Test {
    HeadlessWorld w;
    std::vector<std::string> log;
    TriggerContacts contacts;
    void SetUp() override { w.EmptyScene(); }
    BoxCollider2D* Box(GameObject* go, bool trigger) {
        auto* c = go->AddComponent<BoxCollider2D>();
        c->size = {100, 100};
        c->isTrigger = trigger;
        // One logger per object, even with two colliders on it; a second would write each message
        // twice.
        if (!go->GetComponent<ContactLog>()) go->AddComponent<ContactLog>()->out = &log;
        return c;
    }
    void Pass() { contacts.Update(w.engine.FindObjectsOfType<Collider2D>()); }
};

struct PairCase {
    const char* name;
    bool aTrigger, bTrigger;
    // The whole log after the three passes, both sides of each contact in turn.
    std::vector<std::string> expected;
};

// Each case: two passes overlapping, one pass apart.
const PairCase kPairs[] = {
    {"a trigger and a plain collider",
     true,
     false,
     {"A enter B", "B enter A", "A stay B", "B stay A", "A exit B", "B exit A"}},
    {"two triggers",
     true,
     true,
     {"A enter B", "B enter A", "A stay B", "B stay A", "A exit B", "B exit A"}},
    {"two plain colliders never trigger", false, false, {}},
};

TEST_F(TriggerContactsTest, APairEntersStaysAndExitsBothSidesTold) {
    for (const auto& c : kPairs) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto* a = GameObject::Create("A");
        auto* b = GameObject::Create("B");
        Box(a, c.aTrigger);
        Box(b, c.bTrigger);
        // The boxes are 100 wide, so A spans -50..50 and B 0..100: they overlap. At 500, B starts
        // at 450 and is well clear.
        b->localPosition = {50, 0, 0};
        Pass();
        Pass();
        b->localPosition = {500, 0, 0};
        Pass();
        EXPECT_EQ(log, c.expected);
        // Leave no contact behind for the next case.
        a->SetActive(false);
        // The old A still lies where the next A is created; left active, the two could touch and
        // add lines to the next case.
        b->SetActive(false);
        Pass();
    }
}

TEST_F(TriggerContactsTest, CollidersOnOneObjectNeverTouchEachOther) {
    auto* a = GameObject::Create("A");
    Box(a, true);
    // One trigger and one plain collider in the same place would make a contact if they sat on two
    // objects.
    Box(a, false);
    Pass();
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerContactsTest, ADisabledColliderEndsItsContactOnce) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    Box(a, true);
    auto* bc = Box(b, false);
    Pass();
    bc->SetEnabled(false);
    Pass();
    // The contact is already forgotten, so this pass must not tell the exit again.
    Pass();
    EXPECT_EQ(log, (std::vector<std::string>{"A enter B", "B enter A", "A exit B", "B exit A"}));
}

// Ended contacts are told before the rest, so a thing moving from one target
// to another leaves the first before it enters the second.
TEST_F(TriggerContactsTest, EndedContactsAreToldFirst) {
    auto* item = GameObject::Create("Item");
    auto* left = GameObject::Create("Left");
    auto* right = GameObject::Create("Right");
    Box(item, true);
    Box(left, false);
    Box(right, false);
    left->localPosition = {-80, 0, 0};
    right->localPosition = {500, 0, 0};
    Pass();
    log.clear();
    // Item now spans 430..530: it has left Left (-130..-30) and overlaps Right (450..550). Both
    // changes fall into one pass, which is what makes their order visible.
    item->localPosition = {480, 0, 0};
    Pass();
    EXPECT_EQ(log, (std::vector<std::string>{"Item exit Left", "Left exit Item",  //
                                             "Item enter Right", "Right enter Item"}));
}

}  // namespace
