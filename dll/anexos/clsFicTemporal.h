// Uniquely named temporary files in the private temporary folder. The file is created empty
// in the same call that chooses its name, so two callers never share one; deleting it is
// the caller's duty.
#pragma once

#include <string>

namespace anexos
{

class clsFicTemporal
{
  public:
    // The temporary folder, ending with its separator; "" when there is none.
    std::string strGetTempPath() const;
    // Full path of a new, empty file whose name starts with "KTB"; "" on failure.
    std::string strCrear() const;
};

} // namespace anexos
