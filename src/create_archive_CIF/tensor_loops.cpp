// The higher-order displacement loops of a Jana refinement (tensors C, D, E and F): each
// under a header of its own, its rows copied as read.
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "src/IO_console.h"
#include "src/create_archive_CIF/archive_state.h"
#include "src/create_archive_CIF/loop_rows.h"
#include "src/create_archive_CIF/scan_input.h"
#include "src/mirvante_mod.h"

namespace ARCHIVE_BUILDER {

namespace {

void add_indices(std::string& prefix, int order, char lowest, std::vector<std::string>& out) {
    if (static_cast<int>(prefix.size()) == order) {
        out.push_back(prefix);
        return;
    }
    for (char d = lowest; d <= '3'; ++d) {
        prefix.push_back(d);
        add_indices(prefix, order, d, out);
        prefix.pop_back();
    }
}

}  // namespace

std::vector<std::string> tensor_term_indices(int order) {
    std::vector<std::string> out;
    std::string prefix;
    add_indices(prefix, order, '1', out);
    return out;
}

std::vector<std::string> tensor_item_names(int order) {
    const std::string base = std::string("_jana_atom_site_ADP_") + "CDEF"[order - 3] + "_";
    std::vector<std::string> names = {base + "label", base + "type_symbol"};
    for (const std::string& index : tensor_term_indices(order)) names.push_back(base + index);
    return names;
}

void JANA_TENSOR_LOOP(ScanInput& input, int order) {
    using namespace GLOBAL_VARIABLES;
    const std::vector<std::string> names = tensor_item_names(order);
    if (ARCHIVE_ON_SCREEN) IO_MODULE::WRITE_INFO(extracted_prefix(names.front()) + input.name());
    const std::vector<std::string_view> head = input.loop_head();
    const std::vector<std::string_view> more = input.take_item_lines();
    std::vector<std::string_view> rows = read_rows(input);
    if (rows.empty()) return;
    write_archive("");
    // The tensor's header holds only for a loop of its items in its order.
    const Names expected(names.begin(), names.end());
    input.complete_rows(rows, !head.empty() ? item_count(head, more) : expected.size());
    if (!head.empty() && !head_is(head, more, expected)) {
        write_own_loop(head, more, rows);
        return;
    }
    write_header(expected, order <= 4 ? " " : "");
    for (const std::string_view row : rows) write_archive(row);
}

}  // namespace ARCHIVE_BUILDER
