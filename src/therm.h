// Conversions of displacement parameters and the principal-axis analysis of an anisotropic
// tensor. The eigen-analysis of the current matrix, DIAG_MATRICE, is declared in calculs.h.
//
// Six-component tensors hold 11, 22, 33, 12, 13, 23 in that order, as U_ij (square
// angstrom), B_ij = 8 pi^2 U_ij or beta_ij = 2 pi^2 a*_i a*_j U_ij; their kind is given by
// the THERM kind flags (THERM.U_IJ, THERM.B_IJ, THERM.BETA_IJ).
//
// Displacement-parameter conversions, principal axes.
#pragma once

#include <array>
#include <string>

// The isotropic table of the values recorded by THERM: each Biso with its Uiso (B / 8 pi^2),
// or each Uiso with its Biso, under the title; only the title when no isotropic kind is set.
void CALC_THERM_ISO();

// The anisotropic analysis of the first six values recorded by THERM, always detailed:
// WRITE_ADP_DETAILS is set and stays set for the rest of the run.
void CALC_THERM_ANISO();

// Analyses the tensor XIJ, of the kind given by the THERM kind flags: a U or B tensor is first
// turned into beta, and the flags then say beta (THERM.BETA_IJ set, THERM.U_IJ and THERM.B_IJ
// cleared; callers set them again per tensor). LIBRARY_CELL is rebuilt from the current cell.
// RMS gets the eigenvalues of the Cartesian U tensor in the order of the diagonalisation,
// each replaced by its square root; PRINCIPAL_MSD the three eigenvalues from largest to
// smallest. An eigenvalue that is not positive (zero included) stops the analysis:
// ADP_COMMENT becomes "-> Matrix U non-positive definite!" (blank otherwise), RMS keeps the
// eigenvalues from it on and PRINCIPAL_MSD is left as the caller gave it. With ADP_DETAILS the eigenvalue
// table, the anisotropy ratio, amplitudes and angles with the axes, and the tensor as beta,
// B and U with Ueq and Beq are printed; without it nothing is printed.
void CHECK_ADP(const std::array<float, 6>& XIJ, std::array<float, 3>& RMS, std::array<float, 3>& PRINCIPAL_MSD,
               std::string& ADP_COMMENT, bool ADP_DETAILS);
