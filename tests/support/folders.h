// Folders for tests that read or write files: the datafile the build packed, scratch folders
// that leave nothing behind, and working in one for a while.
#pragma once

#include <string>

// The datafile the build packed; tests that read it skip when it is not built.
const char *packed_datafile();
bool datafile_built();
std::string packed_object(const char *name);  // its object `name`, as Allegro addresses it

#define SKIP_WITHOUT_DATAFILE() \
    if (!datafile_built())      \
    GTEST_SKIP() << packed_datafile() << " is not built"

// A new folder in the system's temporary folder, removed with everything in it when this goes.
class scratch_folder {
public:
    scratch_folder();
    ~scratch_folder();
    scratch_folder(const scratch_folder &) = delete;
    scratch_folder &operator=(const scratch_folder &) = delete;

    const std::string &path() const { return path_; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }
    // dat/marrowdale.dat inside it, a link to `datafile`, so that the game's paths resolve here.
    bool link_datafile(const char *datafile) const;

private:
    std::string path_;
};

// The process works in `folder` while this lives, and returns to where it was when it goes.
class working_in {
public:
    explicit working_in(const std::string &folder);
    ~working_in();
    working_in(const working_in &) = delete;
    working_in &operator=(const working_in &) = delete;

private:
    std::string home_;
};
