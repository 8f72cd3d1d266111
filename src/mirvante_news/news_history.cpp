// The version history, newest year first.
#include "src/mirvante_news/news_data.h"

namespace MIRVANTE_NEWS {

namespace {

// Lines are written in array order, so a new month goes on top to keep the newest first. A point
// in the first column makes a line a heading, which loses its last character in html and latex: ".
// May 2026:" becomes " May 2026", so the closing colon has to be there. An indented point, as in "
// . SET FONT 14", starts with a blank and stays plain text. No entry names a When, so each takes
// the default, always, and appears in every user mode. The array length is deduced, and no count
// needs updating.
constexpr NewsLine Y2026[] = {
    {""},
    {". June 2026:"},
    {"  # \"plot_PRF\" item in the setting file can have a negative value to"},
    {"     prevent output text on the screen."},
    {"     The absolute value keeps its meaning (the plotting program to launch),"},
    {"     so that batch runs can create the .PRF file without waiting for it."},
    {"     Default value is 1."},
    {"  # GEN_HKL: the PAT option accepts a SIZE=value argument in any case"},
    {"     (SIZE, Size or size), as in the other keywords of the pattern"},
    {"     simulation."},
    {"     The crystallite size is written in the header of the .PAT file."},
    {"  # WRITE_DEVICE: new DIFFRACTOMETER alias, and the beam line reports the"},
    {"     monochromator angle when it is known."},
    {"     . the alias is also accepted by HELP and MAN"},
    {"     . the value is read from the CIF file (_diffrn_radiation_monochromator)"},
    {""},
    {". May 2026:"},
    {"  # SEARCH_SPGR: the list of candidate space groups is sorted by increasing"},
    {"     number of violating reflections, then by space group number."},
    {"     The Rint value of each Laue class is recalled above the list."},
    {"     . new OUT option: the list is also written in the SEARCH_SPGR.txt file"},
    {"     . a space group without any condition is marked with a star"},
    {"  # READ_CIF: the _space_group_symop_operation_xyz loop is read when the"},
    {"     _symmetry_equiv_pos_as_xyz loop is missing."},
    {"     Operators given with fractions such as 1/2+x are accepted."},
    {"     The Hall symbol is used as last resort to build the space group."},
    {""},
    {". April 2026:"},
    {"  # CREATE_REPORT: the HTML report includes the crystal colour and shape"},
    {"     read in the archive CIF file."},
    {"     The tables of bond lengths and angles are split in two columns when"},
    {"     the number of atoms is larger than 40."},
    {"     . the report keeps the order of the atoms of the CIF file"},
    {"  # CONN: new BVS_LIST option to output the bond valence sums of all the"},
    {"     atoms in one table."},
    {"     The table is written in the log file and in the BVS.txt file."},
    {"     Mean and standard deviation of the sums are given for each element."},
    {""},
    {". March 2026:"},
    {"  # MENDEL: the ionic radii of the lanthanides are given for each"},
    {"     coordination number."},
    {"     The radii are taken from the Shannon table (SHAN keyword)."},
    {"     . MENDEL Gd+3 outputs 7 values"},
    {"  # RINT: the merging statistics are given in resolution shells when the"},
    {"     SHELL keyword has been used before."},
    {"     Completeness and redundancy are written for each shell."},
    {"     . the last shell is extended to the highest resolution reflection"},
    {""},
    {". February 2026:"},
    {"  # SET: new FONT option to define the font size of the HTML outputs."},
    {"     Default value is 12 pt."},
    {"     The value is stored in the setting file when SAVE_SETTINGS is used."},
    {"     . SET FONT 14"},
    {"     . SET FONT DEFAULT"},
    {"  # TRANSMISSION: the minimum and maximum transmission factors are given"},
    {"     for the crystal shape read in the CIF file (_exptl_crystal_face loop)."},
    {"     The calculation uses the absorption coefficient of the MU keyword."},
    {"     . Tmin/Tmax are written in the archive CIF file"},
    {""},
    {". January 2026:"},
    {"  # ZUNIT: the Z value is estimated from the cell volume and the chemical"},
    {"     formula when no ZUNIT keyword is given."},
    {"     The estimated value is recalled in the log file."},
    {"     . the estimation assumes 18 A3 per non-hydrogen atom"},
};

// The fields go by position: year, two-digit form, last, withheld, lines. This block answers to
// "2026", "26", "LAST" and "all", and stays visible in the expert-only view because withheld is
// false. The two flags are neighbouring bools, so swapping them compiles but changes the
// selection. When a newer year is put in front, the last flag has to move to it, or "LAST" would
// go on selecting 2026.
constexpr YearBlock HISTORY[] = {
    {"2026", "26", true, false, Y2026},
};

}  // namespace

// The span refers to the constant array above, which lives as long as the program, so callers may
// keep it and have nothing to free. Its length comes from the array type, and a block added to
// HISTORY is seen by write_news without a change here.
std::span<const YearBlock> history() { return HISTORY; }

}  // namespace MIRVANTE_NEWS
