// The tetragonal-axis search (the SEARCH_TETRA family): which axis of a pseudo-cubic cell is
// the fourfold one, by the space-group search and the internal agreement in the three cyclic
// settings of the cell and its reflections. The structure held follows the cell to the last
// setting, so that the run holds one model.
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/Fields.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/tables.h"
#include "src/read_INS/services.h"
#include "src/search_hkl.h"
#include "src/search_hkl/symm_internal.h"
#include "src/search_spgr.h"
#include "src/sort.h"
#include "src/space_group.h"
#include "src/transf.h"

namespace SYMM_SEARCH {

TetraDecision tetra_decision(std::span<const float, 3> r, std::span<const bool, 3> has_result, float ratio) {
    TetraDecision d;
    const int best = lowest(r, has_result);
    if (best < 0) return d;
    d.best = best + 1;
    d.rmin = r[static_cast<std::size_t>(best)];
    for (int k = 0; k < 3; ++k) {
        const std::size_t u = static_cast<std::size_t>(k);
        if (k != best && has_result[u] && relative_distance(r[u], d.rmin) > ratio) ++d.worse;
    }
    return d;
}

}  // namespace SYMM_SEARCH

namespace {

using namespace GLOBAL_VARIABLES;

constexpr std::array<const char*, 3> kLength{"a", "b", "c"};
constexpr std::array<const char*, 3> kAngle{"alfa", "beta", "gamma"};
constexpr std::array<const char*, 3> kSetting{"abc", "cab", "bca"};
constexpr std::array<const char*, 3> kCopySuffix{"_abc.hkl", "_cab.hkl", "_bca.hkl"};

// The reflection file's name cut at the last "." of its last component (the whole name when
// that component has none): the one rule for every file of the search.
std::string base_name(const std::string& shelx_file) {
    const std::string name = base::trim(shelx_file);
    const std::size_t slash = name.rfind('/');
    const std::size_t from = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot < from ? name : name.substr(0, dot);
}

// One setting's space-group search and agreement. The group and the Rint count only when
// the search proposed a group and the merging completed.
struct SettingResult {
    float rint = 100.0f;
    std::string group = "?";
    bool ok = false;
    bool proposed = false;  // the space-group search of this setting proposed a group of its own
};

SettingResult analyse_setting(std::string_view spgr_output, std::string_view output) {
    SettingResult s;
    // The search proposes its group into SPG; an empty record shows that it proposed none.
    SEARCH_SPGR_GET = true;
    CRYSTAL_SYSTEM = "TETRA";
    // A search that proposes none leaves the group before whole, its operators too.
    const MODEL_MATRIX::KeptGroup before;
    const bool known_before = KEYWORD_SPGR;
    SPG = SpaceGroup_Tools::SpaceGroup_Record{};
    SEARCH_SPGR(spgr_output);
    if (SPG.SG_NUMBER == 0) {
        before.put_back();
        KEYWORD_SPGR = known_before;
        return s;
    }
    s.proposed = true;
    const std::string group = base::cut(base::trim(SPG.HM_SYMBOL), 16);
    const bool completes = KEYWORD_FILE && KEYWORD_CELL && KEYWORD_WAVE;
    CALCUL_GLOBAL_RINT("", output, "");
    if (!completes) return s;
    s.rint = RINT_RESULT;
    s.group = group;
    s.ok = true;
    return s;
}

// The permutation new a = c, new b = a, new c = b applied to the cell and to the reflection
// file, and the transformed file read in its place; false (with the callee's message) when
// the file could not be transformed or read.
bool next_setting(std::string_view output, std::string& file) {
    MAT = MATRIX_LIST_MODULE::TRANSF_MAT(7);
    MAT_DET = 1.0f;
    MAT_INTEGER = true;
    IO_MODULE::WRITE_INFO("    >>> Matrix transformation : c a b");
    TRANSF_CELL_PARAMETERS();
    HKL_FILE_TRANS.clear();
    TRANSF_HKL_FILE();
    if (base::is_blank(HKL_FILE_TRANS)) return false;
    file = base::trim(HKL_FILE_TRANS);
    TAKE_TRANSFORMED_HKL_FILE();
    HKL_FILE_SHELX.clear();
    READ_AND_SORT_HKL("sort", output);
    return !base::is_blank(HKL_FILE_SHELX);
}

// The model as the search found it. The search builds the groups it tests into SPG and takes
// the cell through its settings; the model's own parts are on the axes of the cell it started from.
struct ModelBefore {
    MODEL_MATRIX::KeptGroup group;
    bool group_given = KEYWORD_SPGR;
    std::string off_the_indices = GROUP_OFF_THE_INDICES;
    // The tensors are given against the reciprocal lengths of this cell.
    CellMetrics_Tools::Cell_Type cell = LIBRARY_CELL;
};

MATH_MODULE::Mat3 product(const MATH_MODULE::Mat3& a, const MATH_MODULE::Mat3& b) {
    MATH_MODULE::Mat3 p{};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            for (int k = 1; k <= 3; ++k) p(i, j) += a(i, k) * b(k, j);
    return p;
}

// After `turns` changes of axes c a b of the cell, so that one run leaves one model: the atoms,
// their tensors and the OMIT cards follow the cell as after MAT, and a group given (SPGR, a
// structure read) is carried with them to the new axes, the groups the search proposed being
// only reported; without the cell update the model stays whole where it was. Without a group
// given, the group the last setting proposed is left when the cell left can hold it. A group
// that cannot follow, that does not fit the reflections read on the new axes, or that the cell
// left cannot hold, is left behind and said.
void model_follows_the_cell(const ModelBefore& before, int turns, bool last_proposed) {
    if (before.group_given) {
        before.group.put_back();
        KEYWORD_SPGR = true;
        GROUP_OFF_THE_INDICES = before.off_the_indices;
    }
    if (turns == 0) return;
    const MATH_MODULE::Mat3 step = MAT;
    MATH_MODULE::Mat3 whole = MATH_MODULE::Mat3::identity();
    for (int t = 0; t < turns; ++t) whole = product(step, whole);
    if (update_parameters) {
        // A permutation of the axes moves no origin: a typed origin shift is MAT's alone.
        const auto shift = TRANSLATION_VECTOR;
        for (int k = 1; k <= 3; ++k) TRANSLATION_VECTOR(k) = 0.0f;
        MAT = whole;
        MAT_DET = 1.0f;
        CARRY_OMIT_CARDS();
        MODEL_MATRIX::transform_atoms(before.cell);
        CARRY_FACES();
        // A group given that was never built holds no operator to carry.
        if (before.group_given && SPG.SG_NUMBER != 0) {
            SpaceGroup_Tools::SpaceGroup_Record carried;
            if (CARRY_GROUP(whole, {0.0f, 0.0f, 0.0f}, carried)) {
                IO_MODULE::WRITE_INFO("  > New Space group: " + base::trim(base::cut(carried.HM_SYMBOL, 20)));
                IO_MODULE::WRITE_INFO("");
                TAKE_CARRIED_GROUP(std::move(carried));
                GROUP_OFF_THE_METRIC("SEARCH_TETRA");
            } else {
                GROUP_LEFT_BEHIND("SEARCH_TETRA");
            }
        }
        MAT = step;
        TRANSLATION_VECTOR = shift;
        GET_MATRICE_INVERSE_TRANSPOSEE();
    } else if (before.group_given && SPG.SG_NUMBER != 0) {
        // The cell stays, while the reflections were read on the new axes: a group given that
        // is another group there does not fit their indices.
        SpaceGroup_Tools::SpaceGroup_Record there;
        if (!CARRY_GROUP(whole, {0.0f, 0.0f, 0.0f}, there) || cell_ops::keys_of(there) != cell_ops::keys_of(SPG))
            GROUP_OFF_THE_INDICES_AFTER("SEARCH_TETRA");
    }
    if (before.group_given || SPG.SG_NUMBER == 0 || (last_proposed && METRIC_HOLDS_GROUP(SPG, UNIT_CELL.PARAM))) return;
    // The group left is the last setting's proposal, or, when that setting proposed none, an
    // earlier one's, on other axes.
    const std::string symbol = base::trim(base::cut(SPG.HM_SYMBOL, 20));
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REMARK(last_proposed ? "   !! The metric of the new cell can not hold the space group " + symbol + ":"
                                        : "   !! The space group " + symbol + " was found on the axes of another setting:");
    GROUP_OFF_THE_INDICES_AFTER("SEARCH_TETRA");
    // Left off the new axes, the proposal is not taken as the model's group.
    KEYWORD_SPGR = false;
}

// The Rint of each setting and the verdict, with the copy of the named setting's file.
void verdict(const std::array<SettingResult, 3>& setting, float ratio, const std::array<std::string, 3>& ini_file,
             const std::array<std::string, 3>& transf_file) {
    using namespace SYMM_SEARCH;
    for (std::size_t k = 0; k < 3; ++k)
        IO_MODULE::WRITE_INFO(base::blanks(8)
                                  .append(kSetting[k])
                                  .append(" setting : Rint = ")
                                  .append(base::fmt_F(setting[k].rint, 6, 2))
                                  .append("   [")
                                  .append(setting[k].group)
                                  .append("]"));
    IO_MODULE::WRITE_INFO("");

    const std::array<float, 3> r{setting[0].rint, setting[1].rint, setting[2].rint};
    const std::array<bool, 3> has{setting[0].ok, setting[1].ok, setting[2].ok};
    const TetraDecision d = tetra_decision(r, has, ratio);
    if (d.worse == 0) {
        IO_MODULE::REMARK("   >> No obvious preferential tetragonal axis !! [criteria : " + base::fmt_F(ratio, 5, 2) + "]");
        return;
    }
    const std::size_t b = static_cast<std::size_t>(d.best - 1);
    IO_MODULE::WRITE_INFO(std::string("     >> Probable tetragonal axis : ")
                              .append(1, kSetting[b][2])
                              .append(" (setting = ")
                              .append(kSetting[b])
                              .append(")"));
    IO_MODULE::WRITE_INFO("     >> HKL file : " + transf_file[b]);
    IO_MODULE::WRITE_INFO("");
    // A direct copy in place of a shell command built from file names; an older copy of that
    // name is replaced.
    std::error_code ec;
    std::filesystem::copy_file(ini_file[b], transf_file[b], std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        IO_MODULE::WRITE_INFO("   >>> Error copying the " + ini_file[b] + " file to " + transf_file[b] + " <<<");
}

}  // namespace

void SEARCH_TETRAGONAL_AXIS() {
    using namespace SYMM_SEARCH;
    const float delta_length = SEARCH_TETRA_CRITERIA[0];
    const float delta_angle = SEARCH_TETRA_CRITERIA[1];
    const float ratio = SEARCH_TETRA_CRITERIA[2];
    const auto& P = UNIT_CELL.PARAM;
    const std::string base = base_name(HKL_FILE_SHELX);
    std::array<std::string, 3> ini_file{base::trim(HKL_FILE_SHELX), "", ""};
    std::array<std::string, 3> transf_file;
    for (std::size_t k = 0; k < 3; ++k) transf_file[k] = base + kCopySuffix[k];

    for (std::size_t i = 0; i < 3; ++i)
        IO_MODULE::WRITE_INFO(std::string("     . ").append(kLength[i]).append(" = ").append(base::fmt_F(P[i], 10, 5)).append(" A"));
    for (std::size_t i = 0; i < 3; ++i)
        IO_MODULE::WRITE_INFO(std::string("     . ")
                                  .append(base::pad(kAngle[i], 5))
                                  .append(" = ")
                                  .append(base::fmt_F(P[i + 3], 6, 2))
                                  .append(" deg."));
    IO_MODULE::WRITE_INFO(std::string("     . delta_max_parameters  = ").append(base::fmt_F(delta_length, 5, 2)).append(" A"));
    IO_MODULE::WRITE_INFO(std::string("     . delta_max_angles      = ").append(base::fmt_F(delta_angle, 5, 2)).append(" deg."));
    IO_MODULE::WRITE_INFO(std::string("     . ratio_Rint            = ").append(base::fmt_F(100.0f * ratio, 6, 2)).append(" %"));
    IO_MODULE::WRITE_INFO("");

    // The lengths close to their mean, then the angles close to 90.
    const float mean = (P[0] + P[1] + P[2]) / 3.0f;
    bool far = false;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!(std::fabs(mean - P[i]) > delta_length)) continue;
        far = true;
        IO_MODULE::REMARK(std::string("    => Cell parameter ")
                                  .append(kLength[i])
                                  .append(" (")
                                  .append(base::fmt_F(P[i], 10, 5))
                                  .append(") too far from the others !! [delta_max = ")
                                  .append(base::fmt_F(delta_length, 5, 2))
                                  .append(" A]"));
    }
    if (far) return;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!(std::fabs(90.0f - P[i + 3]) > delta_angle)) continue;
        far = true;
        IO_MODULE::REMARK(std::string("    => Angle ")
                                  .append(base::pad(kAngle[i], 5))
                                  .append(" (")
                                  .append(base::fmt_F(P[i + 3], 10, 5))
                                  .append(") too far from 90.0 deg. !! [delta_max = ")
                                  .append(base::fmt_F(delta_angle, 5, 2))
                                  .append("]"));
    }
    if (far) return;
    if (!KEYWORD_FILE) {
        IO_MODULE::REFUSE_FRAMED("  !! FILE keyword mandatory for the Rint calculation procedure !!");
        return;
    }
    // Without a cell or a wavelength no setting can be merged: said once, nothing transformed.
    if (!rint_inputs_given()) return;

    const std::string output = DETAILS_ON_SCREEN ? "out" : "no_out";
    const ModelBefore before;
    // The searches of the settings list the groups the model allows, as a SEARCH_SPGR line would
    // now, not what a search run before (or none) left: primitive groups on a cell whose lattice
    // is not known.
    const SearchRestrictionsOfTheModel restrictions;
    std::array<SettingResult, 3> setting;
    setting[0] = analyse_setting("no_out", output);
    // The changes of axes made (the cell moves before the file is read), and the setting searched last.
    int turns = 0;
    std::size_t last = 0;
    for (std::size_t k = 1; k < 3; ++k) {
        ++turns;
        // A setting whose file could not be made or read leaves the next one without data.
        if (!next_setting(output, ini_file[k])) break;
        setting[k] = analyse_setting(output, output);
        last = k;
    }
    verdict(setting, ratio, ini_file, transf_file);
    model_follows_the_cell(before, turns, static_cast<int>(last) == turns && setting[last].proposed);
}
