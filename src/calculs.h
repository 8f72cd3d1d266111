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

// Estimates Z from the cell volume and the formula weight and scales the cell content.
void ESTIMATE_ZUNIT();

// The MU keyword: cell and wavelength checked, then atomic density, formula and absorption.
void ABSORPTION_ROUTINE();

// Asks for two 3x3 matrices and prints their product.
void MULTI_MATRIX();

// Prints the recorded UB matrix, its inverse and transpose and the reciprocal cell.
void WRITE_UB_MATRIX();

// Eigenvalues and eigenvectors of the recorded 3x3 matrix.
void DIAG_MATRICE();

// Orders the three crystal dimensions (largest, middle, smallest).
void GET_CRYSTAL_SIZE_MIN_MAX();

// Metal-ligand distances, angles and the Tolman cone angle of the recorded request.
void CALCUL_TOLMAN_CONE_ANGLE();

// Mean planes through the recorded labelled atoms.
void CALCUL_PLANE();
