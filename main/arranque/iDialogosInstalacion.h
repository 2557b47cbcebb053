// How the first-run installation asks the user: the kind of installation, then the network
// folder. The program shows its windows; headless runs and tests hand in other answers.
#pragma once

#include <string>

namespace principal
{

class iDialogosInstalacion
{
  public:
    virtual ~iDialogosInstalacion() = default;
    // True for a network installation.
    virtual bool booRed() = 0;
    // True when a folder was accepted (it exists then, without a final separator).
    virtual bool booCarpetaRed(std::string& p_strRuta) = 0;
};

} // namespace principal
