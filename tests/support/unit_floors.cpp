/*
 * Compares the includes of a layer's source files with the order in which the architecture text
 * lists its units. floor_faults drives the work: read_floors turns the numbered lines into units
 * with ranks, the scan of the files fills a graph of unit-to-unit edges with the includes behind
 * each, and the graph is then checked by rank and searched for cycles. Faults gather as text in
 * one vector, so a fault in the list does not stop the scan of the tree. The line helpers return
 * views into the caller's text, which must outlive them.
 */
#include "tests/support/unit_floors.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

namespace unit_floors {
namespace {

// Returns a view into the same characters. The casts are needed because std::isspace is undefined
// for a negative char, and a carriage return is stripped as white space too.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// A final newline adds no empty line: "a\n\nb\n" gives "a", "" and "b". Empty text gives no lines.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Without a newline end is npos, so substr takes the whole rest and the loop stops below.
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The lines of the "## Floors" section, up to the next section of that level; nothing when the
// text has no such section (found tells which).
std::vector<std::string_view> floors_section(std::string_view architecture, bool& found) {
    std::vector<std::string_view> section;
    found = false;
    for (std::string_view line : lines_of(architecture)) {
        const std::string_view t = trimmed(line);
        // The space matters: "### base/" has a third '#' there, so layer headings stay inside the
        // section.
        if (t.starts_with("## ")) {
            if (found) break;
            found = trimmed(t.substr(3)) == "Floors";
            continue;
        }
        if (found) section.push_back(t);
    }
    return section;
}

// "N. **Name.** ... Units: `A`, `B`." as its number, its name and its units; false for a line
// that is no numbered line.
bool read_floor_line(std::string_view line, int& number, std::string& name, std::vector<std::string>& units,
                     bool& has_units) {
    std::size_t digits = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    // A number needs its full stop: "12 units" and a line ending right after its digits are both
    // refused.
    if (digits == 0 || digits >= line.size() || line[digits] != '.') return false;
    number = std::stoi(std::string(line.substr(0, digits)));
    std::string_view rest = trimmed(line.substr(digits + 1));
    name.clear();
    if (rest.starts_with("**")) {
        // The search starts at 2 to pass the opening marks. For "**Ground.** Stands" close is 9,
        // the name is "Ground." and the full stop is then dropped.
        const std::size_t close = rest.find("**", 2);
        if (close != std::string_view::npos) {
            name = std::string(trimmed(rest.substr(2, close - 2)));
            if (name.ends_with('.')) name.pop_back();
            rest.remove_prefix(close + 2);
        }
    }
    units.clear();
    // Only what follows "Units:" is read for names, so words in backquotes earlier in the line,
    // such as `std`, are not taken as units.
    const std::size_t at = rest.find("Units:");
    has_units = at != std::string_view::npos;
    if (!has_units) return true;
    rest.remove_prefix(at + 6);
    for (std::size_t open; (open = rest.find('`')) != std::string_view::npos;) {
        const std::size_t close = rest.find('`', open + 1);
        // A backquote without its partner ends the list; the units read so far are kept.
        if (close == std::string_view::npos) break;
        units.emplace_back(trimmed(rest.substr(open + 1, close - open - 1)));
        // Steps past the closing backquote, so that the next find meets an opening one.
        rest.remove_prefix(close + 1);
    }
    return true;
}

// Decides which files are scanned and also which files make a unit exist; the comparison is
// case-sensitive.
bool is_source(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

// The header of `#include "..."` on this line, or nothing.
std::string quoted_include(std::string_view line) {
    std::string_view t = trimmed(line);
    if (!t.starts_with('#')) return {};
    // Trimming again after the '#' accepts spaced forms such as "  #  include".
    t = trimmed(t.substr(1));
    if (!t.starts_with("include")) return {};
    t = trimmed(t.substr(7));
    // An include in angle brackets ends here with an empty result, as other lines do.
    if (!t.starts_with('"')) return {};
    const std::size_t close = t.find('"', 1);
    if (close == std::string_view::npos) return {};
    return std::string(t.substr(1, close - 1));
}

using Includes = std::set<std::pair<std::string, std::string>>;  // (file, header)
using Graph = std::map<std::string, std::map<std::string, Includes>>;

// The strongly connected components of more than one unit, each sorted, in the order of their
// first unit.
std::vector<std::vector<std::string>> cycles(const std::set<std::string>& units, const Graph& edges) {
    // Tarjan's algorithm: index is the order of first visits, low the smallest index known to be
    // reachable through the stack. on_stack holds the same units as stack, for quick lookup.
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> on_stack;
    std::vector<std::vector<std::string>> found;
    int counter = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        on_stack.insert(v);
        // The graph has entries only for units that include another one, so a missing entry means
        // no outgoing edges.
        if (const auto out = edges.find(v); out != edges.end()) {
            for (const auto& [w, _] : out->second) {
                if (!index.contains(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (on_stack.contains(w)) {
                    // A visited unit that has left the stack belongs to a finished component and
                    // must not lower low[v].
                    low[v] = std::min(low[v], index[w]);
                }
            }
        }
        // A unit that reaches an earlier one stays on the stack, to be popped with that
        // component's root. If Delta (index 0) and Gamma (index 1) include each other, low[Gamma]
        // becomes 0 and Delta pops both.
        if (low[v] != index[v]) return;
        std::vector<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            on_stack.erase(w);
            component.push_back(w);
        } while (w != v);
        // A single unit is no cycle here, since floor_faults records no edge from a unit to
        // itself.
        if (component.size() > 1) {
            std::sort(component.begin(), component.end());
            found.push_back(std::move(component));
        }
    };
    for (const std::string& u : units)
        if (!index.contains(u)) visit(u);
    // Components share no unit, so comparing the sorted lists orders them by their first unit.
    std::sort(found.begin(), found.end());
    return found;
}

std::string floor_text(const Listed& l) {
    return "floor " + std::to_string(l.floor) + " \"" + l.floor_name + "\"";
}

}  // namespace

std::vector<Listed> read_floors(std::string_view architecture, std::string_view layer,
                                std::vector<std::string>& faults) {
    std::vector<Listed> listed;
    bool found = false;
    const std::vector<std::string_view> section = floors_section(architecture, found);
    const std::string where = std::string(layer) + "/";
    if (!found) {
        faults.push_back("the architecture text has no \"## Floors\" section");
        return listed;
    }
    bool in_layer = false, seen_layer = false;
    int expected = 1;
    std::set<std::string> seen;
    for (std::string_view line : section) {
        if (line.starts_with("### ")) {
            std::string_view heading = trimmed(line.substr(4));
            // The slash is optional: "### base" and "### base/" name the same layer.
            if (heading.ends_with('/')) heading.remove_suffix(1);
            in_layer = heading == layer;
            // in_layer falls back to false at the next heading, while seen_layer stays true for
            // the check after the loop.
            seen_layer = seen_layer || in_layer;
            continue;
        }
        if (!in_layer) continue;
        int number = 0;
        std::string name;
        std::vector<std::string> units;
        bool has_units = false;
        // Blank lines and prose between the numbered lines are passed over without a fault.
        if (!read_floor_line(line, number, name, units, has_units)) continue;
        if (number != expected)
            faults.push_back(where + ": floor " + std::to_string(number) + " stands where floor " +
                             std::to_string(expected) + " is due");
        // Counting goes on from the number found, so a gap is reported once: floors 1, 3, 4 give a
        // fault for 3 and none for 4.
        expected = number + 1;
        if (!has_units || units.empty())
            faults.push_back(where + ": floor " + std::to_string(number) + " lists no units after \"Units:\"");
        for (std::string& unit : units) {
            // The first listing keeps its place; a repeat is reported and uses up no rank. insert
            // copies the name, which leaves unit free to be moved below.
            if (!seen.insert(unit).second) {
                faults.push_back(where + ": unit " + unit + " is listed twice");
                continue;
            }
            // The rank is the size before this unit is added, so it runs 0, 1, 2 across floors
            // without restarting.
            listed.push_back({std::move(unit), number, name, static_cast<int>(listed.size())});
        }
    }
    if (!seen_layer) faults.push_back("the \"## Floors\" section has no \"### " + where + "\" part");
    return listed;
}

// Serves both file paths and header names, so an include and the file it names lead to the same
// unit.
std::string unit_of(std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view rest = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t next = rest.find('/');
    if (next != std::string_view::npos) return std::string(rest.substr(0, next));
    return fs::path(std::string(rest)).stem().string();
}

std::vector<std::string> floor_faults(const fs::path& root, std::string_view architecture, std::string_view layer) {
    std::vector<std::string> faults;
    const std::vector<Listed> listed = read_floors(architecture, layer, faults);
    // The pointers stay valid because listed is not changed after this.
    std::map<std::string, const Listed*> place;
    for (const Listed& l : listed) place[l.unit] = &l;

    const std::string prefix = std::string(layer) + "/";
    std::set<std::string> units;
    Graph edges;
    std::vector<fs::path> files;
    // With the error code a missing layer folder yields no files instead of throwing; each listed
    // unit is then reported as having no file.
    std::error_code ec;
    if (fs::is_directory(root / std::string(layer), ec))
        for (const auto& entry : fs::recursive_directory_iterator(root / std::string(layer)))
            if (entry.is_regular_file() && is_source(entry.path())) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        // The generic form has forward slashes, which unit_of splits at.
        const std::string rel = fs::relative(file, root).generic_string();
        const std::string unit = unit_of(rel);
        units.insert(unit);
        std::ifstream in(file, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            // Each line is judged by itself, so an include inside an #if counts whatever its
            // condition.
            const std::string header = quoted_include(line);
            // Also drops the empty result of a line without a quoted include, as the prefix is
            // never empty.
            if (!header.starts_with(prefix)) continue;
            const std::string to = unit_of(header);
            // Includes within one unit are free, and the set keeps one entry for a header repeated
            // in a file.
            if (to != unit) edges[unit][to].insert({rel, header});
        }
    }

    for (const std::string& u : units)
        if (!place.contains(u)) faults.push_back(prefix + ": unit " + u + " is not listed in the floors");
    for (const Listed& l : listed)
        if (!units.contains(l.unit)) faults.push_back(prefix + ": unit " + l.unit + " is listed but has no file");

    for (const auto& [from, out] : edges) {
        const auto a = place.find(from);
        // An unlisted unit has no rank to compare; the loop over units has already reported it.
        if (a == place.end()) continue;
        for (const auto& [to, includes] : out) {
            const auto b = place.find(to);
            // Ranks are compared, not floors, so order counts within a floor too: Beta (rank 1)
            // including Delta (rank 3) is a fault though both stand on floor 2.
            if (b == place.end() || b->second->rank < a->second->rank) continue;
            for (const auto& [file, header] : includes)
                faults.push_back(file + " includes " + header + ": unit " + from + " (" + floor_text(*a->second) +
                                 ") includes unit " + to + " (" + floor_text(*b->second) +
                                 "), which is not listed before it");
        }
    }

    for (const std::vector<std::string>& cycle : cycles(units, edges)) {
        std::ostringstream text;
        text << prefix << ": include cycle among units";
        for (const std::string& u : cycle) text << ' ' << u;
        // Keeps the report to edges inside the cycle. Each edge shows the first of its includes,
        // which exists because an edge is created only together with one.
        const std::set<std::string> inside(cycle.begin(), cycle.end());
        for (const std::string& u : cycle)
            for (const auto& [to, includes] : edges[u])
                if (inside.contains(to))
                    text << "; " << includes.begin()->first << " includes " << includes.begin()->second;
        faults.push_back(text.str());
    }
    return faults;
}

}  // namespace unit_floors
