// A private scratch folder for one test, made with mkdtemp and removed with all it holds.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

class TempFolder {
public:
    TempFolder() {
        std::string templ = (std::filesystem::temp_directory_path() / "mirvante-test-XXXXXX").string();
        if (::mkdtemp(templ.data()) != nullptr) path_ = templ;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Runs the test body inside a folder and goes back to where it was.
class InFolder {
public:
    explicit InFolder(const std::string& folder) : back_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() {
        std::error_code ec;
        std::filesystem::current_path(back_, ec);
    }

private:
    std::filesystem::path back_;
};

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A defective copy of a fixture: the text with its first `from` replaced by `to`; "" when the
// text does not hold `from`, so that an edit that misses fails its test instead of running the
// fixture unchanged.
inline std::string changed_text(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) return {};
    return text.replace(at, from.size(), to);
}

// The same for a file held as lines: the first line that holds `from` changed; no lines when
// none does.
inline std::vector<std::string> changed_lines(std::vector<std::string> lines, const std::string& from,
                                              const std::string& to) {
    for (std::string& l : lines)
        if (const std::size_t at = l.find(from); at != std::string::npos) {
            l.replace(at, from.size(), to);
            return lines;
        }
    return {};
}

inline void write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

}  // namespace test_support
