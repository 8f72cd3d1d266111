// The library's space-group tables: the 612 tabulated space-group settings (SPGR_INFO), the
// International Tables generators of the 230 groups (Generator_Table), the Laue class of a
// group number, and the Wyckoff and Schoenflies tables with their fill and release routines;
// also the Laue-class and point-group symbol lists that the settings rows number.
//
// Each table is created by its own fill routine on first use; nothing is read from files.
// Table rows are numbered from 1: row i is element i-1 (Setting_Row(i) reads row
// i of SPGR_INFO). Texts are held trimmed, within the field lengths given beside them.
//
// Module state (single-threaded program, not re-entrant): the tables, the filled flag of the
// generator table, and the error state Err_Tables / Err_Tables_Mess, which only
// Get_IT_Generators uses.
//
// 612 settings, generators, Wyckoff and Schoenflies tables; the Laue-class and point-group symbol
// lists that the settings rows number (`SpaceGroup_Tools::Laue_Symbol_List`,
// `Point_Group_Symbol_List`).
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// ---- Laue classes and point groups by index -----------------------------------------------
// The symbols that the settings table's Laue_Index and PG_Index number: data of the table, kept
// in the namespace of the space-group tools, whose routines read them by these names. The
// lists are numbered from 1 as the settings table stores them: entry `index` is element
// index-1. Every text fits 5 characters.
namespace SpaceGroup_Tools {

inline constexpr std::array<std::string_view, 16> Laue_Symbol_List = {
    "-1",   "2/m", "mmm",  "4/m", "4/mmm", "-3 R", "-3m R", "-3",
    "-3m1", "-31m", "6/m", "6/mmm", "m-3", "m-3m", "m3",    "m3m"};

// Entry 42 ("-3m1") is read directly by the module's routines; Point_Group_Symbol_Of_Index
// accepts 1..41 only.
inline constexpr std::array<std::string_view, 42> Point_Group_Symbol_List = {
    "1",    "-1",   "2",    "m",    "2/m",  "222",  "mm2",   "m2m",  "2mm",  "mmm",  "4",
    "-4",   "4/m",  "422",  "4mm",  "-42m", "-4m2", "4/mmm", "3",    "-3",   "32",   "3m",
    "-3m",  "312",  "31m",  "-31m", "6",    "-6",   "6/m",   "622",  "6mm",  "-62m", "-6m2",
    "6/mmm", "23",  "m-3",  "432",  "-43m", "m-3m", "m3",    "m3m",  "-3m1"};

}  // namespace SpaceGroup_Tools

namespace SpaceGroup_Tables {

// ---- Module error state -------------------------------------------------------------------
inline constexpr std::size_t Err_Tables_Mess_Length = 150;
inline bool Err_Tables = false;
inline std::string Err_Tables_Mess(Err_Tables_Mess_Length, ' ');

// ---- Space-group settings -----------------------------------------------------------------
inline constexpr int Num_Settings = 612;
inline constexpr std::size_t Setting_HM_Length = 12;
inline constexpr std::size_t Setting_Hall_Length = 16;
inline constexpr std::size_t Setting_Code_Length = 5;

// One tabulated setting. The texts are constants of the program (trimmed).
struct SpaceGroup_Setting_Record {
    int Group_Number = 0;           // 1..230
    std::string_view HM_Symbol;     // 12: upper case, parts separated by one blank
    std::string_view Hall_Symbol;   // 16
    int Laue_Index = 0;             // into SpaceGroup_Tools::Laue_Symbol_List (1..14 used)
    int PG_Index = 0;               // into SpaceGroup_Tools::Point_Group_Symbol_List (1..39)
    std::array<int, 6> Asym_Box{};  // lower x, y, z, upper x, y, z, in 24ths of the edges
    std::string_view Setting_Code;  // 5: blank (empty) for the reference setting
};

// Row ranges of the crystal systems (first and last row, inclusive).
inline constexpr std::array<std::array<int, 2>, 7> Setting_Rows_Of_System = {{
    {1, 14}, {15, 162}, {163, 409}, {410, 494}, {495, 526}, {527, 553}, {554, 612}}};

// The 612 rows as the program holds them (defined in SpaceGroup_Tables/data.cpp).
extern const std::array<SpaceGroup_Setting_Record, Num_Settings> Setting_Table_Rows;

// The settings table: empty until the first Fill_Setting_Table ("not allocated"), then a
// read-only view of the 612 rows until Remove_Setting_Table. Row i is SPGR_INFO[i-1].
inline std::span<const SpaceGroup_Setting_Record> SPGR_INFO;

// Makes SPGR_INFO hold the 612 rows. The rows are constants, so every later call leaves the
// same contents and costs nothing.
void Fill_Setting_Table();
// Releases SPGR_INFO (empty again); nothing happens when it is not filled.
void Remove_Setting_Table();
// Row i (1..612) of SPGR_INFO; the table must be filled.
inline const SpaceGroup_Setting_Record& Setting_Row(int i) { return SPGR_INFO[static_cast<std::size_t>(i - 1)]; }
// The first of the 612 rows whose HM symbol is `symbol`, or whose Hall symbol in upper case
// is `symbol` (given in upper case); -1 when no row has it. The first row of group number n
// (1..230); 0 for another number. The rows are read whether SPGR_INFO is filled or not.
int First_Row_Of_HM(std::string_view symbol);
int First_Row_Of_Hall(std::string_view symbol);
int First_Row_Of_Number(int n);

// ---- International Tables generators ------------------------------------------------------
inline constexpr int Num_Generator_Entries = 230;
inline constexpr std::size_t Generator_Entry_Length = 120;

// Entry n (element n-1): the short symbol in characters 1-10, ":" in 11, then the generator
// list, blank-padded to 120 characters. Filled on first use by Get_IT_Generators.
inline std::array<std::string, Num_Generator_Entries> Generator_Table{};
inline bool Generator_Table_Filled = false;

// Writes the 230 entries and sets Generator_Table_Filled.
void Fill_Generator_Table();

// The generators of the group named in `symbol` (a number, or a standard short
// Hermann-Mauguin symbol in any case, starting at the first character, parts separated by one
// blank) into `generators`: characters 12-120 of its entry with trailing blanks removed, so
// the text begins with a blank ("14" gives " -x,y+1/2,-z+1/2; -x,-y,-z"). Clears Err_Tables
// first (the message keeps its text). A number outside 1..230 gives the list of entry 1
// (" x,y,z"); a symbol not in the table leaves `generators` unchanged; both set Err_Tables
// with " Error in the symbol or number of the space group".
void Get_IT_Generators(std::string_view symbol, std::string& generators);

// ---- Laue class by number -----------------------------------------------------------------
// The Laue-class text of group number n, on hexagonal axes for the rhombohedral groups
// ("-3", "-3m1", "-31m", never "-3 R"); "-1" for a number outside 1..230. No error state.
std::string Laue_Class_Of_Number(int n);

// ---- Wyckoff positions --------------------------------------------------------------------
inline constexpr int Num_Wyckoff_Rows = 273;
inline constexpr std::size_t Wyckoff_Text_Length = 15;

// A text of the Wyckoff table: a constant of the program, read as a string_view and given as
// a std::string to a caller that keeps one.
struct Wyckoff_Text : std::string_view {
    using std::string_view::string_view;
    constexpr Wyckoff_Text(std::string_view text) : std::string_view(text) {}
    operator std::string() const { return std::string(data(), size()); }
};

struct Wyckoff_Table_Record {
    Wyckoff_Text HM_SYMBOL;                   // 12: the setting's symbol as in SPGR_INFO
    int NUM_SITES = 0;                        // special positions listed, 0..26
    std::array<Wyckoff_Text, 26> SITE_COORD;  // 15 each; text k is Wyckoff letter k
};

// The table's rows as a read-only sequence (row n is element n-1); empty while the table is
// not allocated.
struct Wyckoff_Table_View : std::span<const Wyckoff_Table_Record> {
    // A copy of the rows, for a caller that keeps the rows as they were.
    operator std::vector<Wyckoff_Table_Record>() const { return {begin(), end()}; }
};

// Empty until Fill_Wyckoff_Table ("not allocated"), then a view of the 273 constant rows
// until Remove_Wyckoff_Table.
inline Wyckoff_Table_View Wyckoff_Table;

// Makes Wyckoff_Table hold the 273 rows when it is not allocated; while it is, a fill leaves
// it as it is (the rows are constants, so the contents are those a fill writes).
void Fill_Wyckoff_Table();
// Releases Wyckoff_Table (empty again); nothing happens when it is not allocated.
void Remove_Wyckoff_Table();
// The 26 texts of row n (1..273) as Wyckoff_Table holds them in SITE_COORD (empty beyond the
// row's sites): constants of the program, readable whether the table is allocated or not.
const std::array<Wyckoff_Text, 26>& Wyckoff_Row_Texts(int n);

// ---- Schoenflies symbols and setting transformations ---------------------------------------
inline constexpr int Num_Schoenflies_Rows = 230;

// Row n describes group n: its Schoenflies symbol and the transformations of the standard
// setting into the "ML", "KO", "BC" and "ZA" settings (operator-like texts).
struct Schoenflies_Record {
    std::string SCH_SYMBOL;  // 6
    std::string ML_TRANS;    // 17
    std::string KO_TRANS;    // 18
    std::string BC_TRANS;    // 32
    std::string ZA_TRANS;    // 18
};

// Empty until Fill_Schoenflies_Table ("not allocated"); row n is element n-1.
inline std::vector<Schoenflies_Record> Schoenflies_Table;

// Allocates Schoenflies_Table and writes its 230 rows when it is not allocated; while it is, a
// fill does nothing (the rows are constant). Texts are held without their trailing blanks;
// the leading blank of a KO, BC or ZA text is kept (" x,y,z"); readers skip it.
void Fill_Schoenflies_Table();
// Releases Schoenflies_Table; nothing happens when it is not allocated.
void Remove_Schoenflies_Table();

}  // namespace SpaceGroup_Tables
