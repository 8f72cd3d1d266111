/*
 * Fills the shared orientation record from a wavelength, a UB matrix and an optional setting
 * matrix, which multiplies UB from the left before the inverse is taken.
 */
#include "zanf/FacilityData_Tools.h"

namespace FacilityData_Tools {

void Set_Current_Orient(float wave, const Mat3& ub, const Mat3* setting) {
    Current_Orient.ORIENT_SET = true;
    Current_Orient.WAVE = wave;
    Current_Orient.Setting_Matrix = setting ? *setting : Vector3D_Tools::IDENTITY_3;
    Current_Orient.UB = Vector3D_Tools::mat_product(Current_Orient.Setting_Matrix, ub);
    Current_Orient.UBINV = Vector3D_Tools::Inverse_3x3(Current_Orient.UB);
}

void Set_Current_UB(float wave, const Mat3& ub) { Set_Current_Orient(wave, ub); }

}  // namespace FacilityData_Tools
