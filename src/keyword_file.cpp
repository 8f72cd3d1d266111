#include "src/keyword_file.h"

#include <vector>

#include "base/Console.h"
#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Lines.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/HELP.h"
#include "src/IO_console.h"
#include "src/create_CFL.h"
#include "src/create_CFL/fst.h"
#include "src/create_CIF.h"
#include "src/create_report.h"
#include "src/fixed_order_runner.h"
#include "src/interactive.h"
#include "src/kept_model.h"
#include "src/keys_cif_check.h"
#include "src/macros.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"
#include "src/read_CIF_file.h"
#include "src/read_INS/services.h"
#include "src/read_KEYW.h"
#include "src/read_PCR.h"
#include "src/write_debug.h"
#include "src/write_mod.h"

namespace {

constexpr int PCR_UNIT = 67;
using READ_CFL::CFL_UNIT;
constexpr int CIF_UNIT = 11;
constexpr int CEL_UNIT = 57;
constexpr int ACE_UNIT = 56;

// The file-creation flags a structure input can act upon, by their three-letter names.
enum class Output { ACE, CEL, CFL, CIF, FST, PCR, INS, PDB, XYZ, PAT_PRF, CIF_PYMOL };

// Whether the settings or the command line ask for the product.
bool asked(Output o) {
    using namespace GLOBAL_VARIABLES;
    switch (o) {
        case Output::ACE: return create_ACE;
        case Output::CEL: return create_CEL;
        case Output::CFL: return create_CFL;
        case Output::CIF: return create_CIF;
        case Output::FST: return create_FST;
        case Output::PCR: return create_PCR;
        case Output::INS: return create_INS;
        case Output::PDB: return create_PDB;
        case Output::XYZ: return create_XYZ;
        // The .PDPF file is a product of the simulated pattern: its key asks the simulation.
        case Output::PAT_PRF: return create_PAT_PRF || create_PAT_PDPF;
        case Output::CIF_PYMOL: return create_CIF_PYMOL;
    }
    return false;
}

// The product's writer. F: the input name; E: its extension as compared; INS after a ".pcr"
// input is named from "PCR".
void write_output(Output o, const std::string& F, const std::string& E) {
    switch (o) {
        case Output::ACE: CREATE_ACE_FROM_CIF(); break;
        case Output::CEL: CREATE_CEL_FROM_CIF(); break;
        case Output::CFL: CREATE_CFL_FILE(F, E); break;
        case Output::CIF: CREATE_CIF_FROM_STRUCT(); break;
        case Output::FST: CREATE_FST_FILE(CREATE_FST::lower_case_file_part(F), E); break;
        case Output::PCR: CREATE_PCR_FILE(F, E); break;
        case Output::INS: CREATE_INS_FILE(F, E == "pcr" ? "PCR" : E); break;
        case Output::PDB: WRITE_ATOM_LIST_PDB(); break;
        case Output::XYZ: WRITE_ATOM_LIST_XYZ(); break;
        case Output::PAT_PRF: CREATE_PAT_PRF(); break;
        case Output::CIF_PYMOL: CREATE_CIF_PYMOL_FILE(F, E); break;
    }
}

// Whether one of the products in the list is asked for.
bool any_asked(const std::vector<Output>& order) {
    for (const Output o : order)
        if (asked(o)) return true;
    return false;
}

// Writes the products the settings and the command line ask for, in the order given (the
// input's own format is not in the list); false when one of them was not written (its writer
// has said why). A writer that gives up before it opens a file (no atoms, no group) leaves its
// product unwritten as surely as one whose file fails.
bool write_requested_outputs(const std::vector<Output>& order, const std::string& F, const std::string& E) {
    const std::uint64_t unwritten = base::unwritten_products();
    for (const Output o : order) {
        if (!asked(o)) continue;
        const std::uint64_t begun = base::products_begun(), unwritten_before = base::unwritten_products();
        write_output(o, F, E);
        if (base::products_begun() == begun && base::unwritten_products() == unwritten_before)
            base::count_unwritten_product();
    }
    return base::unwritten_products() == unwritten;
}

// A batch conversion asked for by the settings ends the program once written; a request of
// the input's own format does not count.
bool settings_asked_for_outputs(const std::string& E) {
    using namespace GLOBAL_VARIABLES;
    const bool ins = E == "ins" || E == "res";
    bool any = CLA_CREATE_CFL || CLA_CREATE_CIF_PYMOL || CLA_CREATE_FST || CLA_CREATE_PAT_PRF || CLA_CREATE_PAT_PDPF ||
               CLA_CREATE_XYZ || CLA_CREATE_PDB || CLA_CREATE_FHZ;
    any = any || (CLA_CREATE_ACE && E != "ace") || (CLA_CREATE_CEL && E != "cel") || (CLA_CREATE_CIF && E != "cif") ||
          (CLA_CREATE_INS && !ins) || (CLA_CREATE_PCR && E != "pcr");
    if (E == "cif") {
        any = any || CLA_CREATE_REPORT_TXT || CLA_CREATE_REPORT_LATEX || CLA_CREATE_REPORT_HTML ||
              CLA_CREATE_REPORT_SUMM || CLA_CREATE_REPORT_VSS || CIF_EXTRACT_ON_READ;
    }
    return any;
}

// The settings' Z-matrix file: no writer makes a .FHZ file of a structure file named on the
// command line (the CREATE_FHZ keyword lists the molecule on the screen), so the request is
// said and the run that made it has failed. True when it was asked.
bool fhz_asked_and_not_made(const std::string& F) {
    if (!GLOBAL_VARIABLES::create_FHZ) return false;
    IO_MODULE::REFUSE_FRAMED("  !! create_FHZ: no .FHZ file is written of " + F +
                                 " (the CREATE_FHZ keyword lists the molecule) !!");
    return true;
}

// The settings' products that only a CIF gives (the structural reports and the extraction of
// its embedded files): a standing setting, with nothing to do on another input, said and no
// failure.
void said_cif_products_not_for(const std::string& F) {
    using namespace GLOBAL_VARIABLES;
    std::string keys;
    const auto add = [&keys](bool asked, std::string_view key) {
        if (asked) keys += (keys.empty() ? "" : ", ") + std::string(key);
    };
    add(extract_RES_HKL, "extract_RES_HKL");
    add(create_report_TXT, "create_report_TXT");
    add(create_report_SUMM, "create_report_SUMM");
    add(create_report_VSS, "create_report_VSS");
    add(create_report_LATEX, "create_report_LATEX");
    add(create_report_HTML, "create_report_HTML");
    if (keys.empty()) return;
    IO_MODULE::WRITE_INFO_FRAMED("  . " + F + " is no CIF: nothing for " + keys + " to do.");
}

// What the settings ask of a structure file other than a CIF: the structure files, in the order
// given, then the Z-matrix file; the products only a CIF gives are said. False when one asked
// was not made.
bool structure_file_products(const std::vector<Output>& order, const std::string& F, const std::string& E) {
    const bool written = write_requested_outputs(order, F, E);
    const bool fhz_failed = fhz_asked_and_not_made(F);
    said_cif_products_not_for(F);
    return written && !fhz_failed;
}

void end_of_structure_input(const std::string& E) {
    if (!settings_asked_for_outputs(E)) return;
    MACROS_MODULE::DEL_FORT();
    base::stop_program();
}

enum class ReportKind { HTML, TXT, SUMM, VSS, LATEX };

// The structural report of the CIF just read, in one kind; false when it is not written.
bool report_of_input(const std::string& saved_name, ReportKind kind) {
    using namespace GLOBAL_VARIABLES;
    ARCHIVE_CIF = saved_name;
    REPORT_KIND_HTML = kind == ReportKind::HTML;
    REPORT_KIND_TXT = kind == ReportKind::TXT;
    REPORT_KIND_SUMM = kind == ReportKind::SUMM;
    REPORT_KIND_VSS = kind == ReportKind::VSS;
    REPORT_KIND_LATEX = kind == ReportKind::LATEX;
    return CREATE_STRUCTURAL_REPORT();
}

// A structure file named on the command line from which nothing is read, or whose product
// asked for is not written, ends the run with the failed-run status, so that a calling script
// tells it from a good run; the messages have said why. A file named at the prompt leaves the
// run to go on.
void end_if_failed(bool failed) {
    if (failed && GLOBAL_VARIABLES::FILE_ARGUMENT) END_OF_FAILED_RUN();
}

bool has_dot_in_file_part(std::string_view name) {
    return base::file_part(base::trim_view(name)).find('.') != std::string::npos;
}

// HELP or MAN typed at the prompt, with the keyword names that follow from its fifth
// character on.
void prompt_help(const std::string& upper_line) {
    read_help_names(base::substr_from(upper_line, 5));
    write_requested_help();
}

// The prompt of a run without a file name. Returns false when the routine is to return
// without a file (help shown, empty answer, end of input).
bool ask_for_input_file() {
    using GLOBAL_VARIABLES::INPUT_FILENAME;
    for (;;) {
        INPUT_FILENAME.clear();
        IO_MODULE::WRITE_INFO(" ");
        IO_MODULE::WRITE_INFO(" >> Enter input file (.CFL): ");
        std::string line;
        // One answer line: an empty answer returns, as does the end of input (said).
        GLOBAL_VARIABLES::IER = IO_MODULE::READ_ANSWER_LINE(line);
        if (GLOBAL_VARIABLES::IER != 0) {
            IO_MODULE::SAY_INPUT_ENDED();
            return false;
        }
        const std::string typed = base::strip(base::cut(line, 256));
        const std::string upper = STRINGS_MODULE::U_CASE(typed);
        if (base::starts_with(upper, "HELP") || base::starts_with(upper, "MAN")) {
            prompt_help(upper);
            return false;
        }
        if (base::starts_with(upper, "KEY")) WRITE_KEYWORD();
        if (base::starts_with(upper, "QUIT") || base::starts_with(upper, "EXIT")) {
            MACROS_MODULE::DEL_FORT();
            base::stop_program();
        }
        if (base::is_empty_line(typed)) return false;
        INPUT_FILENAME = typed;
        if (!has_dot_in_file_part(INPUT_FILENAME)) INPUT_FILENAME += ".cfl";
        bool exists = false;
        MACROS_MODULE::TEST_FILE_EXIST(INPUT_FILENAME, exists, "said");
        if (exists) return true;
    }
}

// A command file, whatever its extension: run line by line when named by the caller, only
// recorded otherwise (the runner of the start menu then runs it).
void command_file(const std::string& F) {
    using namespace GLOBAL_VARIABLES;
    INPUT_CFL = true;
    base::close_unit(CFL_UNIT);
    if (!MACROS_MODULE::open_input_file(CFL_UNIT, F)) return;
    // No writer of the run replaces the command file it runs.
    base::hold_for_the_run(CFL_UNIT);
    if (FILE_ARGUMENT) {
        INTERACTIVE_MODE("file");
        base::close_unit(CFL_UNIT);
        if (PATTERN_MODE && create_PAT_PRF) {
            const std::uint64_t unwritten = base::unwritten_products();
            CREATE_PAT_PRF();
            end_if_failed(base::unwritten_products() != unwritten);
        }
        return;
    }
    // Chosen at the start menu: recorded for the runner, which reads the rest of the list from
    // the unit when the recording stopped at a line that reads a file.
    if (FIXED_ORDER_RUNNER::record_command_file(CFL_UNIT, F)) return;
    base::close_unit(CFL_UNIT);
}

}  // namespace

namespace KEYWORD_FILE_DRIVER {

std::string compared_extension(std::string_view name) {
    return base::to_lower(base::cut(base::extension(base::trim_view(name)), 3));
}

std::string_view reflection_file_keyword(std::string_view name) {
    const std::string e = compared_extension(name);
    for (const std::string_view kind : {"hkl", "mul", "m91", "m95", "sca", "int", "col"})
        if (e == kind) return "FILE";
    if (e == "fcf") return "FCF_FILE";
    return {};
}

bool is_command_file(std::string_view name) {
    const std::string e = compared_extension(name);
    for (const std::string_view read : {"ins", "res", "pcr", "cif", "cel", "ace"})
        if (e == read) return false;
    return reflection_file_keyword(name).empty();
}

}  // namespace KEYWORD_FILE_DRIVER

void READ_KEYWORDS_FROM_FILE(std::string_view FILE_NAME) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "read_keywords_from_file");
    FILE_ARGUMENT = false;
    KEYWORDS_RUN_ONE_BY_ONE = false;
    if (!base::is_blank(FILE_NAME)) {
        INPUT_FILENAME = base::strip(FILE_NAME);
        FILE_ARGUMENT = true;
        KEYWORDS_RUN_ONE_BY_ONE = true;
    } else if (!ask_for_input_file()) {
        return;
    }

    // The name as given serves the reports of a CIF input.
    const std::string F = base::trim(INPUT_FILENAME);
    const std::string saved_name = F;
    const std::string E = KEYWORD_FILE_DRIVER::compared_extension(F);
    if (MESSAGES_ON_SCREEN) {
        IO_MODULE::WRITE_INFO(" ");
        IO_MODULE::WRITE_INFO("  Input MIRVANTE file: " + F);
        IO_MODULE::WRITE_INFO(" ");
    }
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(F, exists, "out");
    if (!exists) return;
    // A structure file that then gives no structure leaves the names as they were.
    STRUCTURE_READ::read_asked(F);
    if (create_CIF_PYMOL) {
        const std::string stem = base::strip_extension(F);
        FILENAME_OUT.CIF_PYMOL = stem + "_pml" + F.substr(stem.size());
    }

    if (E == "ins" || E == "res") {
        INPUT_INS = true;
        KEYWORD_READ_INS = true;
        FILENAME_IN.INS = F;
        verify_sfac_unit_or_stop(F);
        if (!MACROS_MODULE::open_input_file(INS_UNIT, F)) return end_if_failed(true);
        const bool read = READ_INS_INPUT_FILE(F, "ALL");
        base::close_unit(INS_UNIT);
        end_if_failed(!read);
        if (read)
            end_if_failed(!structure_file_products({Output::ACE, Output::CEL, Output::CFL, Output::CIF, Output::FST, Output::PCR,
                                 Output::PDB, Output::XYZ, Output::PAT_PRF, Output::CIF_PYMOL},
                                F, E));
    } else if (E == "pcr") {
        INPUT_PCR = true;
        KEYWORD_READ_PCR = true;
        FILENAME_IN.PCR = F;
        if (!MACROS_MODULE::open_input_file(PCR_UNIT, F)) return end_if_failed(true);
        const bool read = READ_PCR_INPUT_FILE(PCR_UNIT, "ALL");
        base::close_unit(PCR_UNIT);
        end_if_failed(!read);
        if (read)
            end_if_failed(!structure_file_products({Output::ACE, Output::CEL, Output::CFL, Output::FST, Output::CIF, Output::CIF_PYMOL,
                                 Output::INS, Output::PDB, Output::XYZ, Output::PAT_PRF},
                                F, E));
    } else if (const std::string_view keyword = KEYWORD_FILE_DRIVER::reflection_file_keyword(F); !keyword.empty()) {
        // Its lines are reflections, no keywords: refused, and the keyword that reads it named.
        IO_MODULE::REFUSE_FRAMED("  !! " + F + " is a reflection file, no command file: " + std::string(keyword) +
                                     " " + F + " reads it !!");
        return end_if_failed(true);
    } else if (E == "cif") {
        KEYWORD_READ_CIF = true;
        FILENAME_IN.CIF = F;
        base::close_unit(CIF_UNIT);
        if (!MACROS_MODULE::open_input_file(CIF_UNIT, F)) return end_if_failed(true);
        STRUCTURE_READ::cif_read_for_items(F);
        CHECK_CIF_INPUT_FILE(F);
        if (extract_RES_HKL) CIF_EXTRACT_ON_READ = true;
        // A refused file gives nothing: neither its experiment items nor any structure file
        // made of it. The extraction and the reports below read the CIF themselves, after any
        // CIF input.
        // What the run gave: the structure read, or a product of the file written.
        bool gave = false, product_failed = false;
        const auto product = [&gave, &product_failed](bool written) {
            gave = gave || written;
            product_failed = product_failed || !written;
        };
        if (READ_CIF_INPUT_FILE(F, "?")) {
            gave = true;
            READ_CIF_INPUT_FILE_VQ(CIF_UNIT, F);
            INPUT_CIF::read_input_experiment(CIF_UNIT);
            base::close_unit(CIF_UNIT);
            // The structure files need a structure: a file that gives none (no group) writes
            // none of them, and the run that asked for them has failed.
            const std::vector<Output> outputs = {Output::ACE, Output::CEL, Output::CFL, Output::FST, Output::INS,
                                                 Output::PCR, Output::XYZ, Output::PDB, Output::PAT_PRF, Output::CIF_PYMOL};
            if (CIF_STRUCTURE_READ()) {
                product(write_requested_outputs(outputs, F, E));
            } else if (any_asked(outputs)) {
                IO_MODULE::REFUSE_FRAMED("  !! " + F + " gives no structure (no space group): the structure files asked for are not written !!");
                product(false);
            }
        } else {
            base::close_unit(CIF_UNIT);
        }
        if (extract_RES_HKL) {
            CIF_EXTRACT_ON_READ = true;
            ARCHIVE_CIF = saved_name;
            ON_SCREEN = false;
            DETAILS_ON_SCREEN = false;
            // A standing setting: a CIF that embeds nothing is said by the extraction and is no
            // failure of the run; an embedded file that is not written is one.
            const std::uint64_t unwritten = base::unwritten_products();
            gave = EXTRACT_FROM_CIF() || gave;
            product_failed = product_failed || base::unwritten_products() != unwritten;
        }
        if (create_report_TXT) product(report_of_input(saved_name, ReportKind::TXT));
        if (create_report_SUMM) product(report_of_input(saved_name, ReportKind::SUMM));
        if (create_report_VSS) product(report_of_input(saved_name, ReportKind::VSS));
        if (create_report_LATEX) product(report_of_input(saved_name, ReportKind::LATEX));
        if (create_report_HTML) product(report_of_input(saved_name, ReportKind::HTML));
        if (fhz_asked_and_not_made(F)) product(false);
        // A CIF named archive.cif gives its items to the output CIF, a product of its own.
        end_if_failed(product_failed || !(gave || KEYWORD_ACTA));
    } else if (E == "cel") {
        KEYWORD_READ_CEL = true;
        FILENAME_IN.CEL = F;
        if (!MACROS_MODULE::open_input_file(CEL_UNIT, F)) return end_if_failed(true);
        const bool read = READ_CEL_INPUT_FILE(F);
        base::close_unit(CEL_UNIT);
        end_if_failed(!read);
        if (read)
            end_if_failed(!structure_file_products({Output::ACE, Output::CFL, Output::CIF, Output::CIF_PYMOL, Output::FST, Output::INS,
                                 Output::PCR, Output::PDB, Output::XYZ, Output::PAT_PRF},
                                F, E));
    } else if (E == "ace") {
        KEYWORD_READ_ACE = true;
        FILENAME_IN.ACE = F;
        if (!MACROS_MODULE::open_input_file(ACE_UNIT, F)) return end_if_failed(true);
        const bool read = READ_ACE_INPUT_FILE(F);
        base::close_unit(ACE_UNIT);
        end_if_failed(!read);
        if (read)
            end_if_failed(!structure_file_products({Output::PAT_PRF, Output::CEL, Output::CFL, Output::CIF, Output::CIF_PYMOL, Output::FST,
                                 Output::INS, Output::PCR, Output::PDB, Output::XYZ},
                                F, E));
    } else {
        command_file(F);
        return;
    }
    end_of_structure_input(E);
}

void GET_P4P_FILE_NAME() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "get_P4P_file_name");
    // The folder is listed directly, sorted by name: no listing file is written.
    const std::vector<std::string> names = base::list_folder(".", "*.p4p");
    const int N_P4P = static_cast<int>(names.size());
    FILENAME_IN.P4P = N_P4P == 1 ? names.front() : std::string();
}
