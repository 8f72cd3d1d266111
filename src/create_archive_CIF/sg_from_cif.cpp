// The current space group rebuilt from a CIF: its Hermann-Mauguin symbol, else its Hall
// symbol, else its operator list.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/create_archive_CIF/twinning.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/space_group.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/Text_Tools.h"

namespace {

constexpr int CIF_READ_UNIT = 61;

void build_group(const std::string& file, bool messages) {
    using namespace GLOBAL_VARIABLES;
    using namespace MIRVANTE_MODULE;
    const int n = Text_Tools::Count_File_Lines(file);
    if (n <= 0) {
        IO_MODULE::WRITE_INFO(" > No lines can be read. Program will be stopped");
        base::stop_on_failure();
    }
    std::vector<std::string> lines;
    Text_Tools::Read_File_Lines(file, n, lines);
    const StructureFile_Tools::Lines all(lines.data(), static_cast<std::size_t>(n));

    std::string symbol, value;
    int first = 1;
    bool hexagonal = false;
    StructureFile_Tools::Scan_Cif_HM_Symbol(all, first, n, symbol, nullptr, &hexagonal, &value);
    int symbol_line = first;
    for (std::size_t p; (p = symbol.find("::R")) != std::string::npos;) symbol.replace(p, 3, ":R");
    if (const std::size_t p = symbol.find(":H"); p != std::string::npos) symbol.resize(p);
    if (!hexagonal && !base::is_blank(symbol)) {
        std::array<float, 6> cell{};
        first = 1;
        StructureFile_Tools::Scan_Cif_Cell(all, first, n, cell);
        symbol = r_symbol_on_cell_axes(symbol, cell);
    }
    bool hall = false;
    if (base::is_blank(symbol)) {
        first = 1;
        StructureFile_Tools::Scan_Cif_Hall(all, first, n, symbol);
        symbol_line = first;
        hall = true;
    }
    if (!base::is_blank(symbol)) {
        // A symbol with its change of basis ('P 21/c (a+c,b,-a)', the item's whole value) names
        // the group on those axes, as the structure reader reads it; one whose group cannot
        // follow its change of basis gives none.
        const std::string with_basis = base::strip(hall ? symbol : value);
        if (GROUP_OF_SYMBOL_AND_BASIS(with_basis, hall) == BasisSymbol::none) {
            if (hall) SpaceGroup_Tools::Set_SpaceGroup_From_Hall_Item(base::strip(symbol), SPG);
            else SpaceGroup_Tools::Set_SpaceGroup(base::strip(symbol), SPG);
        }
        // The file's own operators decide where the symbol leaves the setting unsaid (an origin
        // choice): the archive's operator loop must be the one its coordinates were refined in.
        std::vector<std::string> ops;
        SpaceGroup_Tools::SpaceGroup_Record from_ops;
        const FileOperators verdict = GROUP_OF_THE_FILE_OPERATORS(lines, symbol_line, n, SPG, from_ops, ops);
        if (verdict == FileOperators::differ || verdict == FileOperators::untabulated) {
            if (messages && ON_SCREEN) {
                IO_MODULE::WRITE_INFO("");
                IO_MODULE::WRITE_INFO(FILE_OPERATORS_LINE(symbol, verdict, SPG, from_ops));
            }
            SPG = std::move(from_ops);
        }
        return;
    }
    std::vector<std::string> ops(192);
    int count = 0;
    first = 1;
    std::string fault;
    StructureFile_Tools::Scan_Cif_Symops(all, first, n, count, ops, &fault);
    // An operator the text reader would read as another gives no group, as the structure
    // reader refuses it: the archive's group would not be the file's.
    if (!fault.empty()) {
        count = 0;
        if (messages && ON_SCREEN) IO_MODULE::REMARK_FRAMED("  !! " + file + ": " + fault + " !!");
    }
    NB_SYMM_OP = count;
    for (int i = 1; i <= count && i <= CAR_SYMOP.size(); ++i) CAR_SYMOP(i) = ops[static_cast<std::size_t>(i - 1)];
    ops.resize(static_cast<std::size_t>(count));
    // A file that gives no symbol and no operator gives no group: the identity alone would be
    // written as P 1, a symmetry the file never stated.
    if (count > 0) SpaceGroup_Tools::Set_SpaceGroup("  ", SPG, std::span<const std::string>(ops), count, "GEN");
    else SPG = SpaceGroup_Tools::SpaceGroup_Record{};
    if (messages && ON_SCREEN) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REMARK(SPG.SG_NUMBER != 0 ? "     >> Space group deduced from symmetry operators list !!"
                                                 : "     >> Space group can not be deduced from symmetry operators list !!");
    }
}

}  // namespace

void GET_SG_FROM_CIF(std::string_view file_name) {
    const std::string file = base::trim(file_name);
    base::close_unit(CIF_READ_UNIT);
    build_group(file, true);
    base::open_unit(CIF_READ_UNIT, file, base::OpenMode::Old);
}

void GET_SG_OP(std::string_view file_name) { build_group(base::trim(file_name), true); }
