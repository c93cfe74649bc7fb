// Runs a fuzz target's entry over the files of its corpus without libFuzzer, so that the test
// build (any compiler, with the sanitizers) replays every corpus: each file whole, its
// prefixes at a few cut points, and a few deterministic byte changes of it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void Run(const std::string& bytes)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

void Replay(const std::string& bytes)
{
    Run(bytes);
    for (std::size_t cut : {bytes.size() / 4, bytes.size() / 2, bytes.size() * 3 / 4, bytes.size() - 1})
        if (cut < bytes.size()) Run(bytes.substr(0, cut));
    // Byte changes at a fixed stride: markup and digits turned into other bytes.
    static const char kSwaps[] = {'<', '>', '-', ' ', '\n', '\0', '\xff', '9', '"'};
    std::uint32_t state = 2166136261u;
    for (int i = 0; i < 64 && !bytes.empty(); ++i) {
        state = state * 16777619u ^ static_cast<std::uint32_t>(i);
        std::string changed = bytes;
        changed[state % changed.size()] = kSwaps[(state >> 8) % sizeof kSwaps];
        Run(changed);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::size_t files = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<std::filesystem::path> paths;
        if (std::filesystem::is_directory(argv[i])) {
            for (const auto& e : std::filesystem::directory_iterator(argv[i]))
                if (e.is_regular_file()) paths.push_back(e.path());
        } else {
            paths.emplace_back(argv[i]);
        }
        for (const auto& p : paths) {
            std::ifstream in(p, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            Replay(bytes);
            ++files;
        }
    }
    Run(std::string());
    std::printf("%zu corpus files replayed\n", files);
    return files > 0 ? 0 : 1;
}
