// The record of where a picture stored tight lies in its full picture: honoured only when it is
// ours, well formed and holds the picture; anything else is a picture stored whole.
#include "data/picture_place.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(PicturePlace, OnlyOurRecordThatHoldsThePictureCounts)
{
    constexpr int32_t W = 128, H = 63;  // the stored picture
    const picture_place whole{W, H, 0, 0};
    const struct {
        const char *what;
        std::string record;
        picture_place read;
    } cases[] = {
        {"ours", "marrowdale place 256 256 64 96", {256, 256, 64, 96}},
        {"as written", picture_place_text({256, 256, 64, 96}), {256, 256, 64, 96}},
        {"reaching both far edges", "marrowdale place 256 256 128 193", {256, 256, 128, 193}},
        {"none", "", whole},
        {"another tool's image ID", "GIMP", whole},
        {"one pixel past the right edge", "marrowdale place 256 256 129 0", whole},
        {"one pixel past the bottom", "marrowdale place 256 256 0 194", whole},
        {"a negative corner", "marrowdale place 256 256 -1 0", whole},
        {"a number of five digits", "marrowdale place 99999 256 0 0", whole},
        {"a full side past 4096", "marrowdale place 4097 256 0 0", whole},
        {"three numbers", "marrowdale place 256 256 64", whole},
        {"something after the numbers", "marrowdale place 256 256 64 96 x", whole},
        {"two spaces", "marrowdale place  256 256 64 96", whole},
    };
    for (const auto &c : cases) {
        const picture_place p = read_picture_place(c.record.data(), c.record.size(), W, H);
        EXPECT_EQ(p.full_w, c.read.full_w) << c.what;
        EXPECT_EQ(p.full_h, c.read.full_h) << c.what;
        EXPECT_EQ(p.x, c.read.x) << c.what;
        EXPECT_EQ(p.y, c.read.y) << c.what;
    }
}

}  // namespace
