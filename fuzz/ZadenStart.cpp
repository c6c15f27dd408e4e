// The main of a fuzz program where libFuzzer is absent (a GCC build): every
// file of the folders named, and every file named, goes once through the
// program's entry point, so CI sees a reader that crashes on a seed or a fuzz
// program that no longer builds. A fault ends the program as it would a run.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> invoer;
    for (int i = 1; i < argc; ++i) {
        const fs::path p(argv[i]);
        if (fs::is_directory(p)) {
            for (const fs::directory_entry& e : fs::directory_iterator(p))
                if (e.is_regular_file())
                    invoer.push_back(e.path());
        } else {
            invoer.push_back(p);
        }
    }
    // In name order, so a failure repeats the same way.
    std::sort(invoer.begin(), invoer.end());
    if (invoer.empty()) {
        std::fprintf(stderr, "no seeds in the folders named\n");
        return 1;
    }

    LLVMFuzzerInitialize(&argc, &argv);
    for (const fs::path& p : invoer) {
        std::ifstream f(p, std::ios::binary);
        if (!f) {
            std::fprintf(stderr, "cannot read %s\n", p.c_str());
            return 1;
        }
        const std::string bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%zu seeds\n", invoer.size());
    return 0;
}
