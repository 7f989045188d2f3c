/*
 * Samples the easing curves to check their end values, smoothness and range, and looks them up by
 * name. Tests that loop over kAllEases take in a curve as soon as it is listed there, while the
 * shape table covers only the curves it names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/scene/Ease.h"

using namespace pz;

TEST(EaseCurve, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (EaseType e : kAllEases) {
        SCOPED_TRACE(EaseName(e));
        EXPECT_EQ(Ease(e, 0), 0.0f);
        EXPECT_EQ(Ease(e, 1), 1.0f);
        // Outside 0..1 the curve holds its ends.
        EXPECT_EQ(Ease(e, -0.5f), 0.0f);
        EXPECT_EQ(Ease(e, 2), 1.0f);
        // NaN fails every ordered comparison, so a clamp made of t < 0 and t > 1 alone would let
        // it through; it has to give 0.
        EXPECT_EQ(Ease(e, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

TEST(EaseCurve, CurvesAreContinuousAndHaveTheirShape) {
    struct Shape { EaseType e; float low, high; bool overshoots, undershoots; };
    // low/high: the range the curve stays in over 0..1.
    const Shape shapes[] = {
        {EaseType::linear, 0, 1, false, false},
        {EaseType::spring, -0.05f, 1.35f, true, false},
        {EaseType::easeOutBack, 0, 1.11f, true, false},
        {EaseType::easeInBack, -0.11f, 1, false, true},
        {EaseType::easeInBounce, 0, 1, false, false},
        {EaseType::easeOutBounce, 0, 1, false, false},
        {EaseType::easeOutElastic, 0, 1.4f, true, false},
        {EaseType::easeInElastic, -0.4f, 1, false, true},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(EaseName(s.e));
        float prev = Ease(s.e, 0), lo = prev, hi = prev;
        for (int i = 1; i <= 1000; ++i) {
            float v = Ease(s.e, float(i) / 1000);
            // Steps are 0.001 apart, so the limit of 0.05 allows a slope of about 50 and still
            // catches a break between two pieces of a curve.
            EXPECT_LT(std::fabs(v - prev), 0.05f) << "jump at t=" << float(i) / 1000;
            prev = v;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_GE(lo, s.low);
        EXPECT_LE(hi, s.high);
        // The margin of 0.001 keeps rounding from counting as overshoot. easeOutBack, for one,
        // must peak above 1.001 but no higher than 1.11.
        EXPECT_EQ(hi > 1.001f, s.overshoots);
        EXPECT_EQ(lo < -0.001f, s.undershoots);
    }
    EXPECT_FLOAT_EQ(Ease(EaseType::linear, 0.25f), 0.25f);
    // The in-curves mirror the out-curves.
    EXPECT_NEAR(Ease(EaseType::easeInBounce, 0.3f), 1 - Ease(EaseType::easeOutBounce, 0.7f), 1e-6);
    EXPECT_NEAR(Ease(EaseType::easeInElastic, 0.3f), 1 - Ease(EaseType::easeOutElastic, 0.7f), 1e-6);
}

TEST(EaseCurve, NamesAreFoundWhateverTheirCase) {
    for (EaseType e : kAllEases) {
        // Starts from a different curve than the one sought, so a lookup that returns true without
        // writing its result is caught.
        EaseType found = EaseType::spring == e ? EaseType::linear : EaseType::spring;
        ASSERT_TRUE(EaseFromName(EaseName(e), found)) << EaseName(e);
        EXPECT_EQ(found, e);
    }
    EaseType e = EaseType::linear;
    EXPECT_TRUE(EaseFromName("EASEOUTBACK", e));
    EXPECT_EQ(e, EaseType::easeOutBack);
    for (const char* bad : {"", "easeOutBackk", "easeInOutSine", " linear"}) {
        // Reset for each name, so one that wrongly writes a curve can't affect the check of the
        // next.
        e = EaseType::spring;
        EXPECT_FALSE(EaseFromName(bad, e)) << bad;
        EXPECT_EQ(e, EaseType::spring) << "left alone on " << bad;
    }
}
