// The orderly stop. stop_program ends pending console and unit records, closes the units and
// throws ProgramStop, which main catches to return exit status 0. Nothing below main calls exit.
#pragma once

namespace base {

struct ProgramStop {};

[[noreturn]] void stop_program();

}  // namespace base
