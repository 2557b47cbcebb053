// Start-up of the print module: one run of the driver over the parameter file named by the
// only argument, answered as the process's exit status (0 only when the run succeeded).
#pragma once

#include <string>
#include <vector>

namespace modimp
{

// Headless runs also copy every box to standard error, so a run without a display leaves
// its reasons where the caller can read them.
void InstalarSumideroConsola();

int Main(const std::vector<std::string>& p_argumentos);

} // namespace modimp
