// pnv-tableverify: brute-force check of reduced-system table files.
//
//   pnv-tableverify [--complete] FOLDER... | FILE...
// Prints every fault; exit code 0 when every file passes. With --complete the
// folders together must hold every table the program ships.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Verify.h"

using namespace tablegen;

int main(int argc, char** argv)
{
    bool complete = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--complete")
            complete = true;
        else
            args.push_back(a);
    }
    if (args.empty()) {
        std::fprintf(stderr, "usage: pnv-tableverify [--complete] FOLDER... | FILE...\n");
        return 2;
    }
    std::vector<std::string> faults, folders;
    std::size_t files = 0;
    for (const std::string& a : args) {
        std::error_code ec;  // a path that cannot be examined (a link loop) is an unreadable file
        if (std::filesystem::is_directory(a, ec)) {
            folders.push_back(a);
        } else {
            VerifyResult r = verifyTableFile(a);
            if (!r.ok) faults.push_back(a + ": " + r.error);
            ++files;
        }
    }
    if (!folders.empty()) {
        std::size_t n = 0;
        verifyTableFolders(folders, complete, faults, &n);
        files += n;
    }
    for (const std::string& f : faults) std::printf("%s\n", f.c_str());
    std::printf("%zu files checked, %zu faults\n", files, faults.size());
    return faults.empty() ? 0 : 1;
}
