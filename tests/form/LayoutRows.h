#pragma once

#include <ostream>
#include <string>

#include <gtest/gtest.h>

// Where the layout pass puts the controls at a few outer widths. The core's tests check it against
// the recording view, the window's tests against the real widgets: one table for both.
struct Expected {
    int width;
    int groupBox1Width, panel1Left, scrollBox1Width, groupBox2Width, rightEditsLeft, progressWidth,
        tbActiveWidth, bevel3Width, mapWidth, groupBox4Width, groupBox3Width, groupBox5Width, edMaxColLeft,
        label5Left, label7Left, autoTrackWidth;
};

inline void PrintTo(const Expected& e, std::ostream* os) { *os << "outer width " << e.width; }

inline const Expected LayoutRows[] = {
    {387, 376, 316, 366, 374, 336, 189, 183, 366, 360, 360, 376, 364, 314, 205, 182, 172},
    {388, 377, 317, 367, 375, 337, 190, 184, 367, 361, 361, 377, 365, 315, 206, 182, 172},
    {500, 489, 429, 479, 487, 449, 302, 296, 479, 473, 473, 489, 477, 427, 318, 238, 228},
};

inline std::string LayoutRowName(const testing::TestParamInfo<Expected>& info)
{
    return "AtWidth" + std::to_string(info.param.width);
}
