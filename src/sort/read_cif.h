// Internal to the sort unit: the reflection loop of a CIF, once the set-up of the CIF branch
// has taken the experiment items and positioned the file.
#pragma once

namespace REFLECTION_READER {

// Reads the reflection loop of the CIF open on unit 12, which stands on its first data line
// (COS_DIR_PRESENT says whether each reflection has a second line of six cosines), through
// CHECK_HKL, and writes the SHELX-format copy "import.hkl" or "import_cos.hkl" (with
// P4P_CREATE the sample name SAMPLE_JOB and "_" before it, any "/" of it made "_") in the
// current folder, named in HKL_OUT_FILE: the progress and layout lines first, then one
// line per reflection, with the values as read times the MULT= factor, or with NORM the
// stored reflections scaled to a largest F2 of 9999.99 (factor 1 when no positive F2 is
// held); twinned data end with the terminator line. The copy is written into a private
// file and renamed over the target at the end, so an earlier file of that name is kept
// when the read stops or fails, and also when no line at all is written (copy_written is
// then false). False after an undecodable line of the fixed layout without cosines
// (reported), with nothing written; otherwise OK and HKL_DATA_READ are true.
bool READ_CIF_REFLECTION_LOOP(bool& OK, bool& copy_written);

}  // namespace REFLECTION_READER
