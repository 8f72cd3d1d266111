// The help text of the command-line arguments: 20 blocks, each a heading line and its body.
#include <array>
#include <initializer_list>
#include <string_view>

#include "base/Text.h"
#include "src/text_mod.h"

namespace TEXT_MODULE {

namespace {

using Block = std::initializer_list<std::string_view>;

// The person and address of the authors' file example (block 16) are neutral placeholders.
const std::array<Block, NB_CLA_BLOCKS> kBlocks = {{
    {"   > MAN  :",
     "       Create 'MIRVANTE_manual.txt' file user's guide (text format).",
     "       Same bevahior can be obtained with the following arguments:",
     "       MAN, /MAN, -MAN, --MAN, /M, -M, HELP, /HELP, -HELP, --HELP, /H , -H, /?",
     "       ex : > mirvante man",
     "            > mirvante /?"},
    {"   > HTML  :",
     "       Create the 'mirvante.html' user's guide file (HTML format).",
     "       ex : > mirvante HTML"},
    {"   > HTML_BROWSE  :",
     "       Create the 'mirvante.html' user's guide file (HTML format) and open it",
     "       in the web browser defined in the mirvante.ini setting file.",
     "       ex : > mirvante HTML_BROWSE"},
    {"   > KEY/KEYS :",
     "       Create a text file with the list of keywords: mirvante_keys.txt",
     "        ex : > mirvante KEYS"},
    {"   > P4P  :",
     "       . list the .P4P files present in the current folder",
     "       . selection of one .P4P file by the user",
     "       . search for the corresponding .HKL file and SADABS output file",
     "       . creation of an import.cif file from these files",
     "        ex : > mirvante P4P"},
    {"   > filename.P4P :",
     "       Search for the corresponding .HKL file and SADABS output file",
     "       and create an import.cif file from these files.",
     "          ex : > mirvante mycrystal.P4P",
     "       The .P4P, .HKL and .ABS files can also be given with P4P=, HKL= and ABS= arguments.",
     "          ex : > mirvante P4P=mycrystal.P4P HKL=mycrystal.HKL ABS=mycrystal.ABS",
     "       A .RAW file, given with a RAW= argument, can also be used to create the import.cif file.",
     "         ex : > mirvante mycrystal.P4P RAW=mycrystal.RAW"},
    {"   > filename.RAW :",
     "       Read the .RAW file (created by SAINT) and create an HKL reflection file",
     "       in the SHELX format (3I4,2F8.2).",
     "         ex : > mirvante mymirvante.RAW"},
    {"   > REPORT/REPORT_LONG :",
     "       Create an HTML report from the archive.cif file, or from the .CIF file",
     "       given as second argument.",
     "         ex : > mirvante report",
     "         ex : > mirvante report my_archive.cif"},
    {"   > REPORT_TXT :",
     "       Create a .TXT report (plain text) from the archive.cif file, or from the .CIF file",
     "       given as second argument.",
     "         ex : > mirvante report_txt",
     "         ex : > mirvante report_txt my_archive.cif"},
    {"   > ARCHIVE.CIF :",
     "       . read the archive.cif file and complete it with further CIF items",
     "         concerning the absorption correction, the SQUEEZE procedure,",
     "         the treatment of hydrogen atoms, the diffractometer, the structure",
     "         solution program ...",
     "       . a new mirvante_archive.cif file is then created",
     "       Remark : the diffractometer and the structure solution program",
     "                can be defined in the [DEVICE] and [PROGRAMS] sections",
     "                of the mirvante.ini setting file."},
    {"   > CREATE_ARCHIVE :",
     "       . create the global archive CIF file mirvante_archive.cif from the CIF",
     "         files given as further arguments, the first one being the structural",
     "         parameters file created by the refinement program.",
     "       Example : MIRVANTE ambi struct"},
    {"   > CIFDEP :",
     "       Optional argument to be combined with the ARCHIVE.CIF argument:",
     "       the mirvante_archive.cif file is completed with the CIF fields",
     "       concerning the author of the deposition (name, address), taken from",
     "       the [AUTHOR/USER] part of the mirvante.ini setting file."},
    {"   > EXTRACT :",
     "       Optional argument to be combined with the ARCHIVE.CIF argument:",
     "       extraction of the .res and .hkl files embedded in the archive.cif file."},
    {"   > EXTRACT_CIF :",
     "       Option to be combined with a global CIF file of several structures given",
     "       as argument: extraction of the individual CIF files."},
    {"   > ADD_HKL :",
     "       Optional argument to be combined with the ARCHIVE.CIF and job.cif arguments:",
     "       hkl data are added into the archive_hkl.cif file. Syntax:",
     "       d:\\cifs>MIRVANTE ADD_HKL archive.cif job.cif",
     "       archive.cif is a final archive CIF file and job.cif is the CIF file",
     "       created by SHELXL that contains the hkl data, from the _shelx_hkl_file",
     "       item to the _shelx_hkl_checksum item."},
    {"   > CREATE_GLOBAL_CIF :",
     "       Create one global CIF file holding several structures.",
     "       The structure CIF files to be included are listed in a buffer file,",
     "       whose name can be given as the second word of the command line.",
     "       When no name is given, the default buffer file name is",
     "       CIF_files.buf",
     "       The authors to be included can be listed in a file named authors_list.txt,",
     "       one entry per author, with the following syntax:",
     "        [AUTHOR]",
     "          Name, first_name",
     "          address",
     "          address2 (optional)",
     "        Note that :",
     "         . accented characters are allowed in every item",
     "         . an address has to be written on one line (a further line is read",
     "           as a second address); a line break inside an address is written",
     "           as two backslash characters",
     "        Example:",
     "        [AUTHOR]",
     "        DEVELOPER, Anne",
     "        Example Crystallography Laboratory \\\\ Example University, Country"},
    {"   > CREATE_CIF_BUFFER :",
     "       Create the buffer file listing the structure CIF files to be used",
     "       by the CREATE_GLOBAL_CIF argument.",
     "       The name of this file can be given as the second word of the command",
     "       line; the default name is CIF_files.buf"},
    {"   > SOLVE_TO_INS/CREATE_INS :",
     "       . read the STRUCT.CIF file and get the cell parameters with their esds",
     "       . read the import.RES file created by SIRxx, SHELXS or SHELXT",
     "       . create a job.INS file for SHELXL with correct esds and several useful",
     "         SHELXL instructions (ACTA, BOND$H ...)"},
    {"   > DEBUG:",
     "       Optional argument that can be combined with any of the arguments",
     "       described above: a mirvante_debug.txt file is then created, holding",
     "       the values of some variables as the run proceeds.",
     "       This file helps to find the cause of a crash of the program.",
     "       Please send it to the author with the input files."},
    {"   > NO_OUT :",
     "       Optional argument that can be combined with any of the arguments",
     "       described above: no result lines are written, neither on the screen",
     "       nor in the mirvante.log file."},
}};

}  // namespace

// Copies the constant kBlocks into the shared tables CLA_LINE and CLA_LINES_NB, with one outer
// pass per block and one inner pass per line. Both tables are numbered from 1, and a block's
// number is simply its position in kBlocks: HTML stands second, so it becomes block 2. Inserting a
// block anywhere but at the end therefore renumbers every block after it, and NB_CLA_BLOCKS must
// grow with the list: surplus entries do not compile, while missing ones become empty blocks with
// a count of 0. Before the first call the counts are all 0 and the lines are empty strings.
void DEF_COMMAND_LINE_ARGUMENTS() {
    // Starts at 0 because the number is raised at the top of each pass, before its first use as an
    // index. After the loop it equals NB_CLA_BLOCKS, 20, since the array size fixes the number of
    // passes.
    int CLA_NUMOR = 0;
    // Taken by reference because the blocks are only read. The order of this walk is what gives
    // the blocks their numbers, so it has to stay the order of the list.
    for (const Block& block : kBlocks) {
        // Raised before the tables are touched, so the first block goes to index 1 and the last to
        // index 20; index 0 does not belong to a one-based table.
        ++CLA_NUMOR;
        int N = 0;
        // The heading is the first string of each block, so it needs no special case here. An
        // empty block would skip this loop and get a count of 0. Each view refers to a string
        // literal, which lives as long as the program, so nothing has to be kept alive for the
        // copy.
        for (std::string_view line : block) {
            // There is no check against MAX_CLA_LINES here, so the block texts themselves must
            // stay within 25 lines. The longest one, block 16 for CREATE_GLOBAL_CIF, has 21, which
            // leaves room for four more before that constant has to be raised.
            ++N;
            // Padding brings each line to the fixed width of 128 that the table promises; the
            // texts are all shorter than that. The width counts stored characters, not source
            // characters: the doubled backslash in "d:\\cifs" is one character, and the four in
            // the address example of block 16 are two. The table element is a std::string, so it
            // holds its own copy, and a repeated call overwrites it with the same text.
            CLA_LINE(CLA_NUMOR)(N) = base::pad(line, TEXT_LINE_LENGTH);
        }
        CLA_LINES_NB(CLA_NUMOR) = N;
    }
}

}  // namespace TEXT_MODULE
