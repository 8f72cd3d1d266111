// Interface part of atome_mod: callers include it beside src/atome_mod.h.
//
// Atom names that no two written atoms share, for the files whose atom lines and tensor rows
// are joined by name (the SHELX instruction file, the CIF atom-site and displacement loops): a
// model read from a PDB file carries N, CA, C and O in every residue.
//
// Names that no two written atoms share (`ATOM_NAMES::unique`, a label that repeats another or that
// a file's rule refuses becomes its element and a free number), for the instruction files, and the
// labels of the CIF atom-site loop (`ATOM_NAMES::cif_site_labels`) that the atom, displacement,
// bond and angle rows all take, and the console list of the renamed atoms; an interface part that
// callers include beside `src/atome_mod.h`.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ATOM_NAMES {

struct UniqueNames {
    std::vector<std::string> name;  // by atom number, 1..NB_ATOM; blank for an atom not listed
    std::vector<std::pair<std::string, std::string>> renamed;  // old and new name, in order
};

// How a file takes its names: at most `width` characters (0: any length), whether a name may
// begin with a digit, and whether it may hold "_".
struct NameRule {
    std::size_t width = 0;
    bool leading_digit = true;
    bool underscore = true;
};
inline constexpr NameRule kShelxNames{4, false};
// The supercell's labels end in "_" and the image's number, a residue to SHELX.
inline constexpr NameRule kShelxSupercellNames{4, false, false};
inline constexpr NameRule kCifLabels{0, true};

// The names of the listed atoms, in their order: the label (cut to the rule's width), unless it
// is blank, begins with a digit or holds a "_" the rule refuses, or repeats a name kept before in any case;
// such an atom gets its element symbol (from its type) and the first number that no atom of
// the list carries, within the width (then letters after the symbol, once the numbers are used
// up). The labels of the model are left as they are.
UniqueNames unique(const std::vector<int>& atoms, NameRule rule);

// The labels of the CIF atom-site loop, for every atom of the model: a CIF names each site
// once, and every row that points at a site (the displacement, bond and angle loops) takes
// its label from here, so that the N and CA of the second residue of a PDB model are the
// sites they name.
UniqueNames cif_site_labels();

// "        . <n> atom names changed to <what> (old name -> new name):" and one line per
// renamed atom; nothing when none was renamed.
void say_renamed(const UniqueNames& names, std::string_view what);

}  // namespace ATOM_NAMES
