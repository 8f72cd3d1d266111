// The cell, geometry and composition calculations: the cell report, d-spacings, crystal
// volume, vector angles, angles and centroids; formula identification, molecular weight,
// densities, voids and absorption.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string_view>

// The cell report of the current cell (mode "out" prints it, "no_out" only computes).
void VOLUME_CALCULATION(std::string_view mode);

// d, sin(theta)/lambda and Q (with theta and 2theta when the wavelength is known) of the
// reflections given with HKL.
void CALCUL_DHKL();

// Crystal volume and equivalent radius from the crystal size; "out" prints them.
void CRYSTAL_VOLUME_CALCULATION(std::string_view mode);

// Lengths of the recorded vector pairs and their angles ("direct" or "reciprocal").
void CALCUL_VECTOR_ANGLE(std::string_view space);

// Angles of the recorded ANG requests.
void CALCUL_ANGLES();

// Centroids of the recorded BARY requests.
void CALCUL_BARYCENTRE();

// Number of atoms per cubic centimetre of each species.
void ATOMIC_DENSITY_CALCULATION();

// Molecular weight of the identified formula into MOLECULE, with its composition table.
void MOLECULAR_WEIGHT();

// Calculated density of the current structure.
void DENSITY_CALCULATION();

// Void estimate of the current structure.
void VOIDS_CALCULATION();

// Absorption coefficient and transmission of the current structure.
void ABSORPTION_CALCULATION();

// Splits the formula (empty: the formula of MOLECULE) into species and counts and
// identifies each one; ATOMIC_IDENTIFICATION_OK tells whether every symbol is known.
void ATOMIC_IDENTIFICATION(std::string_view formula);
