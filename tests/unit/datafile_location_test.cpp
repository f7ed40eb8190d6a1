// Started from another folder, the game finds its datafile beside the program or one folder
// above it; found nowhere, it names every folder it tried.
#include "data/datafile_location.h"

#include "folders.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string current_folder()
{
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? buffer : "";
}

std::string made(const std::string &folder)
{
    EXPECT_EQ(mkdir(folder.c_str(), 0700), 0) << folder;
    return folder;
}

// A scratch tree: start/ (where the game is started), game/build/marrowdale (the program), and
// a datafile where each case puts one.
struct DatafileLocation : testing::Test {
    const scratch_folder root;
    const std::string start = made(root.file("start")), game = made(root.file("game")), build = made(game + "/build");
    const std::string program = build + "/marrowdale";
    const working_in here{start};

    void put_datafile(const std::string &folder)
    {
        ASSERT_EQ(mkdir((folder + "/dat").c_str(), 0700), 0);
        FILE *f = std::fopen((folder + "/dat/marrowdale.dat").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
};

TEST_F(DatafileLocation, TheCurrentFolderFirstThenBesideTheProgramThenAboveIt)
{
    const struct {
        const char *what;
        std::string holder;  // the folder that holds dat/marrowdale.dat
    } cases[] = {
        {"the current folder", start},
        {"the program's folder", build},
        {"the folder above it", game},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        put_datafile(c.holder);
        std::string why;
        EXPECT_TRUE(go_to_datafile(program, why));
        EXPECT_EQ(current_folder(), c.holder);
        EXPECT_EQ(why, "");
        ASSERT_EQ(std::remove((c.holder + "/dat/marrowdale.dat").c_str()), 0);
        ASSERT_EQ(rmdir((c.holder + "/dat").c_str()), 0);
        ASSERT_EQ(chdir(start.c_str()), 0);
    }
}

TEST_F(DatafileLocation, FoundNowhereItSaysWhereItLooked)
{
#ifndef _WIN32  // a FIFO where the datafile belongs is no datafile: it would block the game
    ASSERT_EQ(mkdir((start + "/dat").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo((start + "/dat/marrowdale.dat").c_str(), 0600), 0);
#endif
    std::string why;
    EXPECT_FALSE(go_to_datafile(program, why));
    EXPECT_EQ(current_folder(), start);
    EXPECT_EQ(why, "Can't find the game's datafile.\n"
                   "Looked for dat/marrowdale.dat (a regular file) in:\n"
                   "  " + start + " (the current folder)\n"
                   "  " + build + " (the program's folder)\n"
                   "  " + game + " (the folder above it)\n"
                   "Keep the dat folder beside the program: unpack the whole zip,\n"
                   "or build the game with make, then start it again.\n");
}

}  // namespace
