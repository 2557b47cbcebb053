// The first-run questions as the program's windows: the kind of installation, then the
// network folder, each window made anew for one showing.
#pragma once

#include "main/arranque/iDialogosInstalacion.h"

namespace principal
{

class DialogosInstalacionQt : public iDialogosInstalacion
{
  public:
    explicit DialogosInstalacionQt(std::string p_strIdioma) : m_strIdioma(std::move(p_strIdioma)) {}
    bool booRed() override;
    bool booCarpetaRed(std::string& p_strRuta) override;

  private:
    std::string m_strIdioma;
};

} // namespace principal
