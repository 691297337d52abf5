// The session summary's percentiles come from counts of the printed values: they must print
// exactly as the nearest-rank percentiles of the values themselves would.
#include "driver/Autoplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Comparing text rather than numbers tests what the table promises: equal print, not equal
// doubles.
std::string Printed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

TEST(PrintedCounts, PercentilesPrintAsThoseOfTheValues) {
    struct Case {
        const char* name;
        int decimals;
        std::vector<float> values;
    } cases[] = {
        {"one value", 1, {23.4f}},
        {"ties that round to even", 1, {6.25f, 6.75f, 0.05f, 6.35f, 6.25f}},
        {"values that print alike", 1, {7.01f, 7.04f, 6.96f, 7.0f, 12.5f, 3.3f}},
        {"whole numbers", 0, {46, 7, 7, 13, 0, 2.5f, 3.5f, 100}},
        {"many of a few", 1, std::vector<float>(1000, 9.9f)},
    };
    for (const Case& c : cases) {
        driver::PrintedCounts counts(c.decimals);
        for (float v : c.values) counts.Add(v);
        // Equal values are counted separately: the last case adds 9.9 a thousand times and must
        // report 1000.
        EXPECT_EQ(counts.count(), c.values.size()) << c.name;
        // The shares include both ends, 0 and 1, where a rank worked out from the share could fall
        // outside the values.
        for (float share : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f})
            EXPECT_EQ(Printed(counts.Percentile(share), c.decimals),
                      Printed(static_cast<double>(driver::Percentile(c.values, share)), c.decimals))
                << c.name << ", share " << share;
    }
}

TEST(PrintedCounts, AnEmptyTableGivesZero) {
    // With no values there is no rank to look up, so zero is the agreed answer.
    EXPECT_EQ(driver::PrintedCounts(1).Percentile(0.5f), 0.0);
}

}  // namespace
