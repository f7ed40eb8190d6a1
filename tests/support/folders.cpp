// The packed datafile's place, scratch folders and a working folder for the length of a test.
// Written with std::filesystem, so that the unit tests build for Windows as well.
#include "folders.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

const char *packed_datafile() { return MARROWDALE_DAT; }

bool datafile_built() { return access(MARROWDALE_DAT, R_OK) == 0; }

std::string packed_object(const char *name) { return std::string(MARROWDALE_DAT "#") + name; }

scratch_folder::scratch_folder()
{
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    // create_directory is false for a folder that exists already: then the next name is tried.
    unsigned n = std::random_device{}();
    fs::path dir;
    do
        dir = temp / ("marrowdale-test-" + std::to_string(n++));
    while (!error && !fs::create_directory(dir, error));
    if (error) {
        std::fprintf(stderr, "scratch folder %s: %s\n", dir.string().c_str(), error.message().c_str());
        std::abort();  // nothing a test could do without it
    }
    path_ = dir.string();
}

scratch_folder::~scratch_folder()
{
    // Links are removed, not followed.
    std::error_code error;
    fs::remove_all(path_, error);
}

bool scratch_folder::link_datafile(const char *datafile) const
{
    std::error_code error;
    if (!fs::create_directory(file("dat"), error))
        return false;
    fs::create_symlink(datafile, file("dat/marrowdale.dat"), error);
    return !error;
}

working_in::working_in(const std::string &folder)
{
    std::error_code error;
    home_ = fs::current_path(error).string();
    if (!error)
        fs::current_path(folder, error);
    if (error) {
        std::fprintf(stderr, "%s: %s\n", folder.c_str(), error.message().c_str());
        std::abort();
    }
}

working_in::~working_in()
{
    std::error_code error;
    fs::current_path(home_, error);
    if (error)
        std::fprintf(stderr, "%s: %s\n", home_.c_str(), error.message().c_str());
}
