// The hydrogen atoms of water molecules placed by CALC-OH ("hatoms.out") turned into DFIX
// restraints and AFIX 2 atom lines of a SHELXL fragment ("hatoms_out.ins").
#include <string>
#include <vector>

#include "base/Console.h"
#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/editor.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_INS/services.h"

namespace {

// One line of hatoms.out, with the fields in reading order; the two labels at the end are not read
// but built from HINI.
struct WaterH {
    std::string HINI;
    int species = 0;
    float X_H = 0, Y_H = 0, Z_H = 0, POP_H = 0, U_H = 0;
    std::string HW_LABEL, O_LABEL;
};

// Species and U come as arguments, not from h, so that the listing can show the U that was read
// while the output file gets a common species and a fixed U.
std::string atom_line(const WaterH& h, int species, float u) {
    std::string s = base::pad(h.HW_LABEL, 6) + base::fmt_I(species, 4);
    for (float v : {h.X_H, h.Y_H, h.Z_H}) {
        s += ' ';
        s += base::fmt_F(v, 8, 5);
    }
    for (float v : {h.POP_H, u}) {
        s += ' ';
        s += base::fmt_F(v, 6, 2);
    }
    return s;
}

std::string dfix(std::string_view length, std::string_view a, std::string_view b) {
    return "DFIX  " + std::string(length) + " 0.01 " + base::pad(a, 6) + "  " + base::pad(b, 6);
}

}  // namespace

// Runs in three stages: read all lines, parse them all into h, then write. IER is the shared
// status variable and keeps the code of the last step that set it.
void READ_H_ATOMS_CALDRIX() {
    using namespace GLOBAL_VARIABLES;
    const std::string in_name = "hatoms.out", out_name = "hatoms_out.ins";
    constexpr int kInUnit = 22, kOutUnit = 23;
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(in_name, exists, "out");
    if (!exists) return;

    // Every line is read and checked before anything is written: a file that does not read
    // whole leaves the output file as it was.
    std::vector<std::string> lines;
    if ((IER = base::open_unit(kInUnit, in_name, base::OpenMode::Old)) != 0) {
        IO_MODULE::REFUSE_FRAMED(" Error reading hatoms.out file !!");
        return;
    }
    std::string buffer;
    while ((IER = base::read_line(kInUnit, buffer)) == 0) lines.push_back(base::cut(buffer, 256));
    base::close_unit(kInUnit);
    // The reading loop ends on any nonzero status; only a positive one is an error, the other
    // being the normal end of the file.
    if (IER > 0) {
        IO_MODULE::REFUSE_FRAMED(" Error reading hatoms.out file !!");
        return;
    }
    const int N = static_cast<int>(lines.size());
    // Two consecutive lines make one molecule, so 5 lines are refused. Blank lines count too. An
    // empty file passes, with 0 molecules.
    if (N % 2 != 0) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(" Number of Hydrogen atoms (" + base::fmt_I(N, 2) +
                              ") not in agreement with water molecules !");
        IO_MODULE::WRITE_INFO("");
        base::console::write_line(" Program can not continue.");
        return;
    }
    std::vector<WaterH> h(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        WaterH& a = h[i];
        base::FreeReader r(lines[i], base::FreeReader::InPlace{});
        r.read(a.HINI, 6);
        r.read(a.species);
        r.read(a.X_H);
        r.read(a.Y_H);
        r.read(a.Z_H);
        r.read(a.POP_H);
        r.read(a.U_H);
        if ((IER = r.status()) != 0) {
            IO_MODULE::REFUSE_FRAMED(" Error reading hatoms.out file !!");
            return;
        }
        // Padding to six characters makes index 3 valid for a short HINI. With "1" there, the
        // first line of a pair gives Hw1a and the second Hw1b.
        const std::string padded = base::pad(a.HINI, 6);
        a.HW_LABEL = std::string("Hw") + padded[3] + (i % 2 == 0 ? "a" : "b");
        a.O_LABEL = base::substr(a.HINI, 3, base::len_trim(a.HINI));
    }
    // One species number serves every line: the one read last.
    const int species_last = h.empty() ? 0 : h.back().species;

    // Written whole: a failed write keeps an earlier file as it was.
    if ((IER = base::open_unit(kOutUnit, out_name, base::OpenMode::Whole)) != 0) {
        IO_MODULE::REFUSE_FRAMED("  !! Unable to create " + out_name + " file (" + base::status_text(IER) + ") !!");
        return;
    }
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("    Reading \"hatoms.out\" file (output file from CALC-OH)");
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(" . Number of water molecules: " + base::fmt_I(N / 2, 4));
    for (int I = 1; I <= N / 2; ++I) {
        // Molecule 1 takes h[0] and h[1], molecule 2 takes h[2] and h[3]; the even count checked
        // above keeps the second index in range.
        const WaterH& a = h[2 * I - 2];
        const WaterH& b = h[2 * I - 1];
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(" . Molecule #" + base::fmt_I(I, I <= 9 ? 1 : 2) + " (Hydrogen atoms closed to " +
                              base::trim(a.O_LABEL) + ")");
        IO_MODULE::WRITE_INFO("");
        // Two O-H distances of 0.85 and an H...H distance of 1.37 together fix the angle: 2
        // asin(0.685 / 0.85) is about 107.4 degrees.
        for (const std::string& l : {dfix("0.85", a.O_LABEL, a.HW_LABEL), dfix("0.85", b.O_LABEL, b.HW_LABEL),
                                     dfix("1.37", a.HW_LABEL, b.HW_LABEL)}) {
            base::write_line(kOutUnit, l);
            const std::string echo = "     " + l;
            // The view points into echo, which is therefore a named string that outlives the call;
            // the cut drops the blanks that pad the last label.
            IO_MODULE::WRITE_INFO(std::string_view(echo).substr(0, static_cast<std::size_t>(base::len_trim(echo))));
        }
        IO_MODULE::WRITE_INFO("     " + atom_line(a, b.species, a.U_H));
        IO_MODULE::WRITE_INFO("     " + atom_line(b, b.species, b.U_H));
    }
    // A second loop over the molecules, so that all DFIX lines stand in the file before the first
    // atom.
    for (int I = 1; I <= N / 2; ++I) {
        base::write_line(kOutUnit, "");
        base::write_line(kOutUnit, "AFIX 2");
        // In SHELXL a U of -1.2 means 1.2 times the equivalent U of the last preceding atom not
        // constrained in this way; the U_H read appears only in the listing.
        base::write_line(kOutUnit, atom_line(h[2 * I - 2], species_last, -1.2f));
        base::write_line(kOutUnit, atom_line(h[2 * I - 1], species_last, -1.2f));
        base::write_line(kOutUnit, "AFIX 0");
    }
    // A false result skips both the success message and the editor, which opens the file only
    // after it is closed.
    if (!IO_MODULE::CLOSE_OUTPUT_FILE(kOutUnit, out_name)) return;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  >> hatoms_out.ins file (for SHELXL input file) has been created.");
    IO_MODULE::WRITE_INFO("");
    if (WATER_EDIT) EDIT_A_FILE(out_name);
}
