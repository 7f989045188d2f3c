/*
 * Presses a bite area and checks its mark, its collider and the call to the toppings station. The
 * fixture starts one area with a mask and a box, and each test decides which station is live. A
 * bite shows the mark and switches the box off, which is what keeps a second press from counting.
 */
#include <gtest/gtest.h>

#include "pizza/DragWorld.h"
#include "pizza/MaskManager.h"

using namespace pz;
using pz::test::DragWorld;

namespace {

struct MaskTest : ::testing::Test, DragWorld {
    GameObject* area = nullptr;
    SpriteMask* mask = nullptr;
    BoxCollider2D* box = nullptr;
    void SetUp() override {
        area = GameObject::Create("Bite");
        mask = area->AddComponent<SpriteMask>();
        box = area->AddComponent<BoxCollider2D>();
        area->AddComponent<MaskManager>();
        w.Step();
    }
    void Bite() {
        PressOn(*area);
        w.Release();
    }
};

TEST_F(MaskTest, ABiteAreaPressedTwiceReportsOneBite) {
    auto* station = MakeStation(StationKind::MeetLayers);
    EXPECT_FALSE(mask->enabled());
    Bite();
    EXPECT_TRUE(mask->enabled());
    EXPECT_FALSE(box->enabled());
    Bite();
    EXPECT_EQ(station->calls, 1);
}

TEST_F(MaskTest, EnabledAgainTheAreaIsReadyForANewBite) {
    auto* station = MakeStation(StationKind::MeetLayers);
    Bite();
    // Switching the object off and on resets the area, hiding the mark and restoring the box, so
    // the next press counts as a second bite.
    area->SetActive(false);
    area->SetActive(true);
    w.Step();
    EXPECT_FALSE(mask->enabled());
    EXPECT_TRUE(box->enabled());
    Bite();
    EXPECT_EQ(station->calls, 2);
}

TEST_F(MaskTest, WithoutALiveToppingsStationTheMarkShowsAndNothingIsCalled) {
    auto* cooking = MakeStation(StationKind::Cooking);
    Bite();
    EXPECT_TRUE(mask->enabled());
    EXPECT_EQ(cooking->calls, 0);
    // A station whose scene has gone counts as absent.
    auto* eating = MakeStation(StationKind::MeetLayers);
    Destroy(&eating->gameObject());
    // The link ends with Destroy itself, before another frame has run.
    EXPECT_FALSE(StationLink::IsLive(StationKind::MeetLayers));
    w.Step();
    EXPECT_FALSE(StationLink::Call(StationKind::MeetLayers));
}

}  // namespace
