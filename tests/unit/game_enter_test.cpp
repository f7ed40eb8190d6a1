// Entering the game scene against a small datafile made here with Allegro's dat tool: the map,
// the pictures (loaded once), the voices, and the end of the run when the map is missing.
#include "play/game_scene.h"

#include "folders.h"
#include "fresh_state.h"
#include "seam_script.h"

#include "render/tiles.h"
#include "world/level_state.h"
#include "world/voices.h"
#include "world/world.h"

#include <algorithm>
#include <allegro.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// Holds dat/marrowdale.dat, made by the suite; the game opens it by that relative path.
scratch_folder *work_dir;

// A picture on the mask colour with one visible rectangle, saved as a 24-bit TGA.
void save_picture(const std::string &name, int w, int h, int x, int y, int rw, int rh)
{
    BITMAP *bmp = create_bitmap_ex(24, w, h);
    clear_to_color(bmp, makecol24(255, 0, 255));
    rectfill(bmp, x, y, x + rw - 1, y + rh - 1, makecol24(40, 160, 60));
    save_bitmap(work_dir->file(name).c_str(), bmp, nullptr);
    destroy_bitmap(bmp);
}

// Gives a saved TGA an image ID (as our builder records a picture's place in its full frame)
// and origin fields (which other tools write, and which mean nothing to the game).
void set_tga_id(const std::string &name, const std::string &id, int origin_x = 0, int origin_y = 0)
{
    std::string tga;
    FILE *f = fopen(work_dir->file(name).c_str(), "rb");
    for (int c; (c = fgetc(f)) != EOF;)
        tga += char(c);
    fclose(f);
    tga[0] = char(id.size());
    tga[8] = char(origin_x), tga[9] = char(origin_x >> 8), tga[10] = char(origin_y), tga[11] = char(origin_y >> 8);
    tga.insert(18, id);
    f = fopen(work_dir->file(name).c_str(), "wb");
    fwrite(tga.data(), 1, tga.size(), f);
    fclose(f);
}

void save_voice(const std::string &name)
{
    const unsigned char pcm[8] = {128, 160, 190, 160, 128, 96, 66, 96};
    unsigned char head[44] = {'R', 'I', 'F', 'F', 44 - 8 + 8, 0, 0, 0, 'W', 'A', 'V', 'E',
                              'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
                              0x11, 0x2B, 0, 0, 0x11, 0x2B, 0, 0, 1, 0, 8, 0,
                              'd', 'a', 't', 'a', 8, 0, 0, 0};
    FILE *f = fopen(work_dir->file(name).c_str(), "wb");
    fwrite(head, 1, sizeof head, f);
    fwrite(pcm, 1, sizeof pcm, f);
    fclose(f);
}

void run(const std::string &command)
{
    ASSERT_EQ(std::system(("cd " + work_dir->path() + " && " + command + " >/dev/null").c_str()), 0) << command;
}

class GameEnter : public testing::Test {
protected:
    // Map 1 only; grass, the four water frames, the pointer, the gnome frames and g1.wav; no
    // block, exit, beacon, barrier, trap, nor the other voices. Grass and the odd gnome frames
    // are stored tight, the rest whole; water4 has origin fields but no place of ours, frame 61
    // a place that does not hold it, and the last frame's place is garbled.
    static void SetUpTestSuite()
    {
        work_dir = new scratch_folder;
        run("mkdir dat");

        BITMAP *map = create_bitmap_ex(8, 64, 64);
        clear_to_color(map, 1);
        putpixel(map, 2, 3, 0);
        putpixel(map, 5, 3, 2);
        putpixel(map, 6, 3, 7);
        PALETTE pal;
        for (int i = 0; i < 256; i++)
            pal[i] = {uint8_t(i / 4), uint8_t(63 - i / 4), 20, 0};
        save_bitmap(work_dir->file("map1.tga").c_str(), map, pal);
        destroy_bitmap(map);

        save_picture("grass.tga", 128, 63, 0, 0, 128, 63);
        set_tga_id("grass.tga", "marrowdale place 256 256 64 66");
        save_picture("water1.tga", 256, 192, 10, 10, 10, 10);
        save_picture("water2.tga", 256, 192, 20, 30, 10, 10);
        save_picture("water3.tga", 256, 192, 30, 20, 10, 10);
        save_picture("water4.tga", 256, 192, 3, 5, 10, 10);
        set_tga_id("water4.tga", "", 40, 50);
        save_picture("mouse.tga", 16, 16, 4, 4, 8, 8);
        std::string frames;
        for (int i = 0; i < 64; i++) {
            char name[32];
            snprintf(name, sizeof name, "gnome%02d.tga", i);
            if (i % 2 == 0)
                save_picture(name, 160, 100, i % 8, i / 8, 2, 3);
            else
                save_picture(name, 2, 3, 0, 0, 2, 3);
            frames += std::string(" ") + name;
        }
        save_voice("g1.wav");

        run("dat -a -k -n0 -t BMP gnome.dat" + frames);
        for (int i = 1; i < 61; i += 2) {
            char props[80];
            snprintf(props, sizeof props, "gnome%02d.tga 'PLAC=marrowdale place 160 100 %d %d'", i, i % 8, i / 8);
            run(std::string("dat gnome.dat ") + props);
        }
        run("dat gnome.dat gnome61.tga 'PLAC=marrowdale place 160 100 159 0'");
        run("dat gnome.dat gnome63.tga 'PLAC=marrowdale place 160 100 -7 99999999999'");
        run("dat -a -k -n0 -t FILE dat/marrowdale.dat gnome.dat");
        run("dat -a -k -n0 -t DATA dat/marrowdale.dat map1.tga g1.wav grass.tga water1.tga water2.tga "
            "water3.tga water4.tga mouse.tga");
    }

    static void TearDownTestSuite() { delete work_dir; }

    void SetUp() override { fresh_game(); }
    void TearDown() override { set_color_conversion(COLORCONV_TOTAL); }

    working_in here{work_dir->path()};
    borrowed_assets nothing_loaded_yet;
};

TEST_F(GameEnter, FirstEntryLoadsMapPicturesAndVoicesAndLaterOnesOnlyTheMap)
{
    // No conversion in force: each loader must set the one its pictures need, and give back
    // the one it found.
    set_color_conversion(COLORCONV_NONE);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    game_enter();
    fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();

    // A picture stored tight is named by its full size, as if it had been stored whole.
    std::string expected = "Game: Map \"dat/marrowdale.dat#map1.tga\".\nLoading tiles.\n";
    expected += "Trimmed 256, 256 to 128, 63.\n";
    for (int i = 0; i < 4; i++)
        expected += "Trimmed 256, 192 to 10, 10.\n";
    for (int i = 0; i < 64; i++)
        expected += i < 61 ? "Trimmed 160, 100 to 2, 3.\n" : i % 2 == 0 ? "Trimmed 160, 100 to 2, 3.\n" : "Trimmed 2, 3 to 2, 3.\n";
    EXPECT_EQ(out, expected);
    for (const char *missing : {"block.tga", "exit.tga", "beacon.tga", "barrier.tga", "trap.tga", "g2.wav",
                                "g3.wav", "gd.wav"})
        EXPECT_NE(err.find(std::string("dat/marrowdale.dat#") + missing), std::string::npos) << missing;
    EXPECT_EQ(err.find("grass.tga"), std::string::npos);
    EXPECT_EQ(err.find("g1.wav"), std::string::npos);
    EXPECT_EQ(get_color_conversion(), COLORCONV_NONE);

    // The map kept its palette indices: start block, water, trap.
    EXPECT_EQ(beacon_x, 8);
    EXPECT_EQ(beacon_y, 12);
    EXPECT_EQ(tile_at(8, 12)->ground, TILE_GRASS);
    EXPECT_EQ(tile_at(20, 12)->ground, TILE_WATER);
    EXPECT_EQ(tile_at(24, 12)->ground, TILE_TRAP);
    EXPECT_EQ(tile_at(8, 12)->gnome, &gnomes[8 * 16 + 8]);
    EXPECT_EQ(time_left, 18000);

    // Pictures arrive in the current depth, cropped and put in their place, the water placed
    // with water4's offsets.
    ASSERT_NE(tile_bmp[TILE_GRASS][0], nullptr);
    EXPECT_EQ(bitmap_color_depth(tile_bmp[TILE_GRASS][0]), 16);
    // Dithered: the green painted in 24 bits lies between two 16-bit values, and shows as both.
    std::set<int> greens;
    for (int y = 0; y < tile_bmp[TILE_GRASS][0]->h; y++)
        for (int x = 0; x < tile_bmp[TILE_GRASS][0]->w; x++)
            greens.insert(getpixel(tile_bmp[TILE_GRASS][0], x, y));
    EXPECT_EQ(greens.size(), 2u);
    EXPECT_EQ(tile_ox[TILE_GRASS], 64);
    EXPECT_EQ(tile_oy[TILE_GRASS], 66);
    for (int f = 0; f < 4; f++)
        EXPECT_NE(tile_bmp[TILE_WATER][f], nullptr) << f;
    EXPECT_EQ(tile_ox[TILE_WATER], 3);
    EXPECT_EQ(tile_oy[TILE_WATER], 5);
    EXPECT_EQ(tile_bmp[TILE_BLOCK][0], nullptr);
    ASSERT_NE(cursor_bmp, nullptr);
    EXPECT_EQ(cursor_bmp->w, 16);  // the pointer is not cropped
    ASSERT_NE(gnome_frames, nullptr);
    for (int i = 0; i < 64; i++) {
        const BITMAP *frame = static_cast<BITMAP *>(gnome_frames[i].dat);
        EXPECT_EQ(frame->w, 2) << i;
        // Frames 61 and 63 count as stored whole: the picture itself is all there is.
        const bool placed = i < 61 || i % 2 == 0;
        EXPECT_EQ(frame_ox[i], placed ? i % 8 : 0) << i;
        EXPECT_EQ(frame_oy[i], placed ? i / 8 : 0) << i;
    }
    EXPECT_NE(snd_g1, nullptr);
    EXPECT_EQ(snd_g2, nullptr);

    // Again: the map is read and the world rebuilt; only the missing voices are tried again.
    const SAMPLE *voice = snd_g1;
    const BITMAP *grass = tile_bmp[TILE_GRASS][0];
    tile_at(8, 12)->ground = TILE_WATER;
    saved = 99;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    game_enter();
    fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Game: Map \"dat/marrowdale.dat#map1.tga\".\n");
    const std::string again = testing::internal::GetCapturedStderr();
    EXPECT_NE(again.find("g2.wav"), std::string::npos);
    EXPECT_EQ(again.find(".tga"), std::string::npos);
    EXPECT_EQ(tile_at(8, 12)->ground, TILE_GRASS);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(snd_g1, voice);
    EXPECT_EQ(tile_bmp[TILE_GRASS][0], grass);
}

TEST_F(GameEnter, AMissingMapEndsTheRunWithAMessage)
{
    level = 2;
    EXPECT_EXIT(game_enter(), testing::ExitedWithCode(1), "dat/marrowdale.dat#map2.tga");
}

// The game's own datafile, when the build has made it: every picture loads and every level starts.
TEST(GameEnterRealDatafile, LoadsEveryPictureAndEveryLevelHasAStart)
{
    SKIP_WITHOUT_DATAFILE();
    scratch_folder dir;
    ASSERT_TRUE(dir.link_datafile(packed_datafile()));
    working_in here(dir.path());
    borrowed_assets nothing_loaded_yet;
    fresh_game();

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    level = 1;
    game_enter();
    fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Without a display nothing is uploaded: the map line, "Loading tiles." and 74 crops.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 76);
    EXPECT_EQ(out.rfind("Game: Map \"dat/marrowdale.dat#map1.tga\".\nLoading tiles.\nTrimmed ", 0), 0u);
    for (int32_t kind : {TILE_GRASS, TILE_BLOCK, TILE_EXIT, TILE_BEACON, TILE_BARRIER, TILE_TRAP})
        EXPECT_NE(tile_bmp[kind][0], nullptr) << kind;
    for (int f = 0; f < 4; f++)
        EXPECT_NE(tile_bmp[TILE_WATER][f], nullptr) << f;
    EXPECT_NE(cursor_bmp, nullptr);
    ASSERT_NE(gnome_frames, nullptr);
    for (const SAMPLE *voice : {snd_g1, snd_g2, snd_g3, snd_gd})
        EXPECT_NE(voice, nullptr);

    for (int32_t n = 1; n <= 7; n++) {
        level = n;
        testing::internal::CaptureStdout();
        game_enter();
        fflush(stdout);
        testing::internal::GetCapturedStdout();
        EXPECT_NE(beacon_x, -1) << "level " << n << " has no start block";
    }
}

}  // namespace
