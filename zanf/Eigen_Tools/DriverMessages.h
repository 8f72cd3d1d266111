// Internal to zanf/Eigen_Tools: only its own files and tests include it.
// The failure messages of the complex and Hermitian drivers, stored into the module's error
// message (blank-padded to 150). CH names its two routines "TLQRAT" and "TLQ2": that is how
// the driver has always reported them, and callers may match on it.
#pragma once

#include <string_view>

namespace Eigen_Tools::detail {

inline constexpr std::string_view ch_tqlrat_message =
    " CH - Fatal error!: Nonzero error return from TLQRAT";
inline constexpr std::string_view ch_tql2_message =
    " CH - Fatal error!: Nonzero error return from TLQ2";
inline constexpr std::string_view ch3_tqlrat_message =
    " CH3 - Fatal error!: Nonzero error return from TQLRAT.";
inline constexpr std::string_view ch3_tql2_message =
    " CH3 - Fatal error!: Nonzero error return from TQL2.";
inline constexpr std::string_view cg_lr_comlr_message =
    " CG_LR - Fatal error!: Nonzero error return from COMLR.";
inline constexpr std::string_view cg_lr_comlr2_message =
    " CG_LR - Fatal error!: Nonzero error return from COMLR2.";
inline constexpr std::string_view cg_qr_comqr_message =
    " CG_QR - Fatal error!: Nonzero error return from COMQR.";
inline constexpr std::string_view cg_qr_comqr2_message =
    " CG_QR - Fatal error!: Nonzero error return from COMQR2.";

}  // namespace Eigen_Tools::detail
