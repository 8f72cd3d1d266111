// Structure factors, reflection generation and the simulated powder pattern.
//
// Structure factors, reflection generation, simulated powder pattern, every pattern simulated at
// the wavelength in use (through `take_wavelength`), else the pattern setting's for the beam.
#pragma once

#include <string_view>
#include <vector>

#include "zanf/Hkl_Tools.h"
#include "zanf/StrFactor_Tools.h"
#include "zanf/StructureFile_Tools.h"

// The form factor of its own that an ion type scatters X-rays with in the structure factors:
// its XRAY_FORM entry ("O2-", "O-2" give "o-2"; the table is filled when it is not), 0 for a
// type that is no ion, or an ion the table has no row of, which scatters as its element
// (src/mirvante_sfac/sf.cpp).
int ION_FORM_ENTRY(std::string_view type);

// The long-form SFAC card of the SHELX file read that an atom type scatters with
// (SHELX_MODULE::SFAC_FORMS, its label compared case aside); none for any other type. Every
// structure factor of the model takes it (MODEL_ATOM_SET), and every instruction file writes it
// back (src/mirvante_sfac/sf.cpp).
const StructureFile_Tools::Shx_Sfac_Form* SFAC_CARD_FORM(std::string_view type);

// Structure factors of the reflections given with SF_HKL (src/mirvante_sfac/sf.cpp).
void CALCUL_SFAC_HKL();

// One line of the first reflection of the list (line number, indices, multiplicity, theta
// when a wavelength is known, sin(theta)/lambda, d, |Fc|, phase, A, B, |Fc|^2); with header
// flag 1 first the title named by the label ("1", "2P", "2S", "3P", "3S") and the header.
void WRITE_STRUCTURE_FACTORS_R(std::string_view label, const Hkl_Tools::Refl_List_Record& reflex, float theta,
                               int line_number, int header_flag);

// Generates the reflections of the recorded range for the current cell and group, then lists
// them with structure factors and intensities (atoms and a wavelength known) or their
// geometry only, writes the PM2K peak list and hands a pattern request on
// (src/mirvante_sfac/gen*.cpp). ON_SCREEN is as before the call on every way out. False when
// the request was refused (a missing group, cell, wavelength or range, a range its pattern
// grid cannot take, no atoms for the pattern asked, a library error) or a product it asked for
// was not written (a pattern refused for its normalisation or its grid, a file that could not
// be written); the caller of a typed request then gives back what its line replaced.
bool GENERATE_HKL();

// Lorentz-polarisation factor at two_theta (deg) with CTHM and RPOLAR of CURRENT_PATTERN:
// (1 - K + K C cos^2 2t) / (2 sin^2 t cos t), doubled for letter "X"; 0 where the
// denominator is 0 (2theta = 180).
float CALCUL_LP(std::string_view letter, float two_theta);

// PM2K peak-list file "PM2K_hkl.inp" on unit 76: CREATE_PM2K_OUT opens it (replacing an old
// one) and writes the head up to "// reflections list for PM2K"; CREATE_PM2K appends one
// peak line (a negative intensity writes the fixed "1000."); CLOSE_PM2K writes the final
// empty line, closes the file and prints the closing message. A file that cannot be created
// is named in one line and the run goes on without it.
void CREATE_PM2K_OUT();
void CREATE_PM2K(int n, const Hkl_Tools::Hkl3& hkl, float intensity);
void CLOSE_PM2K();

// The powder-pattern simulation with its PRF, XY and PDPF files and the start of the
// plotting program (src/mirvante_sfac/pattern.cpp; the computation in
// src/mirvante_sfac/pattern_sim.cpp), and the Debye-Scherrer film plot file
// (src/mirvante_sfac/pattern_dsf.cpp).
void CREATE_DIFFRACTION_PATTERN(std::string_view beam_letter, float wavelength, float two_theta_min,
                                float two_theta_max, const Hkl_Tools::Refl_List_Record& reflex,
                                const std::vector<float>& two_theta, const std::vector<float>& intensity,
                                const StrFactor_Tools::Atom_Set& atoms);
void CREATE_DSF_HEADER(float two_theta_min, float two_theta_max, int num_ref);
// The common header of the simulated-pattern files on the open unit, with CURRENT_PATTERN,
// the profile set in use, the broadening settings, the current cell, group and the atoms;
// fills the broadening text and the beam word ("X-ray" for the letter "x", else "neutrons")
// used by the PRF title (src/mirvante_sfac/pattern_files.cpp).
void WRITE_PAT_HEADER(int unit, std::string_view beam_letter, float wavelength, float two_theta_min,
                      float two_theta_max, const StrFactor_Tools::Atom_Set& atoms, std::string& broadening,
                      std::string& beam_word);
// The identification header of the PDPF file (unit 77) for the CIF of that name: program
// version, file, sample, formula and compound name, mineral name and ICSD code when known
// (src/mirvante_sfac/pattern_pdpf.cpp).
void WRITE_PDPF_HEADER(std::string_view file_name);
// The reflection list of the PDPF file, held in memory until the simulation writes it: open
// starts it afresh with its two header lines, one reflection line per call, close ends it.
void OPEN_PDPF_REFLECTION_LIST();
void WRITE_PDPF_REFLECTION_LINE(const Hkl_Tools::Hkl3& hkl, float two_theta, float d, float intensity);
void CLOSE_PDPF_REFLECTION_LIST();
// Film plot file "mirvante_DSF.pgf" (unit 78): the header (CREATE_DSF_HEADER), one point
// line, the end line, and closing with announcement and plot. A file that cannot be created
// is named in one line and the later steps do nothing.
void WRITE_DSF_POINT_LINE(const Hkl_Tools::Hkl_Entry_Record& reflection, float two_theta);
void WRITE_DSF_END_LINE();
void CLOSE_DSF_FILE();

// The reflections with the largest d values in the recorded range (src/mirvante_sfac/sf_dmax.cpp).
void GENERATE_HKL_DMAX();

// The most intense calculated reflections of the current structure (src/mirvante_sfac/sf.cpp).
void OUTPUT_FC_MAX();
