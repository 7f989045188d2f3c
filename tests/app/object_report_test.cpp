/*
 * Checks the one-line text that DescribeObject builds for a scene object and the quoting that
 * QuoteText does, by comparing whole strings. Each object test empties a fresh HeadlessWorld,
 * builds objects in it and describes them; the quoting test needs no world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ObjectReport.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

TEST(ObjectReportTest, NumbersAreRoundedToTwoDecimalsWithoutNoise) {
    HeadlessWorld w;
    w.EmptyScene();
    GameObject* parent = GameObject::Create("Parent");
    parent->localScale = {2, 2, 1};
    GameObject* go = GameObject::Create("Thing", parent);
    go->localPosition = {1.234f, -0.001f, 2.5f};
    go->localScale = {0.25f, 1.0f / 3.0f, 1};
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->color = {1, 0.5f, 0, 0.2f};
    // World values are printed, not local ones: x is 1.234 * 2 = 2.468, shown as 2.47, and y is
    // -0.002, which must come out as 0 and not -0. In the color, 0.5 gives 80 and 0.2 gives 33 (51
    // of 255).
    EXPECT_EQ(DescribeObject(*go), "Parent/Thing active=1 pos=(2.47,0,2.5) scale=(0.5,0.67,1) color=#ff800033");
}

TEST(ObjectReportTest, ImagesShowTheirFillAndFieldsTheirFlag) {
    HeadlessWorld w;
    w.EmptyScene();
    GameObject* bar = GameObject::Create("Bar");
    auto* img = bar->AddComponent<Image>();
    img->type = Image::Type::Filled;
    img->SetFillAmount(0.375f);
    img->color = {0, 0, 0, 1};
    EXPECT_EQ(DescribeObject(*bar), "Bar active=1 pos=(0,0,0) scale=(1,1,1) fill=0.38 color=#000000ff");

    GameObject* field = GameObject::Create("Field");
    field->AddComponent<InputField>()->interactable = false;
    field->SetActive(false);
    EXPECT_EQ(DescribeObject(*field), "Field active=0 pos=(0,0,0) scale=(1,1,1) interactable=0");
}

TEST(ObjectReportTest, TextIsQuotedOnOneLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "\"\""},
        {"Hi", "\"Hi\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"two\nlines\tand tab", "\"two\\nlines\\tand tab\""},
        {std::string("bell\x07"), "\"bell\\x07\""},
        {"<color=#ff0000>Käse</color>", "\"<color=#ff0000>Käse</color>\""},
    };
    // Quotes, backslashes and control bytes gain an escape, while the ä passes through unchanged.
    for (const auto& [text, quoted] : cases) EXPECT_EQ(QuoteText(text), quoted) << text;
}
