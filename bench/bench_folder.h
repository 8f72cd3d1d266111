// A folder of its own for a benchmark's inputs and what its runs write: the current folder
// while the object lives, removed afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace bench_support {

class BenchFolder {
public:
    explicit BenchFolder(const std::string& name) : dir_(std::filesystem::temp_directory_path() / name) {
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    ~BenchFolder() {
        std::filesystem::current_path(before_);
        std::filesystem::remove_all(dir_);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

private:
    std::filesystem::path before_ = std::filesystem::current_path();
    std::filesystem::path dir_;
};

}  // namespace bench_support
