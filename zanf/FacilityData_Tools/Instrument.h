// Internal to FacilityData_Tools (only its Instrument.cpp and Listings.cpp include it): what
// the keyword form and the listing of the current instrument share.
#pragma once

#include "zanf/FacilityData_Tools.h"

namespace FacilityData_Tools::instrument_forms {

// "Laue" anywhere in GEOM, exactly in that case.
bool is_laue(const Instrument_Record& r);
// Motors the written forms show: NUM_ANG and NUM_DISP within the capacities of the record.
int shown_angular_motors(const Instrument_Record& r);
int shown_displacement_motors(const Instrument_Record& r);
// Pair slots 1..10 of angular motor m whose range exceeds 0.0001; 0 for a motor beyond the
// table.
int range_time_pairs(const Instrument_Record& r, int m);
// Element (i, j) of a table, 0 where the table lacks it.
float held(const Real_Array_2D& a, int i, int j);
float held(const Real_Array_3D& a, int i, int j, int k);
// The rows of the resolution surface, twelve blanks then at most 20 F10.4 values a line.
void write_surface_rows(int unit, const Instrument_Record& r);
// The listing form of Write_Current_Instrm.
void write_listing(int unit);

}  // namespace FacilityData_Tools::instrument_forms
