// The Bruker P4P file: the chooser of the current folder's P4P files and the tag reader.
#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Round.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/math_mod.h"
#include "src/kept_model.h"
#include "src/macros.h"
#include "src/mirvante_init.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/niggli.h"
#include "src/read_CELL.h"
#include "src/space_group.h"
#include "src/transf.h"
#include "src/write_debug.h"

using namespace GLOBAL_VARIABLES;

namespace {

constexpr int P4P_UNIT = 60;
constexpr std::size_t LINE_LENGTH = 256;
constexpr int MAX_FIELDS = 12;
constexpr std::size_t FIELD_LENGTH = 16;
constexpr int MAX_P4P_FILES = 100;
constexpr int MAX_FACES = 100;

// The first word of a text, read free-format; empty when the text holds none.
std::string first_word(std::string_view text) {
    std::string word;
    base::read_free(text, word);
    return base::trim(word);
}

// The crystal-system words of the BRAVAIS line and the point symbol each puts after the
// lattice letter.
struct BravaisRow {
    std::string_view system;
    std::string_view point_symbol;
};
constexpr std::array<BravaisRow, 7> BRAVAIS_TABLE = {{
    {"cubic", " m -3"},
    {"tetragonal", " 4/m"},
    {"trigonal", " -3"},
    {"hexagonal", " 6/m"},
    {"orthorhombic", " m m m"},
    {"monoclinic", " 2/m"},
    {"triclinic", " -1"},
}};

// The anodes other than copper and molybdenum that a SOURCE line may name, as in X_TARGET.
constexpr std::array<std::string_view, 5> OTHER_ANODES = {"AG", "NI", "CO", "FE", "CR"};

class P4PReader {
public:
    explicit P4PReader(std::string name) : name_(std::move(name)) { fields_.fill("?"); }

    // Reads the file to its reflection section; true when a CELL line gave the cell. A file
    // that gives none is said, with the CELL line that held no cell or the fault of the cell.
    bool read() {
        SAINT.SAMPLE_ID.clear();
        std::string line;
        reached_the_end_ = true;
        while (base::read_line(P4P_UNIT, line) == 0) {
            if (line.size() > LINE_LENGTH) line.resize(LINE_LENGTH);
            line_ = line;
            ++line_number_;
            if (end_mark(line_)) {  // the reflection section
                reached_the_end_ = false;
                break;
            }
            int nb = 0;
            MACROS_MODULE::GET_NB_COL(line_, nb);
            if (nb == 0 || nb > MAX_FIELDS) continue;
            fill_fields(nb);
            if (fields_[0] == "REF05" || fields_[0] == "REF1K" || fields_[0] == "DATA") {
                reached_the_end_ = false;
                break;
            }
            handle(nb);
        }
        if (reached_the_end_ && line_number_ > 0 && !ends_with_a_line_end(name_))
            IO_MODULE::REMARK("  !! " + name_ + ": its last line (line " + std::to_string(line_number_) +
                                  ") has no line end: the file may be cut short !!");
        if (!cell_read_) {
            STRUCTURE_READ::said_refused(name_, bad_cell_line_.empty() ? std::string("no CELL line")
                                                                        : bad_cell_line_ + ", the cell is not six numbers");
            return false;
        }
        // A cell no crystal can have is no cell of the file.
        return !STRUCTURE_READ::said_impossible_cell(name_, "the CELL line", UNIT_CELL.PARAM);
    }

    bool bravais_seen() const { return bravais_seen_; }
    // Half a unit of the last decimal of each element of the ORT lines.
    const UbRounding& ub_rounding() const { return ub_rounding_; }
    // Half a unit of the last decimal of each value of the CELL line that gave the cell.
    const std::array<float, 6>& rounding() const { return cell_rounding_; }

    // The six cell items as the file gives them, whole: each value of the CELL line as written,
    // with its uncertainty (the CELLSD line's) in units of its last decimal ("101.230(10)"; one
    // unit at least for an uncertainty finer than the value's digits), a value without one alone.
    // The data-collection CIFs write them so: read back, the file's matrix is held to its cell
    // within the digits the file gave, as it was here.
    void give_cell_texts() const {
        CIF_PARAMETER_RECORD& p = CIF_PARAMETER;
        std::string* const texts[6] = {&p.cell_length_a,    &p.cell_length_b,   &p.cell_length_c,
                                       &p.cell_angle_alpha, &p.cell_angle_beta, &p.cell_angle_gamma};
        for (std::size_t i = 0; i < 6; ++i) {
            std::string text = cell_texts_[i];
            const float su = UNIT_CELL.PARAM_ESD[i];
            if (su > 0.0f) text += "(" + std::to_string(std::max(1, base::nint(su / (2.0f * cell_rounding_[i])))) + ")";
            *texts[i] = text;
        }
    }

private:
    // A file that ends inside a line was most often cut in a transfer: its last number may be
    // the head of a longer one.
    static bool ends_with_a_line_end(const std::string& name) {
        const std::optional<std::string> path = base::resolve_existing(name);
        if (!path) return true;
        std::ifstream file(*path, std::ios::binary | std::ios::ate);
        if (!file || file.tellg() <= 0) return true;
        file.seekg(-1, std::ios::end);
        char last = '\n';
        file.get(last);
        return last == '\n' || last == '\r';
    }

    static bool end_mark(std::string_view s) {
        for (std::string_view mark : {"REF05", "REF1K", "DATA"})
            if (s.substr(0, mark.size()) == mark) return true;
        return false;
    }

    // The line's fields, each cut to 16 characters and left-adjusted; the fields beyond the
    // line's count are "?" again, so that no test sees an earlier line's field.
    void fill_fields(int nb) {
        static const std::string unread(1, '?');
        std::array<std::string, MAX_FIELDS> read;
        read.fill(unread);
        base::read_free_array(line_, read.data(), nb);
        for (int i = 0; i < MAX_FIELDS; ++i)
            fields_[i] = i < nb ? base::trim(base::adjustl(base::cut(read[i], FIELD_LENGTH))) : unread;
    }
    const std::string& field(int i) const { return fields_[static_cast<std::size_t>(i - 1)]; }
    // The line being read, for a message: its number and its text.
    std::string where() const { return "line " + std::to_string(line_number_) + " (" + base::strip(line_) + ")"; }
    std::string from(int column) const { return base::substr_from(line_, column); }

    void handle(int nb) {
        const std::string& tag = field(1);
        if (tag == "FILEID") fileid();
        else if (tag == "CELL") cell(nb);
        else if (tag == "CELLSD") cellsd();
        else if (tag == "CSIZE") csize();
        else if (tag == "MOSAIC") base::read_free_array(from(7), CRYSTAL.MOSAICITY.data(), 2);
        else if (tag == "FACE") face();
        else if (tag == "SAINGL") saingl();
        else if (tag == "SOURCE") source();
        else if (tag == "ORT1") ort(1);
        else if (tag == "ORT2") ort(2);
        else if (tag == "ORT3") ort(3);
        else if (tag == "MORPH") word_into(from(6), CRYSTAL.CRYSTAL_DESCRIPTION, 32);
        else if (tag == "CCOLOR") word_into(from(7), CRYSTAL.CRYSTAL_COLOUR, 32);
        else if (tag == "CHEM") chem();
        else if (tag == "BRAVAIS") bravais();
        else if (tag == "TITLE") title();
    }

    static void word_into(std::string_view text, std::string& target, std::size_t length) {
        const std::string word = first_word(text);
        if (!word.empty()) target = base::cut(word, length);
    }

    void fileid() {
        const int p = base::index(line_, ":", true);
        std::string& id = CIF_PARAMETER.sample_ID;
        if (p > 0) word_into(from(p + 3), id, LINE_LENGTH);
        id = base::trim(base::adjustl(id));
        SAINT.SAMPLE_ID = id;
        if (field(2).substr(0, 5) != "SAINT") return;
        SAINT.SAINT_VERSION = base::cut(first_word(field(3)), 16);
        SAINT.REDUCTION_DATE = reduction_date(from(47));
    }

    // The date MM/DD/YY (or MM/DD/YYYY) of the text as DD/MM/YYYY; blank when the text does
    // not hold two "/" with two characters before the first.
    static std::string reduction_date(const std::string& text) {
        const int f = base::index(text, "/");
        const int l = base::index(text, "/", true);
        if (f < 3 || l <= f) return "";
        const std::string after = base::substr(text, l + 1, l + 4);
        bool four_digits = after.size() == 4;
        for (char c : after) four_digits = four_digits && c >= '0' && c <= '9';
        const std::string year = four_digits ? after : "20" + base::substr(text, l + 1, l + 2);
        return base::cut(base::substr(text, f + 1, l - 1) + "/" + base::substr(text, f - 2, f - 1) + "/" + year, 16);
    }

    // The six parameters are stored only when all six were read; the volume with them when
    // the line holds it.
    void cell(int nb) {
        const std::string text = from(5);
        std::array<float, 7> v{};
        if (nb < 7 || base::read_free_array(text, v.data(), 6) != 0) {
            if (bad_cell_line_.empty()) bad_cell_line_ = where();
            return;
        }
        for (int i = 0; i < 6; ++i) UNIT_CELL.PARAM[static_cast<std::size_t>(i)] = v[static_cast<std::size_t>(i)];
        cell_rounding_ = cell_rounding({field(2), field(3), field(4), field(5), field(6), field(7)});
        for (int i = 0; i < 6; ++i) cell_texts_[static_cast<std::size_t>(i)] = field(i + 2);
        // The cell carries the file's uncertainties (its CELLSD line) or none, never those of
        // the cell before.
        if (!cellsd_seen_) no_uncertainties();
        if (nb >= 8 && base::read_free_array(text, v.data(), 7) == 0) UNIT_CELL.VOLUME = v[6];
        reflection_angles_outdated();
        cell_read_ = true;
    }

    static void no_uncertainties() {
        UNIT_CELL.PARAM_ESD = {};
        UNIT_CELL.VOLUME_ESD = 0.0f;
        CELL_ESD_GIVEN = false;
    }

    // The values the line gives; one it lacks has none.
    void cellsd() {
        cellsd_seen_ = true;
        std::array<float, 7> e{};
        base::read_free_array(from(7), e.data(), 7);
        for (std::size_t i = 0; i < 6; ++i) UNIT_CELL.PARAM_ESD[i] = e[i];
        UNIT_CELL.VOLUME_ESD = e[6];
        CELL_ESD_GIVEN = true;
    }

    void csize() {
        if (field(2) == "?" || field(3) == "?" || field(4) == "?") return;
        base::read_free_array(from(6), CRYSTAL.SIZE.data(), 3);
        KEYWORD_SIZE = true;
        GET_CRYSTAL_SIZE_MIN_MAX();
    }

    // The file's first FACE line replaces the faces held before; the table holds 100.
    void face() {
        if (!face_seen_) {
            CRYSTAL.NB_FACE = 0;
            face_seen_ = true;
        }
        if (CRYSTAL.NB_FACE >= MAX_FACES) {
            if (!face_overflow_)
                IO_MODULE::REMARK("  !! More than 100 FACE lines in " + name_ + ": the first 100 are kept !!");
            face_overflow_ = true;
            return;
        }
        // A line that does not give the three indices and the distance is no face: counted, it
        // would give a face of the numbers of another and a row of the face loop of fewer values.
        const std::string text = from(6);
        std::array<int, 3> hkl{};
        float distance = 0.0f;
        if (base::read_free(text, hkl[0], hkl[1], hkl[2], distance) != 0) {
            IO_MODULE::REMARK("  !! " + name_ + ": " + where() + " does not hold h, k, l and a distance: no face is taken !!");
            return;
        }
        const int n = ++CRYSTAL.NB_FACE;
        CRYSTAL.FACE_LINE(n) = base::cut(text, LINE_LENGTH);
        CRYSTAL.FACE_INDEX(n) = hkl;
        CRYSTAL.FACE_DISTANCE(n) = distance;
    }

    void saingl() {
        std::array<std::string, 3> words = {CIF_CELL_MEASUREMENT.reflns_used, CIF_CELL_MEASUREMENT.theta_min,
                                            CIF_CELL_MEASUREMENT.theta_max};
        base::read_free_array(from(7), words.data(), 3);
        CIF_CELL_MEASUREMENT.reflns_used = base::cut(words[0], 64);
        CIF_CELL_MEASUREMENT.theta_min = base::cut(words[1], 64);
        CIF_CELL_MEASUREMENT.theta_max = base::cut(words[2], 64);
    }

    void source() {
        SAINT.ANODE = base::cut(first_word(field(2)), 16);
        ANODE_INDEX = 0;
        const std::string anode = base::to_upper(SAINT.ANODE);
        if (anode.substr(0, 2) == "MO") {
            DEVICE.radiation = "X_Mo";
            CIF_PARAMETER_DEVICE.diffrn_radiation_type = "MoK\\a";
            ANODE_INDEX = 2;
        } else if (anode.substr(0, 2) == "CU") {
            DEVICE.radiation = "X_Cu";
            CIF_PARAMETER_DEVICE.diffrn_radiation_type = "CuK\\a";
            ANODE_INDEX = 1;
        } else {
            for (std::string_view other : OTHER_ANODES) {
                if (anode.substr(0, 2) != other) continue;
                for (const auto& target : WAVELENGTH_MODULE::X_TARGET) {
                    if (base::to_upper(target.label) != other) continue;
                    DEVICE.radiation = "X_" + target.label;
                    CIF_PARAMETER_DEVICE.diffrn_radiation_type = target.label + "K\\a";
                }
            }
        }
        BEAM_X_RAYS = true;
        GET_X_RADIATION(base::to_upper(base::trim(DEVICE.radiation)));
        KEYWORD_BEAM = true;
        CIF_PARAMETER_DEVICE.diffrn_radiation_probe = "x-ray";
        // The diffractometer's own value is the experiment's, for the data-collection CIF; one that
        // no writer can put whole is refused and named, and the anode's stays.
        KEYWORD_WAVE = true;
        float wave = WAVELENGTH;
        const std::string given = base::trim(field(3));
        if (base::read_free(given, wave) == 0) {
            if (wavelength_writable(wave)) WAVELENGTH = wave;
            else say_wavelength_refused(base::strip(base::fmt_F(wave, 12, 5)), name_ + ", the SOURCE line");
        } else if (!given.empty()) {
            // A value that cannot be read is no wavelength: named as given, the anode's stays.
            say_wavelength_refused(given, name_ + ", the SOURCE line");
        }
        const std::string text = base::fmt_F(WAVELENGTH, 10, 5);
        CIF_CELL_MEASUREMENT.wavelength = text;
        CIF_PARAMETER_DEVICE.diffrn_radiation_wavelength = text;
        reflection_angles_outdated();
        source_power();
    }

    // The tube's voltage (kV) and current (mA) that the SOURCE line gives after its wavelengths
    // and ratio: the experiment's, written over the instrument preset's. A value not read, or
    // not above zero, leaves the preset's.
    void source_power() {
        const std::array<std::pair<int, std::string*>, 2> items = {
            {{7, &CIF_PARAMETER_DEVICE.diffrn_source_voltage}, {8, &CIF_PARAMETER_DEVICE.diffrn_source_current}}};
        for (const auto& [column, item] : items) {
            float value = 0.0f;
            if (base::read_free(field(column), value) == 0 && value > 0.0f && value < 1000.0f)
                *item = base::strip(base::fmt_F(value, 10, 2));
        }
    }

    // The matrix is taken only when its three rows were read whole; a row cut short is said.
    void ort(int row) {
        std::array<float, 3>& v = ub_rows_[static_cast<std::size_t>(row - 1)];
        IER = base::read_free_array(from(5), v.data(), 3);
        if (IER == 0) {
            ub_row_[static_cast<std::size_t>(row - 1)] = true;
            // The digits the line writes are the matrix's rounding.
            std::array<std::string, 3> words;
            base::read_free_array(from(5), words.data(), 3);
            for (std::size_t j = 0; j < 3; ++j)
                ub_rounding_[static_cast<std::size_t>(row - 1)][j] = rounding_of_number_text(words[j]);
        } else {
            ub_row_[static_cast<std::size_t>(row - 1)] = false;
            IO_MODULE::REMARK("  !! " + name_ + ": " + where() + " does not hold three numbers: no UB matrix is taken !!");
        }
        if (row != 3 || !(ub_row_[0] && ub_row_[1] && ub_row_[2])) return;
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j)
                UB_MATRIX(i, j) = ub_rows_[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
        UB_MATRIX_ROUNDING = ub_rounding_;
        UB_MATRIX_KNOWN = true;
    }

    // The placeholder "??" loses one "?"; a formula such as "CCl4" is kept whole.
    void chem() {
        std::string formula = base::trim(base::adjustl(base::substr(line_, 5, 68)));
        if (formula.substr(0, 2) == "??") formula.erase(0, 1);
        MOLECULE.FORMULA = base::cut(formula, 64);
    }

    void bravais() {
        bravais_seen_ = true;
        const int paren = base::index(line_, "(");
        const std::string system = paren > 0 ? first_word(base::substr(line_, 8, paren - 1)) : field(2);
        UNIT_CELL.BRAVAIS_SYSTEM = base::cut(base::to_lower(base::trim(base::adjustl(system))), 64);
        UNIT_CELL.LATTICE = base::trim(base::adjustl(base::to_upper(field(3).substr(0, 2))));
        const std::string& lattice = UNIT_CELL.LATTICE;
        if (lattice == "RO") UNIT_CELL.BRAVAIS_SYSTEM = "trigonal";
        const std::string& sys = UNIT_CELL.BRAVAIS_SYSTEM;
        for (const BravaisRow& row : BRAVAIS_TABLE) {
            if (sys == row.system) UNIT_CELL.HM_SYMBOL = lattice + std::string(row.point_symbol);
        }
        if (sys == "trigonal" || sys == "rhomboedral")
            UNIT_CELL.HM_SYMBOL = lattice.substr(0, 1) + " -3";
    }

    void title() {
        const std::string text = base::trim(base::adjustl(from(6)));
        if (text.substr(0, 14) != "Integration of") return;
        MOLECULE.COMMON_NAME = base::cut(first_word(base::substr_from(text, 15)), 64);
        const std::string& name = MOLECULE.COMMON_NAME;
        if (base::trim(name) != base::trim(CIF_PARAMETER.sample_ID)) CIF_PARAMETER.sample_ID = name;
    }

    std::string name_;
    std::string line_;
    std::array<std::string, MAX_FIELDS> fields_;
    std::array<bool, 3> ub_row_{};
    std::array<std::array<float, 3>, 3> ub_rows_{};
    UbRounding ub_rounding_{};
    int line_number_ = 0;
    std::string bad_cell_line_;
    std::array<float, 6> cell_rounding_{};
    std::array<std::string, 6> cell_texts_;
    bool cell_read_ = false;
    bool cellsd_seen_ = false;
    bool bravais_seen_ = false;
    bool face_seen_ = false;
    bool face_overflow_ = false;
    bool reached_the_end_ = false;
};

// The fields a P4P file describes, as the last file read left them: the next file read leaves
// nothing of it, so a field that still holds that file's value goes back to the value it held
// before that file (its start-up value, a device preset, a value typed before) before the next
// file is read (a value given since by another road stands). The cell, its
// uncertainties and the UB matrix are read afresh by each file, and with the cell its lattice,
// group symbol and system (see READ_P4P_FILE); the source line's radiation and wavelength stay
// until another road gives them, as they are the experiment's.
class LastFileFields {
public:
    LastFileFields() {
        static const SAINT_RECORD saint{};
        static const CIF_PARAMETER_RECORD parameter{};
        static const CIF_CELL_MEASUREMENT_RECORD measurement{};
        static const CIF_DEVICE_RECORD device{};
        static const CRYSTAL_RECORD crystal{};
        static const MOLECULE_RECORD molecule{};
        track(SAINT.SAINT_VERSION, saint.SAINT_VERSION);
        track(SAINT.REDUCTION_DATE, saint.REDUCTION_DATE);
        track(SAINT.ANODE, saint.ANODE);
        track(CIF_PARAMETER.sample_ID, parameter.sample_ID);
        track(CIF_CELL_MEASUREMENT.reflns_used, measurement.reflns_used);
        track(CIF_CELL_MEASUREMENT.theta_min, measurement.theta_min);
        track(CIF_CELL_MEASUREMENT.theta_max, measurement.theta_max);
        track(CIF_PARAMETER_DEVICE.diffrn_source_voltage, device.diffrn_source_voltage);
        track(CIF_PARAMETER_DEVICE.diffrn_source_current, device.diffrn_source_current);
        // The size goes with its flag, the faces with their count: a group is the last file's
        // while all of it is.
        track(std::tie(CRYSTAL.SIZE, KEYWORD_SIZE), std::tuple(crystal.SIZE, false), P4PValue::size);
        track(CRYSTAL.MOSAICITY, crystal.MOSAICITY);
        track(CRYSTAL.CRYSTAL_DESCRIPTION, crystal.CRYSTAL_DESCRIPTION);
        track(CRYSTAL.CRYSTAL_COLOUR, crystal.CRYSTAL_COLOUR);
        track(std::tie(CRYSTAL.NB_FACE, CRYSTAL.FACE_INDEX, CRYSTAL.FACE_DISTANCE, CRYSTAL.FACE_LINE),
              std::tuple(crystal.NB_FACE, crystal.FACE_INDEX, crystal.FACE_DISTANCE, crystal.FACE_LINE));
        track(MOLECULE.FORMULA, molecule.FORMULA, P4PValue::formula);
        track(MOLECULE.COMMON_NAME, molecule.COMMON_NAME);
    }

    // Before a read: the last file's values that no other road replaced are cleared.
    void clear_the_last_file() {
        for (Field& f : fields_) f.clear_if_still();
        for (Field& f : fields_) f.note_before();
        if (!KEYWORD_SIZE) GET_CRYSTAL_SIZE_MIN_MAX();
    }
    // After a file was taken: its values are the ones the next read clears.
    void file_taken() {
        for (Field& f : fields_) f.remember();
    }
    // A value the user typed is no longer the last file's, whatever it is: the next read keeps
    // it (a value equal to the file's is the user's all the same).
    void typed(P4PValue value) {
        for (Field& f : fields_)
            if (f.typed_as == value) f.forget_the_file();
    }

private:
    struct Field {
        std::function<void()> note_before;
        std::function<void()> remember;
        std::function<void()> clear_if_still;
        std::function<void()> forget_the_file;
        std::optional<P4PValue> typed_as;
    };
    template <class V>
    void track(V& place, const V& fresh, std::optional<P4PValue> typed_as = std::nullopt) {
        track(std::tie(place), std::tuple<V>(fresh), typed_as);
    }
    // A field keeps the value it held before the last file was read (the start-up value, a
    // device preset or a value typed before), which comes back when that file's value still
    // stands; `fresh` is the value before any file.
    template <class... V>
    void track(std::tuple<V&...> places, std::tuple<V...> fresh, std::optional<P4PValue> typed_as = std::nullopt) {
        struct Values {
            std::optional<std::tuple<V...>> of_file;
            std::tuple<V...> before, at_read;
        };
        auto held = std::make_shared<Values>(Values{std::nullopt, fresh, fresh});
        fields_.push_back({[places, held] { held->at_read = places; },
                           [places, held] {
                               held->of_file = places;
                               held->before = held->at_read;
                           },
                           [places, held]() mutable {
                               if (held->of_file && places == *held->of_file) places = held->before;
                           },
                           [held] { held->of_file.reset(); }, typed_as});
    }
    std::vector<Field> fields_;
};

// The name of the last P4P file read whole: a file refused gives it back, so that no product
// that takes a P4P's name (the faces file of a change of axes, the import's files) takes the
// name of a file that was not read.
std::string& accepted_p4p_name() {
    static std::string name;
    return name;
}

LastFileFields& last_file_fields() {
    static LastFileFields fields;
    return fields;
}

}  // namespace

void READ_P4P_FILE() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "READ_P4P_FILE");
    // All that the reader sets as it meets the file's lines; a file it refuses gives it back.
    STRUCTURE_READ::KeptValues kept(UNIT_CELL, CELL_ESD_KNOWN, CRYSTAL, KEYWORD_SIZE, MOLECULE, SAINT, CIF_PARAMETER,
                                    CIF_CELL_MEASUREMENT, CIF_PARAMETER_DEVICE, DEVICE, ANODE_INDEX, BEAM_X_RAYS,
                                    KEYWORD_BEAM, KEYWORD_WAVE, WAVELENGTH, WAVELENGTH_MODULE::X_TARGET,
                                    WAVELENGTH_MODULE::X_TARGET_KNOWN, UB_MATRIX, UB_MATRIX_KNOWN,
                                    UB_MATRIX_ROUNDING);
    const MATH_MODULE::Mat3 matrix_before = UB_MATRIX;
    READ_OK = false;
    UB_MATRIX_KNOWN = false;
    const std::string name = base::trim(FILENAME_IN.P4P);
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(name, exists, "out");
    if (!exists) return;
    IO_MODULE::WRITE_INFO("  . P4P file: " + name);
    if (base::open_unit(P4P_UNIT, name, base::OpenMode::Old) != 0) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("  !! " + name + " cannot be read !!");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    last_file_fields().clear_the_last_file();
    // The lattice, symbol and system are the file's own (its BRAVAIS line) or none.
    UNIT_CELL.LATTICE = "?";
    UNIT_CELL.HM_SYMBOL = "?";
    UNIT_CELL.BRAVAIS_SYSTEM.clear();
    P4PReader reader(name);
    const bool ok = reader.read();
    base::close_unit(P4P_UNIT);
    READ_OK = ok;
    if (!ok) {
        kept.put_back();
        return;
    }
    reader.give_cell_texts();
    // A matrix of another cell than the CELL line's is not this file's cell: the line's cell
    // stays the cell in use.
    ub_matrix_of_its_cell(name, UNIT_CELL.PARAM, reader.rounding(), matrix_before, reader.ub_rounding());
    // The lattice, group symbol and crystal system that the panels and the data-collection CIF
    // state are this cell's, from one source: the group the model holds, when the cell holds it;
    // else the file's BRAVAIS line; else none (the lattice unknown, the system of the cell's
    // metric). What another file gave for another cell is not this cell's.
    const std::string system = reader.bravais_seen() ? base::trim(UNIT_CELL.BRAVAIS_SYSTEM) : std::string();
    bool named = false;
    for (const BravaisRow& row : BRAVAIS_TABLE) named = named || system == row.system;
    if (CELL_STATES_THE_GROUP_HELD()) {
        UNIT_CELL.HM_SYMBOL = base::trim(base::cut(SPG.HM_SYMBOL, 20));
    } else if (named) {
        UNIT_CELL.SYSTEM_NAME = system;
    } else {
        GET_CRYSTAL_SYSTEM(UNIT_CELL.PARAM);
        UNIT_CELL.SYSTEM_NAME = CRYSTAL_SYSTEM;
        // The data-collection CIF states the system of the cell, not one of another file.
        if (base::is_blank(UNIT_CELL.BRAVAIS_SYSTEM))
            UNIT_CELL.BRAVAIS_SYSTEM = base::cut(base::to_lower(base::trim(CRYSTAL_SYSTEM)), 64);
    }
    last_file_fields().file_taken();
    // Every road that reads a P4P whole (READ_P4P, CELL x.p4p, the import) names it for a
    // later refused read to give back.
    accepted_p4p_name() = FILENAME_IN.P4P;
}

namespace {

// The content text a P4P file's formula made the cell content, while it stands: the content of
// the last file, which the next file's formula replaces as it replaces its other values.
std::string& content_of_a_p4p_formula() {
    static std::string content;
    return content;
}

// The formula of the file as the cell content, read as a typed one is, with its weight (and its
// density on the file's cell), quietly; the formula text stays the file's. A formula that does
// not read is said, and the content stays none.
void take_the_p4p_formula(const std::string& given) {
    std::string formula = given;
    content_of_a_p4p_formula().clear();
    // The file gives no Z: a density of the one formula unit the decoding then counts is none.
    const bool z_known = KEYWORD_ZUNIT;
    if (!verify_and_decode_formula(formula)) return;
    const bool screen = ON_SCREEN, details = DETAILS_ON_SCREEN;
    ON_SCREEN = DETAILS_ON_SCREEN = false;
    ATOMIC_IDENTIFICATION("");
    if (SPECIES_IDENTIFIED) {
        MOLECULAR_WEIGHT();
        if (z_known && UNIT_CELL.VOLUME > 0.0f) DENSITY_CALCULATION();
    }
    ON_SCREEN = screen;
    DETAILS_ON_SCREEN = details;
    MOLECULE.FORMULA = base::cut(given, 64);
    content_of_a_p4p_formula() = MOLECULE.CONTENT;
}

}  // namespace

void P4P_VALUE_TYPED(P4PValue value) {
    last_file_fields().typed(value);
    if (value == P4PValue::formula) content_of_a_p4p_formula().clear();
}

void P4P_FORMULA_BESIDE_A_CONTENT(const std::string& formula_before) {
    const std::string given = base::trim(MOLECULE.FORMULA);
    // (A content with a negative occupancy weighs below nothing, worked out all the same.)
    const bool content = NB_ATOMS_TYPE > 0 && MOLECULE.WEIGHT != 0.0f;
    const bool last_files = content && !content_of_a_p4p_formula().empty() &&
                            base::trim(MOLECULE.CONTENT) == base::trim(content_of_a_p4p_formula());
    if (given.empty() || given == "?") return;
    if (!content || (last_files && given != base::trim(formula_before))) {
        take_the_p4p_formula(given);
        return;
    }
    MOLECULE.FORMULA = formula_before;
    if (given == base::trim(formula_before)) return;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  > The formula of the P4P file (" + given + ") is not taken: the cell content in use stays (" +
                          base::trim(formula_before) + ")");
}

namespace {


// The read gave no cell: said by the caller, the step is not done.
void refused_p4p_read() {
    READ_OK = false;
    base::step_not_done();
    FILENAME_IN.P4P = accepted_p4p_name();
}

}  // namespace

void FORGET_P4P_READ() { accepted_p4p_name().clear(); }

void READ_P4P() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "read_P4P");
    if (base::is_blank(FILENAME_IN.P4P)) {
        READ_OK = false;
        const std::vector<std::string> names = base::list_folder(".", "*.p4p");
        const int nb = static_cast<int>(names.size());
        if (nb == 0 || nb > MAX_P4P_FILES) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::REFUSE(nb == 0 ? "  !! No .P4P file in the current folder !!"
                                          : "  !! Number of .P4P files in the current folder is too large !!");
            IO_MODULE::WRITE_INFO("");
            refused_p4p_read();
            return;
        }
        int chosen = 1;
        if (nb == 1) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO("  . P4P file: " + names[0]);
        } else {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO(" List of .P4P files in the current folder:");
            IO_MODULE::WRITE_INFO("");
            for (int i = 0; i < nb; ++i) IO_MODULE::WRITE_INFO("  " + base::fmt_I(i + 1, 3) + ": " + names[static_cast<std::size_t>(i)]);
            IO_MODULE::WRITE_INFO("");
            chosen = 0;
            const auto number_of = [](const std::string& answer) {
                int n = 0;
                return base::read_free(answer, n) == 0 ? n : 0;
            };
            while (chosen < 1 || chosen > nb) {
                IO_MODULE::WRITE_INFO_NO_ADVANCE(" >> Select .P4P file: ");
                std::string answer;
                const int got = IO_MODULE::READ_ASKED_AGAIN_ANSWER(
                    answer, [&](const std::string& a) { return number_of(a) >= 1 && number_of(a) <= nb; });
                if (got < 0) END_OF_FAILED_RUN();
                // A script's line that chooses no file is its next keyword: no file is read.
                if (got > 0) {
                    refused_p4p_read();
                    return;
                }
                chosen = number_of(answer);
            }
        }
        FILENAME_IN.P4P = names[static_cast<std::size_t>(chosen - 1)];
    }
    READ_OK = false;
    READ_P4P_FILE();
    if (!READ_OK) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE(" !! Problem reading .P4P file !!");
        IO_MODULE::WRITE_INFO("");
        // A file that gave no cell leaves the cell as it was, known or not.
        refused_p4p_read();
        return;
    }
    CREATE_CELL_OBJECT();
    KEYWORD_CELL = true;
}
