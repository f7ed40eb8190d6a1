// The packed datafile's place, scratch folders and a working folder for the length of a test.
#include "folders.h"

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

const char *packed_datafile() { return MARROWDALE_DAT; }

bool datafile_built() { return access(MARROWDALE_DAT, R_OK) == 0; }

std::string packed_object(const char *name) { return std::string(MARROWDALE_DAT "#") + name; }

scratch_folder::scratch_folder()
{
    char dir[] = "/tmp/marrowdale-test-XXXXXX";
    if (!mkdtemp(dir)) {
        std::perror("mkdtemp");
        std::abort();  // nothing a test could do without it
    }
    path_ = dir;
}

scratch_folder::~scratch_folder()
{
    // Depth first, links removed and not followed.
    nftw(path_.c_str(),
         [](const char *p, const struct stat *, int, FTW *) { return std::remove(p); },
         16, FTW_DEPTH | FTW_PHYS);
}

bool scratch_folder::link_datafile(const char *datafile) const
{
    return mkdir(file("dat").c_str(), 0755) == 0 && symlink(datafile, file("dat/marrowdale.dat").c_str()) == 0;
}

working_in::working_in(const std::string &folder)
{
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd) || chdir(folder.c_str()) != 0) {
        std::perror(folder.c_str());
        std::abort();
    }
    home_ = cwd;
}

working_in::~working_in()
{
    if (chdir(home_.c_str()) != 0)
        std::perror(home_.c_str());
}
