/*
 * Answers each request for a resolution-shell table with one line saying it is not available yet;
 * no reflection is read or changed.
 */
#include "src/stat_data.h"

#include <cstddef>

#include "src/IO_console.h"
#include "src/mirvante_mod.h"

void STAT_REPARTITION_SINTHETA_LAMBDA() {
    IO_MODULE::WRITE_INFO("> STAT_REPARTITION_SINTHETA_LAMBDA is not available yet.");
}

void STAT_REPARTITION_THETA() { IO_MODULE::WRITE_INFO("> STAT_REPARTITION_THETA is not available yet."); }

void STAT_REPARTITION_D_HKL() { IO_MODULE::WRITE_INFO("> STAT_REPARTITION_D_HKL is not available yet."); }

