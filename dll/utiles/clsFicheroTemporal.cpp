// Temporary files through plataforma's temp-name service (an exclusive create with the prefix);
// a nonzero index names the file from the index and creates nothing, as callers expect.
#include "dll/utiles/clsFicheroTemporal.h"

#include "dll/utiles/FuncionesBasicas.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Texto.h"

#include <cstdint>
#include <cstdio>
#include <fstream>

namespace utiles
{

void clsFicheroTemporal::Borrar()
{
    if (!m_booCreado)
        return;
    std::remove(m_strNF_Temporal.c_str()); // a file already gone is no failure
    m_strNF_Temporal.clear();
    m_booCreado = false;
}

bool clsFicheroTemporal::booReCrear()
{
    if (!m_booCreado)
        return false;
    std::ofstream f(m_strNF_Temporal, std::ios::out | std::ios::trunc | std::ios::binary);
    return static_cast<bool>(f);
}

std::string clsFicheroTemporal::strCrear(const std::string& p_strPath,
                                         const plataforma::Variant& p_strPrefijo,
                                         const plataforma::Variant& p_intIndice)
{
    m_booCreado = false;
    m_strNF_Temporal.clear();
    // No member shows a message: a name that cannot be made is the empty text.
    return plataforma::Callar<std::string>(std::string{}, [&]() -> std::string {
        const std::string prefijo = p_strPrefijo.IsEmpty() ? std::string("_$$") : p_strPrefijo.CStr();
        const int16_t indice = p_intIndice.IsEmpty() ? int16_t(0) : p_intIndice.CInt();
        if (booFB_StrVacio(m_strPath))
            m_strPath = booFB_StrVacio(p_strPath) ? strFB_GetTempPath() : p_strPath;
        const std::string nombre = plataforma::GetTempFileName(m_strPath, plataforma::Left(prefijo, 3),
                                                               static_cast<uint16_t>(indice));
        if (nombre.empty())
            return {};
        m_strNF_Temporal = nombre;
        m_booCreado = true;
        return nombre;
    });
}

} // namespace utiles
