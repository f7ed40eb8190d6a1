// Where the game finds its datafile: the current folder, or the folder of the program.
#pragma once

#include <string>

// Makes DATAFILE_PATH ("dat/marrowdale.dat") name the datafile from the current folder: when it
// is not there, or no regular file, the folder of `program` (the program's own path) and the
// folder above it (a build folder inside the source tree) are tried in turn, and the first that
// holds it becomes the current folder. False, with the message for the player in `why`, when
// none does.
bool go_to_datafile(const std::string &program, std::string &why);
