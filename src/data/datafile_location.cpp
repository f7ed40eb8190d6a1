// Finding the datafile beside the program when the game was started from another folder.
#include "data/datafile_location.h"

#include "data/datafile.h"
#include "data/datafile_index.h"

#include <unistd.h>

namespace {

bool holds_datafile(const std::string &folder)
{
    const int fd = open_regular_file((folder + "/" DATAFILE_PATH).c_str());
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

// The folder part of a path, without its last separator ("/" or, on Windows, "\"); "." for none.
std::string folder_of(const std::string &path)
{
    const size_t end = path.find_last_of("/\\");
    return end == std::string::npos ? "." : end == 0 ? "/" : path.substr(0, end);
}

std::string current_folder()
{
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? buffer : ".";
}

}  // namespace

bool go_to_datafile(const std::string &program, std::string &why)
{
    if (holds_datafile("."))
        return true;
    const std::string beside = folder_of(program), above = folder_of(beside);
    for (const std::string &folder : {beside, above})
        if (holds_datafile(folder) && chdir(folder.c_str()) == 0)
            return true;
    // The first line is the whole story, short enough for a message box at 640x480.
    why = "Can't find the game's datafile.\n"
          "Looked for " DATAFILE_PATH " (a regular file) in:\n"
          "  " + current_folder() + " (the current folder)\n"
          "  " + beside + " (the program's folder)\n"
          "  " + above + " (the folder above it)\n"
          "Keep the dat folder beside the program: unpack the whole zip,\n"
          "or build the game with make, then start it again.\n";
    return false;
}
